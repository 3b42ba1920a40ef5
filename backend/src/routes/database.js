// The realtime database: one JSON tree, read and written at a path, kept in PostgreSQL.

import { createHash, timingSafeEqual } from 'node:crypto';
import querystring from 'node:querystring';

import express from 'express';

import {
  grantingRule,
  largestHoldings,
  largestPlayerNode,
  longestText,
  readable,
  readableAt,
  writeNeeds,
} from './databaseRules.js';
import { treeStore } from './databaseStore.js';
import {
  Refusal,
  checkKey,
  checkPath,
  isObject,
  longestPath,
  normalised,
  parsedValue,
  rowPath,
  treeWith,
  valueAt,
  withValue,
} from './databaseTree.js';

/** "/a/b.json" and "/a/b/.json" both name ["a", "b"]. */
function pathOf(requestPath) {
  const match = requestPath.match(/^\/(.*?)\/?\.json$/);
  if (!match) throw new Refusal(404, 'Not found');
  const decode = (segment) => {
    try {
      return decodeURIComponent(segment);
    } catch {
      throw new Refusal(400, 'Invalid path');
    }
  };
  const segments = match[1] === '' ? [] : match[1].split('/').map(decode);
  checkPath(segments);
  return segments;
}

/** How the database orders values: null, false, true, numbers, texts, objects. */
function rank(value) {
  if (value === null || value === undefined) return [0];
  if (typeof value === 'boolean') return [1, Number(value)];
  if (typeof value === 'number') return [2, value];
  if (typeof value === 'string') return [3, value];
  return [4];
}

