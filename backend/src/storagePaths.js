// The paths of file storage: names joined by slashes, each a plain name of the file system.

/** The longest name of a file or folder that the file system holds. */
const longestName = 255;

export const isPlainName = (name) =>
  name !== '' &&
  name !== '.' &&
  name !== '..' &&
  !/[/\\\0]/.test(name) &&
  Buffer.byteLength(name) <= longestName;

/** The names of a path, or nothing when it is no path of plain names. */
export function namesOf(storagePath) {
  const names = storagePath.split('/');
  return names.every(isPlainName) ? names : undefined;
}

/**
 * The names of a storage path as a request gives it, still encoded; nothing when it is no plain
 * path. A name is refused for a slash or backslash that its encoding hides, so that a path names
 * one file in one way.
 */
export function namesOfEncoded(encodedPath) {
  try {
    const names = encodedPath.split('/').map(decodeURIComponent);
    return names.every(isPlainName) ? names : undefined;
  } catch {
    return undefined;
  }
}

/** Whether a folder of "SharedSongs/" is the player's: a title, "_" and the player's id. */
export const isSongFolderOf = (folder, uid) =>
  folder.length > uid.length + 1 && folder.endsWith(`_${uid}`);
