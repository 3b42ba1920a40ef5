// The answers of the realtime database's reads: made from the rows of the node a batch at a time,
// written as JSON as they come, and bounded, so that no read, however large, keeps the server
// from the other requests for longer than a batch takes.

import { readableAt, rules } from './databaseRules.js';
import {
  Refusal,
  checkKey,
  isObject,
  newNode,
  nodeOf,
  rowPath,
  valueAt,
} from './databaseTree.js';

/** The most bytes of a read's answer, or of the node that a filtered read orders (README). */
export const largestAnswer = 16 * 1024 * 1024;
/** The most leaves of the node that a read gathers (README). */
export const mostLeaves = 500_000;

/** Up to how many bytes an answer goes out in one piece, with the headers of any answer. */
const smallAnswer = 64 * 1024;
/** How many steps of ordering or writing a read takes before it lets the others go on. */
const stepsAtATime = 8192;

const turn = () => new Promise((resolve) => setImmediate(resolve));

function tooLarge() {
  throw new Refusal(
    413,
    `Data too large: a read answers at most ${largestAnswer} bytes of at most ${mostLeaves} ` +
      'leaves. Read a deeper path, or with shallow=true.',
  );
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

/** The items in order, sorted a run at a time and then merged, with turns between the steps. */
async function sortedInSteps(items, compare) {
  const run = 2048;
  let from = [];
  for (let start = 0; start < items.length; start += run) {
    from.push(...items.slice(start, start + run).sort(compare));
    await turn();
  }
  let to = new Array(from.length);
  let steps = 0;
  for (let width = run; width < from.length; width *= 2) {
    for (let low = 0; low < from.length; low += 2 * width) {
      const middle = Math.min(low + width, from.length);
      const high = Math.min(low + 2 * width, from.length);
      let [left, right] = [low, middle];
      for (let at = low; at < high; at++) {
        const takeLeft = right >= high || (left < middle && compare(from[left], from[right]) <= 0);
        to[at] = takeLeft ? from[left++] : from[right++];
        if (++steps % stepsAtATime === 0) await turn();
      }
    }
    [from, to] = [to, from];
  }
  return from;
}

/** Applies orderBy with startAt, endAt, limitToFirst and limitToLast. */
async function filtered(node, query, orderBy) {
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
  const ranked = [];
  for (const entry of Object.entries(node)) {
    const entryRank = rankOf(entry);
    const inside =
      (!start || compareRanks(entryRank, start) >= 0) &&
      (!end || compareRanks(entryRank, end) <= 0);
    if (inside) ranked.push({ entry, rank: entryRank });
    if (ranked.length % stepsAtATime === 0) await turn();
  }
  const order = (a, b) => compareRanks(a.rank, b.rank) || (a.entry[0] < b.entry[0] ? -1 : 1);
  let entries = (await sortedInSteps(ranked, order)).map(({ entry }) => entry);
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

/**
 * Which rows below the path `context.auth` may see: a row is left out when a row of the rules
 * deeper than the path refuses the node above it that it names. Undefined when every row may be
 * seen.
 */
export function visibleBelow(path, context) {
  const deeper = rules.filter(
    ({ read, segments }) =>
      read &&
      segments.length > path.length &&
      path.every((key, index) => segments[index].startsWith('$') || segments[index] === key),
  );
  if (deeper.length === 0) return undefined;
  const decided = new Map();
  const readable = (node) => {
    const at = rowPath(node);
    if (!decided.has(at)) decided.set(at, readableAt(node, context));
    return decided.get(at);
  };
  return (rowKeys) =>
    deeper.every(({ segments }) => {
      if (rowKeys.length < segments.length) return true;
      const named = segments.every(
        (segment, index) => segment.startsWith('$') || segment === rowKeys[index],
      );
      return !named || readable(rowKeys.slice(0, segments.length));
    });
}

/**
 * Writes the rows of a node, in the order of the answer, as the JSON of the node: each row opens
 * the objects above it that are not yet open, after closing those that it has left.
 */
class RowsAsJson {
  chunks = [];
  bytes = 0;
  /** The keys of the open objects below the top, and whether each open object has a member. */
  keys = [];
  filled = [];
  leaf = undefined;

  /** Adds the rows, each the keys below the node and a leaf; [] for the node's own leaf. */
  add(rows) {
    let text = '';
    for (const [keys, value] of rows) {
      if (keys.length === 0) {
        this.leaf = value;
        continue;
      }
      if (this.filled.length === 0) {
        text += '{';
        this.filled.push(false);
      }
      let same = 0;
      while (same < this.keys.length && same < keys.length - 1 && this.keys[same] === keys[same]) {
        same++;
      }
      text += '}'.repeat(this.keys.length - same);
      this.keys.length = same;
      this.filled.length = same + 1;
      const member = (key) => {
        const comma = this.filled[this.filled.length - 1] ? ',' : '';
        this.filled[this.filled.length - 1] = true;
        return `${comma}${JSON.stringify(key)}:`;
      };
      for (const key of keys.slice(same, -1)) {
        text += `${member(key)}{`;
        this.keys.push(key);
        this.filled.push(false);
      }
      text += member(keys.at(-1)) + JSON.stringify(value);
    }
    this.push(text);
  }

  push(text) {
    if (!text) return;
    this.chunks.push(text);
    this.bytes += Buffer.byteLength(text);
  }

  /** The answer: the node's leaf, its object, or null. */
  end() {
    if (this.leaf !== undefined) return whole(this.leaf);
    if (this.filled.length === 0) return whole(null);
    this.push('}'.repeat(this.keys.length + 1));
    return this;
  }
}

/** The answer of one value that is written at once. */
function whole(value) {
  const text = JSON.stringify(value);
  return { chunks: [text], bytes: Buffer.byteLength(text) };
}

/** The JSON of a value, a piece at a time. */
async function jsonOf(value) {
  if (!isObject(value) || Object.keys(value).length === 0) return whole(value);
  const answer = new RowsAsJson();
  let rows = [];
  const visit = (node, keys) => {
    for (const [key, child] of Object.entries(node)) {
      if (isObject(child)) visit(child, [...keys, key]);
      else rows.push([[...keys, key], child]);
    }
  };
  // Each child of the top goes whole; the top of a filtered answer holds what its limit keeps.
  for (const [key, child] of Object.entries(value)) {
    if (isObject(child)) visit(child, [key]);
    else rows.push([[key], child]);
    if (rows.length >= stepsAtATime) {
      answer.add(rows);
      rows = [];
      await turn();
    }
  }
  answer.add(rows);
  return answer.end();
}

/**
 * The answer of a read at the path with the request's query, as pieces of JSON and their bytes;
 * `visible`, when given, tells which rows of the node may be seen.
 */
export async function answerOf(store, path, query, visible) {
  const orderBy = parseParameter(query, 'orderBy');
  if (orderBy !== undefined && typeof orderBy !== 'string') {
    throw new Refusal(400, 'orderBy must be a text');
  }
  const isShallow = query.shallow === 'true';
  const prefix = path.length ? rowPath(path).length + 1 : 0;
  const keysOf = (row) => (row.path.length < prefix ? [] : row.path.slice(prefix).split('/'));
  const seen = (keys) => !visible || visible([...path, ...keys]);

  if (isShallow && orderBy === undefined) {
    const leaf = await store.leafAt(path);
    if (leaf !== undefined) return whole(leaf);
    const answer = new RowsAsJson();
    let children = 0;
    for await (const rows of store.childrenInOrder(path, mostLeaves + 1)) {
      children += rows.length;
      if (children > mostLeaves) tooLarge();
      const kept = rows.filter(({ key }) => seen([key]));
      answer.add(kept.map(({ key, value }) => [[key], value ?? true]));
      if (answer.bytes > largestAnswer) tooLarge();
    }
    return answer.end();
  }

  if (await store.hasMoreLeaves(path, mostLeaves)) tooLarge();
  if (orderBy === undefined) {
    const answer = new RowsAsJson();
    for await (const rows of store.rowsInOrder(path)) {
      const kept = rows.map((row) => [keysOf(row), row.value]).filter(([keys]) => seen(keys));
      answer.add(kept);
      if (answer.bytes > largestAnswer) tooLarge();
    }
    return answer.end();
  }

  // A filtered read goes through the node's children as they come, and keeps only those that its
  // bounds and its limit may answer, which it then orders.
  const choice = new Choice(query, orderBy);
  const segments = orderBy === '$key' ? [] : orderBy.split('/');
  if (!visible && (orderBy === '$key' || isKeyPath(segments))) {
    // The database tells each child's key and the value that orders it, and only the children
    // kept are read whole.
    if ((await store.bytesOf(path)) > largestAnswer) tooLarge();
    const leaf = await store.leafAt(path);
    if (leaf !== undefined) return jsonOf(isShallow ? shallow(leaf) : leaf);
    const below = orderBy === '$key' ? ['$key'] : segments;
    for await (const rows of store.childrenWith(path, below)) {
      for (const { key, leaf: value, isObject: isNode } of rows) {
        // Any object ranks as one, whatever it holds.
        choice.add(key, isNode ? { [key]: true } : value);
      }
      await choice.trim();
    }
    await choice.trim(true);
    const children = new Map();
    for (const row of await store.rowsOfChildren(path, choice.keys())) {
      const key = keysOf(row)[0];
      if (!children.has(key)) children.set(key, []);
      children.get(key).push(row);
    }
    const node = choice.node((key) => nodeOf(children.get(key) ?? [], [...path, key]));
    let answer = await filtered(node, query, orderBy);
    if (isShallow) answer = shallow(answer);
    return jsonOf(answer);
  }

  let leaf;
  let bytes = 0;
  /** The rows of the child that is coming, all of which lie together. */
  let child = { key: undefined, rows: [] };
  const childDone = () => {
    if (!child.rows.length) return;
    const value = nodeOf(child.rows, [...path, child.key]);
    choice.add(child.key, valueAt(value, segments), value);
  };
  for await (const rows of store.rowsByPath(path)) {
    for (const row of rows) {
      const keys = keysOf(row);
      if (!seen(keys)) continue;
      bytes += Buffer.byteLength(keys.at(-1) ?? '') + Buffer.byteLength(JSON.stringify(row.value));
      bytes += 4;
      if (keys.length === 0) {
        leaf = row.value;
        continue;
      }
      if (keys[0] !== child.key) {
        childDone();
        child = { key: keys[0], rows: [] };
      }
      child.rows.push(row);
    }
    if (bytes > largestAnswer) tooLarge();
    await choice.trim();
  }
  childDone();
  let answer = await filtered(leaf ?? choice.node(), query, orderBy);
  if (isShallow) answer = shallow(answer);
  return jsonOf(answer);
}

/** Whether the keys make a path that the tree may hold, below which a child's value lies. */
function isKeyPath(keys) {
  try {
    keys.forEach(checkKey);
    return keys.length > 0;
  } catch {
    return false;
  }
}

/**
 * The children that a filtered read may answer, chosen as they come: those within its bounds,
 * and of those, when it has a limit, the first or last as many as it keeps, by the order that
 * `filtered` gives them. What it keeps is never more than twice the limit, or a few thousand.
 * A parameter that does not read is left for `filtered` to refuse.
 */
class Choice {
  #kept = [];
  #rankOf;
  #inside = () => true;
  #limit;
  #isLast = false;

  constructor(query, orderBy) {
    this.#rankOf = orderBy === '$key' ? (key) => keyRank(key) : (key, value) => rank(value);
    try {
      const bound = (name) => {
        const value = parseParameter(query, name);
        if (value === undefined) return undefined;
        return orderBy === '$key' ? keyRank(String(value)) : rank(value);
      };
      const [start, end] = [bound('startAt'), bound('endAt')];
      this.#inside = (entryRank) =>
        (!start || compareRanks(entryRank, start) >= 0) &&
        (!end || compareRanks(entryRank, end) <= 0);
      const [first, last] = ['limitToFirst', 'limitToLast'].map((name) => {
        const value = parseParameter(query, name);
        return Number.isInteger(value) && value > 0 ? value : undefined;
      });
      // With both, the first are kept, of which the last are answered.
      this.#limit = first ?? last;
      this.#isLast = first === undefined && last !== undefined;
    } catch {
      this.#inside = () => true;
      this.#limit = undefined;
    }
  }

  /** A child by its key and the value that orders it, and the child itself if it is known. */
  add(key, value, child) {
    const entryRank = this.#rankOf(key, value);
    if (this.#inside(entryRank)) this.#kept.push({ entry: [key, child], rank: entryRank });
  }

  /** Drops what the limit leaves out, once there is enough to drop, or now when `isLast`. */
  async trim(isLast = false) {
    const limit = this.#limit;
    if (limit === undefined || this.#kept.length <= limit) return;
    if (!isLast && this.#kept.length <= Math.max(2 * limit, stepsAtATime)) return;
    const order = (a, b) => compareRanks(a.rank, b.rank) || (a.entry[0] < b.entry[0] ? -1 : 1);
    const sorted = await sortedInSteps(this.#kept, order);
    this.#kept = this.#isLast ? sorted.slice(-limit) : sorted.slice(0, limit);
  }

  /** The keys of the children kept. */
  keys() {
    return this.#kept.map(({ entry }) => entry[0]);
  }

  /** The node of the children kept, each as it is known or as `childOf(key)` gives it. */
  node(childOf = undefined) {
    if (this.#kept.length === 0) return null;
    return newNode(this.#kept.map(({ entry: [key, child] }) => [key, childOf?.(key) ?? child]));
  }
}

/** Sends the answer: a small one whole, a large one a piece at a time as the client takes it. */
export async function sendAnswer(response, { chunks, bytes }) {
  if (bytes <= smallAnswer) return response.type('json').send(chunks.join(''));
  response.status(200).set({
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': String(bytes),
  });
  for (const chunk of chunks) {
    if (response.destroyed) return;
    if (!response.write(chunk)) await drained(response);
  }
  response.end();
}

const drained = (response) =>
  new Promise((resolve) => {
    const done = () => {
      response.off('drain', done);
      response.off('close', done);
      resolve();
    };
    response.on('drain', done);
    response.on('close', done);
  });
