// The realtime database's values: what a tree may hold, and how it turns into leaves and back.
//
// The tree holds no null members and no empty objects, and lists as objects keyed by position.
// Each leaf (a text, a number or a boolean) is a row of its path, the keys joined by "/", which no
// key holds; the root's own leaf, when the whole tree is one value, has the path "".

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

export const isObject = (value) =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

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
 * Refuses a key or a text that cannot be stored, and a value that reaches deeper than `deepest`
 * keys from the root, before walking any further into it.
 */
export function normalised(value, path = []) {
  if (Array.isArray(value)) value = Object.fromEntries(value.map((item, index) => [index, item]));
  if (typeof value === 'string' && !isStorableText(value)) {
    throw new Refusal(400, 'Invalid data; a text holds a NUL or half a character.');
  }
  if (!isObject(value)) return value;
  const keys = Object.keys(value);
  if (keys.length === 0) return null;
  if (path.length >= deepest) {
    throw new Refusal(400, `Invalid data; a value may reach at most ${deepest} keys deep.`);
  }
  const children = {};
  for (const key of keys) {
    checkKey(key);
    const kept = normalised(value[key], [...path, key]);
    if (kept !== null && kept !== undefined) children[key] = kept;
  }
  return Object.keys(children).length ? children : null;
}

export const valueAt = (tree, path) =>
  path.reduce((node, key) => (isObject(node) ? node[key] : null), tree) ?? null;

/** The tree with `value` at `path`, pruned where that leaves an object empty. */
export function withValue(tree, path, value) {
  if (path.length === 0) return value;
  const [key, ...rest] = path;
  const node = isObject(tree) ? { ...tree } : {};
  const child = withValue(node[key], rest, value);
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
  return Object.fromEntries(keys.map((key) => [key, ordered(node[key])]));
}

/** The node at `path` made of its rows, each a `path` and a leaf `value`; null without any. */
export function nodeOf(rows, path) {
  const prefix = rowPath(path);
  let node = null;
  for (const row of rows) {
    if (row.path === prefix) return row.value;
    const keys = row.path.slice(prefix.length && prefix.length + 1).split('/');
    // Objects without a prototype, which take any key as their own.
    node ??= Object.create(null);
    let parent = node;
    for (const key of keys.slice(0, -1)) parent = parent[key] ??= Object.create(null);
    parent[keys.at(-1)] = row.value;
  }
  return ordered(node);
}
