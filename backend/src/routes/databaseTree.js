// The realtime database's values: what a tree may hold, and how it turns into leaves and back.
//
// The tree holds no null members and no empty objects, and lists as objects keyed by position.
// Each leaf (a text, a number or a boolean) is a row of its path, the keys joined by "/", which no
// key holds; the root's own leaf, when the whole tree is one value, has the path "".
//
// Every key is plain data, "__proto__" and "constructor" as much as any: the tree's objects have
// no prototype, and a key is looked up only among an object's own.

import { Slices } from './slices.js';

export class Refusal extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

/** The most keys from the root to a leaf. */
export const deepest = 32;
export const longestKey = 768;
/** The most bytes of a path, so that every path fits the index of its table. */
export const longestPath = 2048;

const badKey = /[.$#[\]/\p{Cc}]/u;

/** The largest whole number that a number of the tree holds exactly, and so the largest stored. */
export const largestNumber = Number.MAX_SAFE_INTEGER;

export const isObject = (value) =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** An object of the tree: one without a prototype, made of the `entries` when they are given. */
export const newNode = (entries = []) => {
  const node = Object.create(null);
  for (const [key, value] of entries) node[key] = value;
  return node;
};

/** The child of an object at the key, or undefined: its own member alone. */
export const childOf = (node, key) =>
  isObject(node) && Object.hasOwn(node, key) ? node[key] : undefined;

/** Whether the tree stores a number: a finite one, within the whole numbers held exactly. */
const isStorableNumber = (number) => Math.abs(number) <= largestNumber;
const numberRefusal = () =>
  new Refusal(400, `Invalid data; a number lies from -${largestNumber} to ${largestNumber}.`);

/** A text that a UTF-8 column can hold: no NUL and no half of a surrogate pair. */
export const isStorableText = (text) => text.isWellFormed() && !text.includes('\u0000');

export function checkKey(key) {
  if (key === '' || badKey.test(key) || Buffer.byteLength(key) > longestKey) {
    throw new Refusal(400, `Invalid key: ${JSON.stringify(key)}`);
  }
  if (!isStorableText(key)) throw new Refusal(400, 'Invalid key: not a text');
}

export function checkPath(path) {
  path.forEach(checkKey);
  if (path.length > deepest) throw new Refusal(400, `Invalid path: more than ${deepest} keys`);
  if (Buffer.byteLength(path.join('/')) > longestPath) {
    throw new Refusal(400, `Invalid path: more than ${longestPath} bytes`);
  }
}

/**
 * A value as the tree holds it at `path`: no null members, no empty objects, lists as objects.
 * Refuses a key, a text or a number that cannot be stored, and a value that reaches deeper than
 * `deepest` keys from the root or a leaf whose path is longer than `longestPath` bytes, before
 * walking any further into it. However large the value, the work goes a few milliseconds at a
 * time, with the other requests' turns between; `slices` counts it with the work around it.
 */
export async function normalised(value, path = [], slices = new Slices()) {
  /** A leaf as it is kept, or the frame of an object (or a list) whose members are to be seen. */
  const enter = (node, depth, pathBytes) => {
    if (typeof node === 'string' && !isStorableText(node)) {
      throw new Refusal(400, 'Invalid data; a text holds a NUL or half a character.');
    }
    if (typeof node === 'number' && !isStorableNumber(node)) throw numberRefusal();
    if (!Array.isArray(node) && !isObject(node)) return { kept: node };
    // A list's keys are its positions, as in the object that it becomes.
    const keys = Object.keys(node);
    if (keys.length === 0) return { kept: null };
    if (depth >= deepest) {
      throw new Refusal(400, `Invalid data; a value may reach at most ${deepest} keys deep.`);
    }
    return { frame: { node, keys, at: 0, children: newNode(), isEmpty: true, depth, pathBytes } };
  };
  const keep = (frame, key, kept) => {
    if (kept === null || kept === undefined) return;
    frame.children[key] = kept;
    frame.isEmpty = false;
  };
  const top = enter(value, path.length, Buffer.byteLength(rowPath(path)));
  if (top.frame === undefined) return top.kept;
  const frames = [top.frame];
  for (;;) {
    const frame = frames.at(-1);
    if (frame.at === frame.keys.length) {
      frames.pop();
      const kept = frame.isEmpty ? null : frame.children;
      if (frames.length === 0) return kept;
      keep(frames.at(-1), frame.key, kept);
      continue;
    }
    const key = frame.keys[frame.at++];
    checkKey(key);
    // The separator, which the root's own children go without.
    const bytes = frame.pathBytes + (frame.depth > 0 ? 1 : 0) + Buffer.byteLength(key);
    if (bytes > longestPath) {
      throw new Refusal(400, `Invalid data; a path may hold at most ${longestPath} bytes.`);
    }
    const entered = enter(frame.node[key], frame.depth + 1, bytes);
    if (entered.frame) frames.push({ ...entered.frame, key });
    else keep(frame, key, entered.kept);
    const pause = slices.step();
    if (pause) await pause;
  }
}

/**
 * How many bytes the JSON of a normalised value holds, counted a member at a time, in slices; or,
 * once that is past `most`, some number past it.
 */
export async function jsonBytesInSlices(value, slices = new Slices(), most = Infinity) {
  let bytes = 0;
  /** The objects under way, each with its keys and how many of them have been counted. */
  const frames = [];
  const count = (node) => {
    if (!isObject(node)) {
      bytes += Buffer.byteLength(JSON.stringify(node) ?? '');
      return;
    }
    const keys = Object.keys(node);
    // The braces, and a comma between members.
    bytes += 2 + Math.max(keys.length - 1, 0);
    frames.push({ node, keys, at: 0 });
  };
  count(value);
  while (frames.length && bytes <= most) {
    const frame = frames.at(-1);
    if (frame.at === frame.keys.length) {
      frames.pop();
      continue;
    }
    const key = frame.keys[frame.at++];
    bytes += Buffer.byteLength(JSON.stringify(key)) + 1;
    count(frame.node[key]);
    const pause = slices.step();
    if (pause) await pause;
  }
  return bytes;
}

export const valueAt = (tree, path) =>
  path.reduce((node, key) => childOf(node, key) ?? null, tree) ?? null;

/** The tree with `value` at `path`, pruned where that leaves an object empty. */
export function withValue(tree, path, value) {
  if (path.length === 0) return value;
  const [key, ...rest] = path;
  const node = Object.assign(newNode(), isObject(tree) ? tree : undefined);
  const child = withValue(childOf(node, key), rest, value);
  if (child === null || child === undefined) delete node[key];
  else node[key] = child;
  return Object.keys(node).length ? node : null;
}

/** `node` placed at `path` of an otherwise empty tree. */
export const treeWith = (path, node) => withValue(null, path, node);

export const rowPath = (path) => path.join('/');

/** Calls `visit(path, leaf)` for each leaf of a normalised value at `path`. */
export function forEachLeaf(value, path, visit) {
  if (value === null || value === undefined) return;
  if (!isObject(value)) return visit(path, value);
  for (const [key, child] of Object.entries(value)) {
    forEachLeaf(child, path === '' ? key : `${path}/${key}`, visit);
  }
}

/**
 * How the stored objects order their keys, which is how the answers have always listed them:
 * shorter keys first, then by their bytes. (An object of JavaScript lists keys that read as
 * indices first, whatever the order of their insertion.)
 */
function storedOrder(a, b) {
  const [x, y] = [Buffer.from(a), Buffer.from(b)];
  return x.length - y.length || Buffer.compare(x, y);
}

function ordered(node) {
  if (!isObject(node)) return node;
  const keys = Object.keys(node).sort(storedOrder);
  return newNode(keys.map((key) => [key, ordered(node[key])]));
}

/** The node at `path` made of its rows, each a `path` and a leaf `value`; null without any. */
export function nodeOf(rows, path) {
  const prefix = rowPath(path);
  let node = null;
  for (const row of rows) {
    if (row.path === prefix) return row.value;
    const keys = row.path.slice(prefix.length && prefix.length + 1).split('/');
    node ??= newNode();
    let parent = node;
    for (const key of keys.slice(0, -1)) parent = parent[key] ??= newNode();
    parent[keys.at(-1)] = row.value;
  }
  return ordered(node);
}

const [quote, backslash, minus, zero, nine] = ['"', '\\', '-', '0', '9'].map((character) =>
  character.charCodeAt(0),
);
const isDigit = (code) => code >= zero && code <= nine;
const numberParts = new Set([...'-+.eE'].map((character) => character.charCodeAt(0)));
const isNumberPart = (code) => isDigit(code) || numberParts.has(code);

/** Where the text that opens at `start` of a JSON text ends: its closing quote. */
function endOfText(json, start) {
  for (let end = json.indexOf('"', start + 1); ; end = json.indexOf('"', end + 1)) {
    let escapes = 0;
    while (json.charCodeAt(end - 1 - escapes) === backslash) escapes++;
    if (escapes % 2 === 0) return end;
  }
}

/** Calls `visit(text)` with the text of each number of a well-formed JSON text, in slices. */
async function forEachNumberText(json, visit) {
  const slices = new Slices();
  for (let at = 0; at < json.length; at++) {
    const code = json.charCodeAt(at);
    if (code === quote) {
      at = endOfText(json, at);
    } else if (code === minus || isDigit(code)) {
      const start = at;
      while (at + 1 < json.length && isNumberPart(json.charCodeAt(at + 1))) at++;
      visit(json.slice(start, at + 1));
    }
    const pause = slices.step();
    if (pause) await pause;
  }
}

/**
 * Whether the number that a JSON text writes is within the numbers that the tree stores. It is
 * read as the nearest number that JavaScript holds, which tells for all but a text that reads as
 * the largest itself: one a fraction past it reads so too, and its digits tell.
 */
function isStorableNumberText(text) {
  const number = Math.abs(Number(text));
  if (!(number <= largestNumber)) return false;
  if (number < largestNumber) return true;
  const parts = /^-?0*(\d*)(?:\.(\d+))?(?:e([-+]?\d+))?$/i;
  const [, whole, fraction = '', exponent = '0'] = text.match(parts);
  // The digits, with the point after the first `point` of them.
  const digits = whole + fraction;
  const point = Math.max(whole.length + Number(exponent), 0);
  const wholePart = digits.slice(0, point).padEnd(point, '0');
  return BigInt(wholePart) < BigInt(largestNumber) || !/[1-9]/.test(digits.slice(point));
}

/**
 * The value of a request's JSON text. Refuses a text that is no JSON, and one that writes a
 * number that the tree would not store as written, which parsing alone hides: a whole number past
 * the largest is rounded, and one past the largest of all becomes infinite.
 */
export async function parsedValue(json) {
  let value;
  try {
    value = JSON.parse(json);
  } catch {
    throw new Refusal(400, "Invalid data; couldn't parse JSON object.");
  }
  await forEachNumberText(json, (text) => {
    if (!isStorableNumberText(text)) throw numberRefusal();
  });
  return value;
}
