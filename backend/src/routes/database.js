// The realtime database: one JSON tree, read and written at a path, kept in PostgreSQL.

import { createHash, timingSafeEqual } from 'node:crypto';

import express from 'express';

import { inTransaction } from '../sql.js';
import { readable, writable } from './databaseRules.js';

const badKey = /[.$#[\]/\u0000-\u001f\u007f]/;

class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

function checkKey(key) {
  if (key === '' || badKey.test(key) || Buffer.byteLength(key) > 768) {
    throw new Refusal(400, `Invalid key: ${JSON.stringify(key)}`);
  }
}

/** A value as the tree holds it: no null members, no empty objects, lists as objects. */
function normalised(value) {
  if (Array.isArray(value)) value = Object.fromEntries(value.map((item, index) => [index, item]));
  if (!isObject(value)) return value;
  const children = {};
  for (const [key, child] of Object.entries(value)) {
    checkKey(key);
    const kept = normalised(child);
    if (kept !== null && kept !== undefined) children[key] = kept;
  }
  return Object.keys(children).length ? children : null;
}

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
  segments.forEach(checkKey);
  return segments;
}

const valueAt = (tree, path) =>
  path.reduce((node, key) => (isObject(node) ? node[key] : null), tree) ?? null;

/** The tree with `value` at `path`, pruned where that leaves an object empty. */
function withValue(tree, path, value) {
  if (path.length === 0) return normalised(value);
  const [key, ...rest] = path;
  const node = isObject(tree) ? { ...tree } : {};
  node[key] = withValue(node[key], rest, value);
  return normalised(node);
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

/**
 * The database at `/database`. A request's `auth` is the database secret, which may do anything,
 * or a player's id token, checked by `idTokens`; the rules decide what either may do. `put`
 * writes a value for the server itself.
 */
export function databaseRoutes(pool, { secret, idTokens, clock }) {
  const ready = pool.query(`CREATE TABLE IF NOT EXISTS realtime_tree (
      id integer PRIMARY KEY CHECK (id = 1), tree jsonb)`);
  const read = async () => {
    await ready;
    const { rows } = await pool.query('SELECT tree FROM realtime_tree WHERE id = 1');
    return rows[0]?.tree ?? null;
  };
  const change = async (update) => {
    await ready;
    return inTransaction(pool, async (client) => {
      await client.query('INSERT INTO realtime_tree VALUES (1, NULL) ON CONFLICT DO NOTHING');
      const { rows } = await client.query('SELECT tree FROM realtime_tree WHERE id = 1 FOR UPDATE');
      const tree = update(rows[0].tree);
      await client.query('UPDATE realtime_tree SET tree = $1 WHERE id = 1', [JSON.stringify(tree)]);
    });
  };

  /** Who the request is: the operator, a verified player, or nobody. */
  const authOf = async (request) => {
    const auth = request.query.auth;
    if (auth === undefined) return {};
    if (typeof auth === 'string' && timingSafeEqual(digest(auth), digest(secret))) {
      return { isOperator: true };
    }
    const player = await idTokens.playerOf(auth);
    if (!player) throw new Refusal(401, 'Auth token is not valid or has expired');
    return player;
  };
  const refuse = (auth) => {
    throw new Refusal(auth.uid === undefined ? 401 : 403, 'Permission denied');
  };
  /** Applies the updates, each of a path and a value, when the rules let `auth` make them all. */
  const write = (auth, updates) =>
    change((tree) => {
      const after = updates.reduce((t, [path, value]) => withValue(t, path, value), tree);
      const context = { auth, now: clock.now() };
      if (!auth.isOperator && !updates.every(([path]) => writable(tree, after, path, context))) {
        refuse(auth);
      }
      return after;
    });

  const router = express.Router();
  router.use(express.text({ type: () => true, limit: '4mb' }));
  router.use(async (request, response, next) => {
    try {
      const path = pathOf(request.path);
      const auth = await authOf(request);
      const body = () => {
        try {
          return JSON.parse(request.body);
        } catch {
          throw new Refusal(400, 'Invalid data; couldn\'t parse JSON object.');
        }
      };
      const method = request.get('X-HTTP-Method-Override')?.toUpperCase() ?? request.method;
      if (method === 'GET' && request.method === 'GET') {
        const tree = await read();
        const visible = auth.isOperator
          ? valueAt(tree, path)
          : readable(tree, path, { auth, now: clock.now() });
        if (visible === undefined) refuse(auth);
        let node = filtered(visible ?? null, request.query);
        if (request.query.shallow === 'true') node = shallow(node);
        return response.json(node);
      }
      if (method === 'PUT' && request.method === 'PUT') {
        const value = normalised(body());
        await write(auth, [[path, value]]);
        return response.json(value);
      }
      if (method === 'PATCH' && request.method === 'POST') {
        const children = body();
        if (!isObject(children)) throw new Refusal(400, 'Invalid data; an update takes an object.');
        const updates = Object.entries(children).map(([key, value]) => {
          const subPath = key.split('/').filter(Boolean);
          subPath.forEach(checkKey);
          return [[...path, ...subPath], normalised(value)];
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
  const put = (path, value) => change((tree) => withValue(tree, path, normalised(value)));
  return { router, put };
}
