import {
  boardSize,
  count,
  idOf,
  master,
  ownUser,
  pick,
  publicUser,
  refusal,
  requiredNumber,
  rowsWhere,
  upsert,
  userOf,
  userPointer,
} from './support.js';

const day = 24 * 60 * 60 * 1000;
const challengeFields = ['songId', 'startTime'];

const currentChallenge = () => new Parse.Query('ChallengeSong').first(master);
const setOnlyRow = (className, fields) => upsert(className, {}, (row) => row.set(fields));

/** The daily challenge: one song from midnight to midnight UTC, and the one before it. */
export class Challenges {
  #clock;
  #songIds;
  #today;
  #turn = Promise.resolve();

  constructor(clock, songIds) {
    this.#clock = clock;
    this.#songIds = songIds;
  }

  /** Asked before every request, so the day also turns when the server was off at midnight. */
  turnIfDue() {
    const today = Math.floor(this.#clock.now() / day);
    if (today === this.#today || this.#songIds.length === 0) return this.#turn;
    this.#today = today;
    const turning = this.#turn.then(() => this.#turnTo(today));
    // A turn that fails, as while the database is away, fails its request, and the next one
    // tries again.
    this.#turn = turning.catch(() => {
      if (this.#today === today) this.#today = undefined;
    });
    return turning;
  }

  async #turnTo(today) {
    const startTime = today * day;
    const current = await currentChallenge();
    if (current?.get('startTime') === startTime) return;
    if (current) await setOnlyRow('LastChallengeSong', pick(current, challengeFields));
    const songId = this.#songIds[today % this.#songIds.length];
    await setOnlyRow('ChallengeSong', { songId, startTime });
  }

  define() {
    Parse.Cloud.define('getChallengeSong', async () => {
      const current = await currentChallenge();
      return current && { songId: current.get('songId'), startedTime: current.get('startTime') };
    });

    Parse.Cloud.define(
      'getChallengeRecord',
      async ({ params: { startedTime } }) => {
        const query = rowsWhere('ChallengeRecord', { startedTime }).include('user');
        query.descending('scoreViolin').addAscending('updatedAt').limit(boardSize);
        return (await query.find(master)).map((row) => ({
          scoreViolin: row.get('scoreViolin'),
          user: publicUser(row.get('user')),
        }));
      },
      { fields: { startedTime: requiredNumber } },
    );

    Parse.Cloud.define(
      'getChallengeRecordByUser',
      async ({ params: { user, startedTime } }) => {
        const identity = { user: await userOf(user), startedTime };
        const row = await rowsWhere('ChallengeRecord', identity).first(master);
        return row && pick(row, ['scoreViolin']);
      },
      { fields: { user: userPointer, startedTime: requiredNumber } },
    );

    Parse.Cloud.define(
      'updateScoreToDailyChallenge',
      async (request) => {
        const { user, startedTime, score } = request.params;
        const player = ownUser(request, idOf(user));
        const current = await currentChallenge();
        if (current?.get('startTime') !== startedTime) throw refusal('That challenge is over.');
        await upsert('ChallengeRecord', { user: player, startedTime }, (row) =>
          row.set('scoreViolin', Math.max(score, row.get('scoreViolin') ?? 0)),
        );
        return true;
      },
      { fields: { user: userPointer, startedTime: count, score: count } },
    );
  }
}
