// The best score and star of each user for each song, and the lists made of them.

import {
  boardSize,
  count,
  countryCodeField,
  fileName,
  hasControlCharacter,
  idOf,
  master,
  ownUser,
  pick,
  publicUser,
  refusal,
  requiredText,
  rowsWhere,
  textUpTo,
  upsert,
  userPointer,
} from './support.js';

/** An id of a social network, as a text: at most 64 characters, and no control character. */
const isSocialId = (id) => id.length <= 64 && !hasControlCharacter(id);
/** As many friends as a social network lets a player have, and the player. */
const largestFriendList = 5001;
const socialIds = {
  type: Array,
  options: (ids) =>
    ids.length <= largestFriendList && ids.every((id) => typeof id === 'string' && isSocialId(id)),
};

const starKeys = { scoreViolin: 'starViolin', scoreViola: 'starViola', scoreCello: 'starCello' };
const recordFields = ['songId', ...Object.entries(starKeys).flat()];

export async function recordsOf(user) {
  const rows = await rowsWhere('SongRecord', { user }).findAll(master);
  return rows.map((row) => pick(row, recordFields));
}

/** The best violin scores of a song, among the users that `players` finds or among all. */
async function leaderboard(songId, players) {
  const query = rowsWhere('SongRecord', { songId }).exists('scoreViolin').include('user');
  if (players) query.matchesQuery('user', players);
  query.descending('scoreViolin').addAscending('updatedAt').limit(boardSize);
  return (await query.find(master)).map((row) => ({
    ...pick(row, ['scoreViolin', 'starViolin']),
    user: publicUser(row.get('user')),
  }));
}

export function defineRecords() {
  const scoreType = { ...requiredText, options: Object.keys(starKeys) };

  Parse.Cloud.define(
    'updateSongRecord',
    async (request) => {
      const { user, songId, scoreType, score, star } = request.params;
      await upsert('SongRecord', { user: ownUser(request, idOf(user)), songId }, (row) => {
        if (score <= row.get(scoreType)) return;
        row.set({ [scoreType]: score, [starKeys[scoreType]]: star ?? 0 });
      });
      return true;
    },
    {
      fields: {
        user: userPointer,
        songId: fileName,
        scoreType,
        score: count,
        star: { type: Number, options: (value) => Number.isFinite(value) && value >= 0 },
      },
    },
  );

  Parse.Cloud.define('getSongRecordByFederatedId', async ({ params }) => {
    const { facebookId, googleId } = params.user?.$inQuery?.where ?? {};
    const id = googleId ? { googleId: String(googleId) } : { facebookId: String(facebookId) };
    if (!isSocialId(Object.values(id)[0])) throw refusal('That is no id of a social network.');
    const user = await rowsWhere(Parse.User, id).first(master);
    return user ? recordsOf(user) : [];
  });

  // The same public records as above, for a developer who knows only the social-network id.
  Parse.Cloud.define(
    'getInfoByFacebookId',
    async ({ params: { facebookId } }) => {
      const user = await rowsWhere(Parse.User, { facebookId }).first(master);
      return { records: user ? await recordsOf(user) : [] };
    },
    { fields: { facebookId: textUpTo(32) } },
  );

  Parse.Cloud.define(
    'getLeaderboardData',
    async ({ params: { songId, countryCode, listUid } }) => {
      const friends = listUid && new Parse.Query(Parse.User).containedIn('facebookId', listUid);
      const compatriots = countryCode && rowsWhere(Parse.User, { countryCode });
      return {
        listGlobal: await leaderboard(songId),
        listCountry: compatriots ? await leaderboard(songId, compatriots) : [],
        listFriend: friends && (await leaderboard(songId, friends)),
      };
    },
    {
      fields: { songId: requiredText, countryCode: countryCodeField(false), listUid: socialIds },
    },
  );

  // A hit is a song on which many players hold a record.
  Parse.Cloud.define('getTopHitSongList', async () => {
    const players = new Map();
    for (const row of await new Parse.Query('SongRecord').findAll(master)) {
      players.set(row.get('songId'), (players.get(row.get('songId')) ?? 0) + 1);
    }
    return [...players.keys()].sort().sort((a, b) => players.get(b) - players.get(a));
  });
}
