// Who may read and write where in the realtime database, in the manner of a hosted realtime
// database's security rules, and what a player may store there, in the manner of its validation
// rules. The database secret may do anything; everybody else gets what a row below grants.
//
// - A path segment "$name" matches any key and names it for the row's conditions.
// - Reading: the deepest row with a `read` at the path or above it decides, and whatever a deeper
//   row refuses is left out of the answer. Nothing else is readable.
// - Writing (a PUT, each child of an update, a DELETE): allowed when a row with a `write` at the
//   path or above it grants it. Nothing else is writable: not the root, not a whole branch.
// - A condition sees `auth.uid` (a verified player's id, else undefined), `auth.federatedIds` (the
//   provider ids of the player's account), the row's `vars`, the value `stored` at the row's place
//   and the `incoming` one that the request leaves there (null once removed), `tree`, which holds
//   the row's place and whatever its `needs` names (a node of which only being there counts),
//   `likes`, the number of like marks of the song of the path once the request is made, and the
//   server's `now`.
// - A row of a player's own place names in `owner` the variable that holds the player's id; a
//   write there by anybody else is refused from its path alone.
// - What a player writes is then checked: a row's `check` tells what is wrong with the keys of
//   its place or the fields of the `incoming` value there that the write sets (`only` one of
//   them, when it writes below the place), and `largest` bounds its size. Whatever a player's
//   writes leave is theirs, and all that they hold together has a bound of its own
//   (`playerDatabaseBytes`).
import { fileName } from '../cloud/support.js';
import { isPictureAddress } from '../pictureAddress.js';
import { childOf, isObject, newNode, valueAt } from './databaseTree.js';

const day = 86_400_000;
/** How far from the server's clock a play of a top hit may be timed. */
export const playClockSlack = 5 * 60_000;
/** The most that a player's own node holds; the app writes a few kilobytes there (README). */
export const largestPlayerNode = 128 * 1024;
/** The longest text that a player stores. */
export const longestText = 10 * 1024;
/**
 * The most that a best score or a challenge run holds: the app writes an instrument's score and
 * stars, the song's id and a time, some hundred bytes.
 */
export const largestRun = 2 * 1024;
/**
 * The most that a player holds under a branch where their writes may add places without end: the
 * plays of the top hits, which their times name, with the `lastTime` of each song. The app adds a
 * play for each song played and removes a song's plays of a day ago as it plays the song again: a
 * day of play without a pause leaves some 20 KB.
 */
export const largestHoldings = { TopHitSongs: 64 * 1024 };

const anybody = () => true;
const player = ({ auth }) => auth.uid !== undefined;
const owner =
  (name) =>
  ({ auth, vars }) =>
    auth.uid !== undefined && auth.uid === vars[name];
const all =
  (...conditions) =>
  (context) =>
    conditions.every((condition) => condition(context));
const either =
  (...conditions) =>
  (context) =>
    conditions.some((condition) => condition(context));

const songExists = ({ tree, vars }) => isObject(valueAt(tree, ['ShareSong', vars.song]));
/** A counter moves by one of the steps from what it holds, absent counting as 0, never below 0. */
const countStep =
  (...steps) =>
  ({ stored, incoming }) =>
    Number.isInteger(incoming) &&
    incoming >= 0 &&
    steps.includes(incoming - (Number.isInteger(stored) ? stored : 0));
/** A like count that says what the marks say; the server keeps it so whatever is sent. */
const countsTheLikes = ({ incoming, likes }) => incoming === likes;
const markOrUnmark = ({ incoming }) => incoming === true || incoming === null;
const ownFederatedId = ({ auth, vars, incoming }) =>
  incoming === auth.uid && (auth.federatedIds ?? []).includes(vars.federatedId);
const nearNow = (time, now) => Math.abs(time - now) <= playClockSlack;
/** One play of a song, named by its time; or the removal of one older than a day. */
const topHitPlay = ({ vars, stored, incoming, now }) =>
  /^\d{1,15}$/.test(vars.play) &&
  ((incoming === true && nearNow(Number(vars.play), now)) ||
    (incoming === null && stored === true && Number(vars.play) < now - day));
const aTimeNow = ({ incoming, now }) => typeof incoming === 'number' && nearNow(incoming, now);

// What the fields that the app writes may hold, as the backend's cloud functions check the same.
const nameLength = 100;
const wholeNumber = (value) => Number.isSafeInteger(value) && value >= 0;
const starCount = (value) => Number.isInteger(value * 2) && value >= 0 && value <= 3;
const text =
  (longest) =>
  (value) =>
    typeof value === 'string' && [...value].length <= longest && !/\p{Cc}/u.test(value);
const name = text(nameLength);
const mark = (value) => value === true;
const marks = (value) => isObject(value) && Object.values(value).every(mark);

