// Recordings that players have published.

import { isSongFolderOf, namesOf } from '../storagePaths.js';
import {
  countryCodeField,
  fileName,
  idOf,
  master,
  nameLength,
  ownUser,
  pick,
  publicUser,
  refusal,
  textUpTo,
  upsert,
  userPointer,
} from './support.js';

const listedFields = ['songId', 'title', 'author', 'countryCode', 'violinFile', 'revision'];
const listSize = 200;

export function defineSharedSongs() {
  // Publishing a title again replaces the song; its new revision makes players download it anew.
  Parse.Cloud.define(
    'insertNewSharedSongData',
    async (request) => {
      const { owner, songId, title, author, countryCode, violinFile } = request.params;
      const user = ownUser(request, idOf(owner));
      // The song's file lies in the player's own folder of storage, where only they store.
      const [root, folder, file, ...deeper] = namesOf(violinFile) ?? [];
      const isOwnFile =
        root === 'SharedSongs' && folder === songId && file !== undefined && deeper.length === 0;
      if (!isSongFolderOf(songId, user.id) || !isOwnFile)
        throw refusal('A song is published from its own folder.');
      const song = await upsert('SharedSong', { owner: user, songId }, (row) => {
        const revision = (row.get('revision') ?? 0) + 1;
        row.set({ title, author, countryCode, violinFile, revision });
      });
      return pick(song, listedFields);
    },
    {
      fields: {
        owner: userPointer,
        songId: fileName,
        title: textUpTo(nameLength),
        author: textUpTo(nameLength, false),
        countryCode: countryCodeField(false),
        violinFile: textUpTo(500),
      },
    },
  );

  Parse.Cloud.define('getSharedSongs', async () => {
    const query = new Parse.Query('SharedSong').include('owner').descending('updatedAt');
    return (await query.limit(listSize).find(master)).map((row) => ({
      ...pick(row, listedFields),
      owner: publicUser(row.get('owner')),
    }));
  });
}
