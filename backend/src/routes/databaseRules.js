// Who may read and write where in the realtime database, in the manner of a hosted realtime
// database's security rules. The database secret may do anything; everybody else gets what a row
// below grants.
//
// - A path segment "$name" matches any key and names it for the row's conditions.
// - Reading: the deepest row with a `read` at the path or above it decides, and whatever a deeper
//   row refuses is left out of the answer. Nothing else is readable.
// - Writing (a PUT, each child of an update, a DELETE): allowed when a row with a `write` at the
//   path or above it grants it. Nothing else is writable: not the root, not a whole branch.
// - A condition sees `auth.uid` (a verified player's id, else undefined), `auth.federatedIds` (the
//   provider ids of the player's account), the row's `vars`, the value `stored` at the row's place
//   and the `incoming` one that the request leaves there (null once removed), the whole `tree` as
//   it was, and the server's `now`.

const day = 86_400_000;

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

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

const songExists = ({ tree, vars }) => isObject(tree?.ShareSong?.[vars.song]);
/** A counter moves by one of the steps from what it holds, absent counting as 0, never below 0. */
const countStep =
  (...steps) =>
  ({ stored, incoming }) =>
    Number.isInteger(incoming) &&
    incoming >= 0 &&
    steps.includes(incoming - (Number.isInteger(stored) ? stored : 0));
const markOrUnmark = ({ incoming }) => incoming === true || incoming === null;
const ownFederatedId = ({ auth, vars, incoming }) =>
  incoming === auth.uid && (auth.federatedIds ?? []).includes(vars.federatedId);
/** One play of a song, named by its time; or the removal of one older than a day. */
const topHitPlay = ({ vars, stored, incoming, now }) =>
  /^\d{1,15}$/.test(vars.play) &&
  (incoming === true || (incoming === null && stored === true && Number(vars.play) < now - day));
const aNumber = ({ incoming }) => typeof incoming === 'number';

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
  { path: 'Users/$uid', read: anybody, write: owner('uid') },
  { path: 'Users/$uid/email', read: owner('uid') },
  { path: '_users/$uid', read: owner('uid'), write: owner('uid') },
  // A like, an unlike and a play, each by the signed-in player.
  { path: 'ShareSong/$song/userLike/$uid', write: all(owner('uid'), songExists, markOrUnmark) },
  { path: 'ShareSong/$song/likeCount', write: all(player, songExists, countStep(1, -1)) },
  { path: 'ShareSong/$song/playCount', write: all(player, songExists, countStep(1)) },
  // Best scores, challenge runs and the plays of the top hits.
  { path: 'Records', read: player },
  { path: 'Records/$song/$uid', write: owner('uid') },
  { path: 'DailyChallengeResult/$start/$uid', write: owner('uid') },
  { path: 'TopHitSongs/$song/lastTime', write: all(player, aNumber) },
  { path: 'TopHitSongs/$song/$play', write: all(player, topHitPlay) },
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

const valueAt = (tree, path) =>
  path.reduce((node, key) => (isObject(node) ? node[key] : null), tree) ?? null;

/** Whether `auth` may read at the path: the deepest row with a `read` there or above decides. */
function readableAt(path, context) {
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
 * The node at `path` as `auth` may see it, without what a deeper row refuses; undefined when the
 * path itself may not be read.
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
  const keys = segment.startsWith('$') ? Object.keys(node) : [segment].filter((k) => k in node);
  const copy = { ...node };
  for (const key of keys) {
    const child = pruned(node[key], [...path, key], deeper, context);
    if (child === undefined) delete copy[key];
    else copy[key] = child;
  }
  return Object.keys(copy).length ? copy : null;
}

/**
 * Whether `auth` may make the write at the path that turns `tree` into `after`. A row's condition
 * sees the values at the row's own place, before and after the whole request.
 */
export function writable(tree, after, path, context) {
  return rules.some((rule) => {
    if (!rule.write) return false;
    const vars = matchStart(rule.segments, path);
    if (!vars) return false;
    const place = path.slice(0, rule.segments.length);
    const [stored, incoming] = [valueAt(tree, place), valueAt(after, place)];
    return rule.write({ ...context, vars, path, tree, stored, incoming });
  });
}
