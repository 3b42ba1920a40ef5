// The realtime database: one JSON tree, read and written at a path, kept in PostgreSQL.

import { createHash, timingSafeEqual } from 'node:crypto';
import querystring from 'node:querystring';

import express from 'express';

import {
  grantingRule,
  largestHoldings,
  largestPlayerNode,
  longestText,
  mayWriteAt,
  readableAt,
  writeNeeds,
} from './databaseRules.js';
import { answerOf, sendAnswer, visibleBelow } from './databaseAnswers.js';
import { treeStore } from './databaseStore.js';
import { playerTurns } from './databaseTurns.js';
import { Slices, mapInSlices } from './slices.js';
import {
  Refusal,
  checkKey,
  checkPath,
  isObject,
  jsonBytesInSlices,
  longestPath,
  normalised,
  parsedValue,
  rowPath,
  valueAt,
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
async function checkedUpdates(updates) {
  const slices = new Slices();
  const checked = [];
  for (const [path, value] of updates) {
    checkPath(path);
    checked.push([path, await normalised(value, path, slices)]);
    const pause = slices.step();
    if (pause) await pause;
  }
  return checked;
}

/** Refuses a text longer than a player may store, looking through the value in slices. */
async function checkTexts(value, slices) {
  const pending = [value];
  while (pending.length) {
    const node = pending.pop();
    if (typeof node === 'string' && Buffer.byteLength(node) > longestText) {
      throw new Refusal(413, `Invalid data; a text may hold at most ${longestText} bytes.`);
    }
    if (isObject(node)) for (const key in node) pending.push(node[key]);
    const pause = slices.step();
    if (pause) await pause;
  }
}

/**
 * Refuses what a row's checks find wrong with what a player's write at the path leaves at the
 * row's place: in the field that it writes, or in every field when it writes the place whole; and
 * a place that it leaves larger than the row allows, unless smaller than it was.
 *
 * Every update of one place sees the same place as the write leaves it, so each of its fields is
 * checked once (`checked`), however many of the updates go into that field, and its sizes are
 * measured once (`sizes`).
 */
async function checkValue(
  { rule, vars, place },
  path,
  { stored, incoming },
  auth,
  { checked, sizes },
  slices,
) {
  const at = rowPath(place);
  const only = path.length > place.length ? path[place.length] : undefined;
  const field = only === undefined ? at : `${at}/${only}`;
  if (!checked.has(field)) {
    checked.add(field);
    const problem = rule.check?.({ auth, vars, incoming, only });
    if (problem) throw new Refusal(400, `Invalid data at ${at}: ${problem}`);
  }
  if (!rule.largest) return;
  // Each size only as far as it decides: past the bound, and then past what the place held.
  if (!sizes.has(at)) {
    let after = await jsonBytesInSlices(incoming, slices, rule.largest);
    const before = after > rule.largest ? await jsonBytesInSlices(stored, slices) : 0;
    if (after > rule.largest && before >= after) {
      after = await jsonBytesInSlices(incoming, slices, before);
    }
    sizes.set(at, { after, before });
  }
  const { after, before } = sizes.get(at);
  if (after > rule.largest && after >= before) {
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
export function databaseRoutes(pools, { secret, idTokens, clock, limits }) {
  const store = treeStore(pools.database, { largeReads: pools.largeReads, longestPath });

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
    store.change({ isWhole: true }, (transaction) => transaction.write(updates));

  /**
   * Makes a player's updates when the rules grant each and what they leave passes the checks.
   * The places that the rules read are locked, and so is the like count of a song whose marks
   * change, which the server sets to their number. What the paths alone decide is decided before
   * anything is read; each step then costs in proportion to what the request carries.
   */
  const playerWrite = async (auth, updates) => {
    const needs = await mapInSlices(updates, ([path]) => writeNeeds(path));
    if (needs.some(({ places }) => places.length === 0)) refuse(auth);
    const slices = new Slices();
    for (const [, value] of updates) await checkTexts(value, slices);
    const allowed = await mapInSlices(updates, ([path]) => mayWriteAt(path, auth));
    if (!allowed.every(Boolean)) refuse(auth);
    const places = unique(needs.flatMap(({ places }) => places));
    const present = unique(needs.flatMap(({ present }) => present));
    const counted = unique(needs.flatMap(({ counted }) => counted));
    // The player's own places, which nobody else but the operator writes, and the places that
    // other players write too: the like count of each song whose marks change among them.
    const isOwn = new Set(
      needs.flatMap(({ places, owners }) =>
        places.filter((_, index) => owners[index] === auth.uid).map(rowPath),
      ),
    );
    const locks = [...places, ...counted.map((song) => [...song, 'likeCount'])].map((path) => ({
      path,
      isOwn: isOwn.has(rowPath(path)),
    }));
    const holder = auth.uid && {
      owner: auth.uid,
      most: limits.playerDatabaseBytes,
      mostUnder: largestHoldings,
    };
    return store.change(
      { owner: auth.uid, places: locks },
      async (transaction) => {
        const tree = await transaction.readTree(places);
        // Only being there counts, so one leaf below stands for the whole node.
        const unknown = present.filter((node) => valueAt(tree.value, node) === null);
        for (const node of await transaction.presentOf(unknown)) tree.set([...node, ''], true);
        const after = tree.changed();
        await mapInSlices(updates, ([path, value]) => after.set(path, value));
        const decide = async (likes) => {
          const context = { auth, now: clock.now(), likes };
          const granted = await mapInSlices(updates, ([path]) =>
            grantingRule(tree.value, after.value, path, context),
          );
          if (granted.some((grant) => !grant)) refuse(auth);
          const seen = { checked: new Set(), sizes: new Map() };
          for (const [index, grant] of granted.entries()) {
            const stored = valueAt(tree.value, grant.place);
            const incoming = valueAt(after.value, grant.place);
            const at = updates[index][0];
            await checkValue(grant, at, { stored, incoming }, auth, seen, slices);
            const pause = slices.step();
            if (pause) await pause;
          }
        };
        if (counted.length === 0) {
          await decide();
          return transaction.write(updates);
        }
        await transaction.write(updates);
        const likes = await transaction.countChildrenOf(
          counted.map((song) => [...song, 'userLike']),
          true,
        );
        const likesOf = new Map(
          counted.map((song) => [rowPath(song), likes.get(rowPath([...song, 'userLike']))]),
        );
        await decide(likesOf);
        const counts = counted.map((song) => [[...song, 'likeCount'], likesOf.get(rowPath(song))]);
        await transaction.write(counts);
      },
      holder,
    );
  };
  // A player's writes are made one after another, in the order that they came: however many a
  // player sends at once, the database works on one of them, beside everybody else's.
  const writesInTurn = new Map();
  const inTurn = async (uid, work) => {
    const before = writesInTurn.get(uid);
    const mine = (async () => {
      await before?.catch(() => {});
      return work();
    })();
    writesInTurn.set(uid, mine);
    try {
      return await mine;
    } finally {
      if (writesInTurn.get(uid) === mine) writesInTurn.delete(uid);
    }
  };
  /** Makes the updates, and gives them as the tree holds them. */
  const write = (auth, updates) => {
    const make = async () => {
      const checked = await checkedUpdates(updates);
      await (auth.isOperator ? operatorWrite(checked) : playerWrite(auth, checked));
      return checked;
    };
    return auth.isOperator || auth.uid === undefined ? make() : inTurn(auth.uid, make);
  };

  const router = express.Router();
  // A player's requests wait for their turn before their bodies are read; the operator's go
  // without.
  const turns = playerTurns({
    atOnce: limits.databaseRequestsAtOnce,
    waiting: limits.databaseRequestsWaiting,
  });
  router.use((request, response, next) =>
    isSecret(request.query.auth) ? next() : turns(request, response, next),
  );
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
        const visible = auth.isOperator ? undefined : visibleBelow(path, context);
        return await sendAnswer(response, await answerOf(store, path, request.query, visible));
      }
      if (method === 'PUT' && request.method === 'PUT') {
        const [[, value]] = await write(auth, [[path, await body()]]);
        return response.json(value);
      }
      if (method === 'PATCH' && request.method === 'POST') {
        const children = await body();
        if (!isObject(children)) throw new Refusal(400, 'Invalid data; an update takes an object.');
        const updates = await mapInSlices(Object.entries(children), ([key, value]) => {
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
