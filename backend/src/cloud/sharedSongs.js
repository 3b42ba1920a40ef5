// Recordings that players have published.

import {
  master,
  pick,
  publicUser,
  requiredObject,
  requiredText,
  upsert,
  userOf,
} from './support.js';

const listedFields = ['songId', 'title', 'author', 'countryCode', 'violinFile', 'revision'];
const listSize = 200;

export function defineSharedSongs() {
  // Publishing a title again replaces the song; its new revision makes players download it anew.
  Parse.Cloud.define(
    'insertNewSharedSongData',
    async ({ params: { owner, songId, title, author, countryCode, violinFile } }) => {
      const song = await upsert('SharedSong', { owner: await userOf(owner), songId }, (row) => {
        const revision = (row.get('revision') ?? 0) + 1;
        row.set({ title, author, countryCode, violinFile, revision });
      });
      return pick(song, listedFields);
    },
    {
      fields: {
        owner: requiredObject,
        songId: requiredText,
        title: requiredText,
        violinFile: requiredText,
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
