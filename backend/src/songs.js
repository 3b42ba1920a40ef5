import fs from 'node:fs';
import path from 'node:path';

const instrumentPrefix = /^(viola|cello)_/;

/** Puts the app's song parts into file storage, and gives the ids of the catalogue's songs. */
export function publishSongs(resources, storage) {
  const folder = path.join(resources, 'songs');
  const files = fs.existsSync(folder) ? fs.readdirSync(folder) : [];
  const parts = files.filter((file) => file.endsWith('.rmid'));
  for (const part of parts) {
    const songId = part.replace(instrumentPrefix, '');
    fs.cpSync(path.join(folder, part), path.join(storage, 'Songs', songId, part));
  }
  return parts.filter((part) => !instrumentPrefix.test(part)).sort();
}