function compareRanks(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] === undefined || b[i] === undefined) return a[i] === undefined ? -1 : 1;
    if (a[i] !== b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

/** Keys that read as integers come first, by value; then the rest by text. */
const keyRank = (key) => (/^-?\d{1,10}$/.test(key) ? [0, Number(key)] : [1, key]);

function parseParameter(query, name) {
  if (query[name] === undefined) return undefined;
  try {
    return JSON.parse(String(query[name]));
  } catch {
    throw new Refusal(400, `${name} must be JSON`);
  }
}

/** Applies orderBy with startAt, endAt, limitToFirst and limitToLast. */
function filtered(node, query) {
  const orderBy = parseParameter(query, 'orderBy');
  if (orderBy === undefined) return node;
  if (typeof orderBy !== 'string') throw new Refusal(400, 'orderBy must be a text');
  if (!isObject(node)) return node;
  const rankOf =
    orderBy === '$key'
      ? ([key]) => keyRank(key)
      : ([, child]) => rank(valueAt(child, orderBy.split('/')));
  const bound = (name) => {
    const value = parseParameter(query, name);
    if (value === undefined) return undefined;
    return orderBy === '$key' ? keyRank(String(value)) : rank(value);
  };
  const [start, end] = [bound('startAt'), bound('endAt')];
  let entries = Object.entries(node)
    .map((entry) => ({ entry, rank: rankOf(entry) }))
    .sort((a, b) => compareRanks(a.rank, b.rank) || (a.entry[0] < b.entry[0] ? -1 : 1))
    .filter(({ rank: r }) => !start || compareRanks(r, start) >= 0)
    .filter(({ rank: r }) => !end || compareRanks(r, end) <= 0)
    .map(({ entry }) => entry);
  const first = parseParameter(query, 'limitToFirst');
  const last = parseParameter(query, 'limitToLast');
  if (Number.isInteger(first) && first > 0) entries = entries.slice(0, first);
  if (Number.isInteger(last) && last > 0) entries = entries.slice(-last);
  return Object.fromEntries(entries);
}

function shallow(node) {
  if (!isObject(node)) return node;
  return Object.fromEntries(Object.entries(node).map(([k, v]) => [k, isObject(v) ? true : v]));
}

const digest = (text) => createHash('sha256').update(String(text)).digest();

const isSecretOf = (auth, secret) =>
  typeof auth === 'string' && timingSafeEqual(digest(auth), digest(secret));

/**
 * Nothing that a player may write is longer than their own node, with room for blanks and
 * removals; the operator writes larger values.
 */
const longestPlayerBody = 2 * largestPlayerNode;
const longestOperatorBody = 4 * 1024 * 1024;

/**
 * What the body of a request to the database may hold, chosen from its query before the body is
 * read, as the router reads the query: the operator's bound for the secret, and a player's for
 * everybody else, whose token is checked once the body is in.
 */
export function databaseBodyBound(query, secret) {
  const { auth } = querystring.parse(query ?? '');
  if (isSecretOf(auth, secret)) return { bytes: longestOperatorBody };
  const most = `at most ${longestPlayerBody} bytes`;
  return {
    bytes: longestPlayerBody,
    refusals: { 413: `Invalid data; a player's write holds ${most}.` },
  };
}

/** The updates, each a path and a value, as the tree would hold them; refuses what it cannot. */
function checkedUpdates(updates) {
  return updates.map(([path, value]) => {
    checkPath(path);
    return [path, normalised(value, path)];
  });
}

/** Refuses a text longer than a player may store. */
function checkTexts(value) {
  if (typeof value === 'string' && Buffer.byteLength(value) > longestText) {
    throw new Refusal(413, `Invalid data; a text may hold at most ${longestText} bytes.`);
  }
  if (isObject(value)) Object.values(value).forEach(checkTexts);
}

/**
 * Refuses what a row's checks find wrong with what a player's write at the path leaves at the
 * row's place: in the field that it writes, or in every field when it writes the place whole; and
 * a place that it leaves larger than the row allows, unless smaller than it was.
 */
function checkValue({ rule, vars, place }, path, { stored, incoming }, auth) {
  const only = path.length > place.length ? path[place.length] : undefined;
  const problem = rule.check?.({ auth, vars, incoming, only });
  if (problem) throw new Refusal(400, `Invalid data at ${rowPath(place)}: ${problem}`);
  if (!rule.largest) return;
  const size = (value) => Buffer.byteLength(JSON.stringify(value));
  const after = size(incoming);
  if (after > rule.largest && after >= size(stored)) {
    const most = `at most ${rule.largest} bytes`;
    throw new Refusal(413, `Invalid data; ${rowPath(place)} may hold ${most}.`);
  }
}

const unique = (paths) => [...new Map(paths.map((path) => [rowPath(path), path])).values()];

/**
 * The database at `/database`. A request's `auth` is the database secret, which may do anything,
 * or a player's id token, checked by `idTokens`; the rules decide what either may do. `put`
 * writes a value for the server itself.
 */
export function databaseRoutes(pool, { secret, idTokens, clock, limits }) {
  const store = treeStore(pool, { longestPath });

  const isSecret = (auth) => isSecretOf(auth, secret);
  /** Who the request is: the operator, a verified player, or nobody. */
  const authOf = async (request) => {
    const auth = request.query.auth;
    if (auth === undefined) return {};
    if (isSecret(auth)) return { isOperator: true };
    const player = await idTokens.playerOf(auth);
    if (!player) throw new Refusal(401, 'Auth token is not valid or has expired');
    return player;
  };
  const refuse = (auth) => {
    throw new Refusal(auth.uid === undefined ? 401 : 403, 'Permission denied');
  };

  const operatorWrite = (updates) =>
    store.change(
      updates.map(([path]) => ({ path, exclusive: true })),
      (transaction) => transaction.write(updates),
    );

  /**
   * Makes a player's updates when the rules grant each and what they leave passes the checks.
   * The places that the rules read are locked, and so is the like count of a song whose marks
   * change, which the server sets to their number.
   */
  const playerWrite = (auth, updates) => {
    const needs = updates.map(([path]) => writeNeeds(path));
    if (needs.some(({ places }) => places.length === 0)) refuse(auth);
    updates.forEach(([, value]) => checkTexts(value));
    const places = unique(needs.flatMap(({ places }) => places));
    const present = unique(needs.flatMap(({ present }) => present));
    const counted = unique(needs.flatMap(({ counted }) => counted));
    const locks = [...places, ...counted.map((song) => [...song, 'likeCount'])];
    const holder = auth.uid && {
      owner: auth.uid,
      most: limits.playerDatabaseBytes,
      mostUnder: largestHoldings,
    };
    return store.change(
      locks.map((path) => ({ path, exclusive: true })),
      async (transaction) => {
        let tree = null;
        for (const place of places) tree = withValue(tree, place, await transaction.read(place));
        for (const node of present) {
          // Only being there counts, so one leaf below stands for the whole node.
          if (valueAt(tree, node) === null && (await transaction.hasObject(node))) {
            tree = withValue(tree, [...node, ''], true);
          }
        }
        const after = updates.reduce((next, [path, value]) => withValue(next, path, value), tree);
        const decide = (likes) => {
          const context = { auth, now: clock.now(), likes };
          const granted = updates.map(([path]) => grantingRule(tree, after, path, context));
          if (granted.some((grant) => !grant)) refuse(auth);
          granted.forEach((grant, index) => {
            const [stored, incoming] = [valueAt(tree, grant.place), valueAt(after, grant.place)];
            checkValue(grant, updates[index][0], { stored, incoming }, auth);
          });
        };
        if (counted.length === 0) {
          decide();
          return transaction.write(updates);
        }
        await transaction.write(updates);
        const likes = new Map();
        for (const song of counted) {
          likes.set(rowPath(song), await transaction.countChildren([...song, 'userLike'], true));
        }
        decide(likes);
        const counts = counted.map((song) => [[...song, 'likeCount'], likes.get(rowPath(song))]);
        await transaction.write(counts);
      },
      holder,
    );
  };
  const write = (auth, updates) => {
    const checked = checkedUpdates(updates);
    return auth.isOperator ? operatorWrite(checked) : playerWrite(auth, checked);
  };

  const router = express.Router();
  // The body has kept to `databaseBodyBound` as it arrived.
  router.use(express.text({ type: () => true, limit: longestOperatorBody }));
  router.use(async (request, response, next) => {
    try {
      const path = pathOf(request.path);
      const auth = await authOf(request);
      const body = () => parsedValue(request.body);
      const method = request.get('X-HTTP-Method-Override')?.toUpperCase() ?? request.method;
      if (method === 'GET' && request.method === 'GET') {
        const context = { auth, now: clock.now() };
        if (!auth.isOperator && !readableAt(path, context)) refuse(auth);
        const node = await store.read(path);
        const visible = auth.isOperator ? node : readable(treeWith(path, node), path, context);
        if (visible === undefined) refuse(auth);
        let answer = filtered(visible ?? null, request.query);
        if (request.query.shallow === 'true') answer = shallow(answer);
        return response.json(answer);
      }
      if (method === 'PUT' && request.method === 'PUT') {
        const value = normalised(body(), path);
        await write(auth, [[path, value]]);
        return response.json(value);
      }
      if (method === 'PATCH' && request.method === 'POST') {
        const children = body();
        if (!isObject(children)) throw new Refusal(400, 'Invalid data; an update takes an object.');
        const updates = Object.entries(children).map(([key, value]) => {
          const subPath = key.split('/');
          // As in the address, no part of a key's path is empty.
          if (subPath.includes('')) throw new Refusal(400, `Invalid key: ${JSON.stringify(key)}`);
          subPath.forEach(checkKey);
          return [[...path, ...subPath], value];
        });
        await write(auth, updates);
        return response.json(children);
      }
      if (method === 'DELETE' && request.method === 'DELETE') {
        await write(auth, [[path, null]]);
        return response.json(null);
      }
      throw new Refusal(405, 'Method not allowed');
    } catch (error) {
      if (!(error instanceof Refusal)) return next(error);
      response.status(error.status).json({ error: error.message });
    }
  });
  const put = (path, value) => write({ isOperator: true }, [[path, value]]);
  return { router, put };
}