/** A song's id, as the catalogue and the shared songs name them: one plain file name. */
const isSongId = (value) => typeof value === 'string' && fileName.options(value);
/** The key of a song in the tree, as the app makes it: its id, what no key holds made "_". */
const songKeyOf = (id) => id.replace(/[.$#[\]/]/g, '_');
/** A key is the key of a song that bears it as its id, since it holds none of those. */
const isSongKey = isSongId;
/** The key of a daily challenge: the time of its start in milliseconds, as a whole number. */
const isDayKey = (key) => /^(0|[1-9]\d*)$/.test(key) && Number.isSafeInteger(Number(key));

/**
 * What is wrong with the fields of an object, each checked by its own test, which sees the
 * field's value and the check's context; the rest are free. With `only`, that field alone.
 */
const fields =
  (tests, { freely = () => undefined } = {}) =>
  (context) => {
    const { incoming, only } = context;
    if (incoming === null) return undefined;
    if (!isObject(incoming)) return 'an object';
    const set =
      only === undefined
        ? Object.entries(incoming)
        : [[only, Object.hasOwn(incoming, only) ? incoming[only] : undefined]];
    for (const [key, value] of set) {
      if (value === undefined) continue;
      const test = Object.hasOwn(tests, key) ? tests[key] : freely(key);
      if (test && !test(value, context)) return key;
    }
    return undefined;
  };
/**
 * What is wrong with the keys of a row's place, which `keys` tells from the row's variables, and
 * then with the value there, which `check` tells; nothing with a removal.
 */
const keyed =
  (keys, check = () => undefined) =>
  (context) =>
    context.incoming === null ? undefined : (keys(context.vars) ?? check(context));
const ownId = (value, { auth }) => value === auth.uid;
const ownFederated = (value, { auth }) => (auth.federatedIds ?? []).includes(value);
const profile = fields({
  uid: ownId,
  displayName: name,
  email: text(254),
  providerId: name,
  googleId: ownFederated,
  facebookId: ownFederated,
  photoUrl: (value) => value === '' || isPictureAddress(value),
  exp: wholeNumber,
  recordList: marks,
  likeSongs: marks,
  mergedFromParse: (value) => typeof value === 'boolean',
  timeRewarded: wholeNumber,
  songRewarded: name,
});
/** A best score or a challenge run: the instruments' scores and stars, its song and its time. */
const scores = (songId) =>
  fields(
    { songId, updatedAt: wholeNumber },
    {
      freely: (key) => {
        if (key.startsWith('score')) return wholeNumber;
        if (key.startsWith('star')) return starCount;
        return undefined;
      },
    },
  );
const songKey = ({ song }) => (isSongKey(song) ? undefined : "the song's key");
/** A best score, under the key of its song, of which it names the id. */
const record = keyed(
  songKey,
  scores((id, { vars }) => isSongId(id) && songKeyOf(id) === vars.song),
);
/** A challenge run, under the start of its challenge. */
const challengeRun = keyed(
  ({ start }) => (isDayKey(start) ? undefined : "the day's key"),
  scores(isSongId),
);

export const rules = [
  // What the app reads signed out.
  { path: 'DownloadLink', read: anybody },
  { path: 'ShareSong', read: anybody },
  { path: 'ChallengeSong', read: anybody },
  { path: 'LastChallengeSong', read: anybody },
  { path: 'DailyChallengeResult', read: anybody },
  { path: 'Versions', read: anybody },
  { path: 'TopHitSongs', read: anybody },
  // A player's public profile is read by whoever sees their songs or scores; the address is theirs.
  {
    path: 'Users/$uid',
    owner: 'uid',
    read: anybody,
    write: owner('uid'),
    check: profile,
    largest: largestPlayerNode,
  },
  { path: 'Users/$uid/email', read: owner('uid') },
  {
    path: '_users/$uid',
    owner: 'uid',
    read: owner('uid'),
    write: owner('uid'),
    largest: largestPlayerNode,
  },
  // A like, an unlike and a play, each by the signed-in player. The server keeps a song's like
  // count at the number of its marks; a player's count that moves one step is taken as said.
  {
    path: 'ShareSong/$song/userLike/$uid',
    owner: 'uid',
    write: all(owner('uid'), songExists, markOrUnmark),
    needs: ['ShareSong/$song'],
    counts: 'likes',
  },
  {
    path: 'ShareSong/$song/likeCount',
    write: all(player, songExists, either(countStep(1, -1), countsTheLikes)),
    needs: ['ShareSong/$song'],
    counts: 'likes',
  },
  {
    path: 'ShareSong/$song/playCount',
    write: all(player, songExists, countStep(1)),
    needs: ['ShareSong/$song'],
  },
  // Best scores, challenge runs and the plays of the top hits.
  { path: 'Records', read: player },
  {
    path: 'Records/$song/$uid',
    owner: 'uid',
    write: owner('uid'),
    check: record,
    largest: largestRun,
  },
  {
    path: 'DailyChallengeResult/$start/$uid',
    owner: 'uid',
    write: owner('uid'),
    check: challengeRun,
    largest: largestRun,
  },
  { path: 'TopHitSongs/$song/lastTime', write: all(player, aTimeNow), check: keyed(songKey) },
  { path: 'TopHitSongs/$song/$play', write: all(player, topHitPlay), check: keyed(songKey) },
  // Which database account a Google or Facebook account is: each player names only their own.
  { path: 'IdReference', read: player },
  { path: 'IdReference/$federatedId', write: all(player, ownFederatedId) },
].map((rule) => ({ ...rule, segments: rule.path.split('/') }));

/** The row's variables when its pattern matches the start of the path, else nothing. */
function matchStart(segments, path) {
  if (segments.length > path.length) return undefined;
  const vars = {};
  for (const [index, segment] of segments.entries()) {
    if (segment.startsWith('$')) vars[segment.slice(1)] = path[index];
    else if (segment !== path[index]) return undefined;
  }
  return vars;
}

const withVars = (pattern, vars) =>
  pattern.split('/').map((segment) => (segment.startsWith('$') ? vars[segment.slice(1)] : segment));

/** The rows that may grant a write at the path, each with its variables and its place. */
function writeRules(path) {
  return rules.flatMap((rule) => {
    const vars = rule.write && matchStart(rule.segments, path);
    return vars ? [{ rule, vars, place: path.slice(0, rule.segments.length) }] : [];
  });
}

/**
 * Whether a row may grant `auth` the write at the path, as far as the path tells: a row of the
 * player's own place names the player there. The rest waits for what the database holds.
 */
export function mayWriteAt(path, auth) {
  if (auth.uid === undefined) return false;
  return writeRules(path).some(({ rule, vars }) => !rule.owner || vars[rule.owner] === auth.uid);
}

/**
 * What deciding on a player's write at the path reads: each place of a row that may grant it,
 * the nodes whose being there counts, and the song whose marks a like count follows. `owners`
 * names, for each place, the player whose own it is, if it is anybody's.
 */
export function writeNeeds(path) {
  const places = [];
  const owners = [];
  const present = [];
  const counted = [];
  for (const { rule, vars, place } of writeRules(path)) {
    places.push(place);
    owners.push(rule.owner && vars[rule.owner]);
    present.push(...(rule.needs ?? []).map((pattern) => withVars(pattern, vars)));
    if (rule.counts === 'likes') counted.push(['ShareSong', vars.song]);
  }
  return { places, owners, present, counted };
}

/** Whether `auth` may read at the path: the deepest row with a `read` there or above decides. */
export function readableAt(path, context) {
  let decision = false;
  let depth = -1;
  for (const rule of rules) {
    if (!rule.read || rule.segments.length <= depth) continue;
    const vars = matchStart(rule.segments, path);
    if (!vars) continue;
    depth = rule.segments.length;
    decision = rule.read({ ...context, vars, path });
  }
  return decision;
}

/**
 * The node at `path` of the tree as `auth` may see it, without what a deeper row refuses;
 * undefined when the path itself may not be read.
 */
export function readable(tree, path, context) {
  if (!readableAt(path, context)) return undefined;
  let node = valueAt(tree, path);
  for (const rule of rules) {
    if (!rule.read || rule.segments.length <= path.length) continue;
    if (!matchStart(rule.segments.slice(0, path.length), path)) continue;
    node = pruned(node, path, rule.segments.slice(path.length), context);
  }
  return node;
}

/** The node without the descendants along `rest` that may not be read. */
function pruned(node, path, rest, context) {
  if (rest.length === 0) return readableAt(path, context) ? node : undefined;
  if (!isObject(node)) return node;
  const [segment, ...deeper] = rest;
  const keys = segment.startsWith('$')
    ? Object.keys(node)
    : [segment].filter((key) => Object.hasOwn(node, key));
  const copy = Object.assign(newNode(), node);
  for (const key of keys) {
    const child = pruned(childOf(node, key), [...path, key], deeper, context);
    if (child === undefined) delete copy[key];
    else copy[key] = child;
  }
  return Object.keys(copy).length ? copy : null;
}

/**
 * The row that lets `auth` make the write at the path, which turns `tree` into `after`, or
 * nothing. A row's condition sees the values at the row's own place, before and after the whole
 * request.
 */
export function grantingRule(tree, after, path, context) {
  return writeRules(path).find(({ rule, vars, place }) => {
    const [stored, incoming] = [valueAt(tree, place), valueAt(after, place)];
    const likes = context.likes?.get(`ShareSong/${vars.song}`);
    return rule.write({ ...context, vars, path, tree, stored, incoming, likes });
  });
}
