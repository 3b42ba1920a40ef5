// The realtime database's tree in PostgreSQL: a row for each leaf, keyed by its path, so that a
// node is a range of the index and a request reads and writes only the rows that it touches.
//
// A write holds locks of its own transaction on the paths that it changes or reads to decide:
// exclusive on each, shared on every node above it. Writes to different places go on side by side;
// a write waits for one below or above it, which changes what it sees. Reads take no lock: one
// statement sees one moment of the tree.

import { inTransaction } from '../sql.js';
import { asHolder, prepareHoldings } from './databaseHoldings.js';
import { forEachLeaf, nodeOf, rowPath } from './databaseTree.js';

/**
 * The rows at the node and below: the node itself, then every path that continues it by a "/".
 * They are one range of the index, from the node to its path with a "0", the character after the
 * "/", among which lie only the node's siblings whose key continues its own by a character before
 * the "/".
 */
const within = (column, node) =>
  `(${column} >= ${node} COLLATE "C" AND ${column} < (${node} || '0') COLLATE "C" AND ` +
  `(${column} = ${node} OR ${column} >= (${node} || '/') COLLATE "C"))`;

const schema = `CREATE TABLE IF NOT EXISTS realtime_nodes (
    path text COLLATE "C" PRIMARY KEY, value jsonb NOT NULL)`;

/**
 * Carries the tree of an older data folder, one value in the row of `realtime_tree`, over into
 * rows, once. A leaf whose path no write could make now stays behind in the old table, renamed,
 * and the log says so. A shared song's like count becomes the number of its like marks, as every
 * change of a mark has kept it since.
 */
const carryOver = `
  WITH RECURSIVE walk(path, keys, value) AS (
      SELECT '' COLLATE "C", ARRAY[]::text[], tree FROM realtime_tree WHERE tree IS NOT NULL
    UNION ALL
      SELECT CASE WHEN walk.path = '' THEN child.key ELSE walk.path || '/' || child.key END,
             walk.keys || child.key, child.value
      FROM walk, jsonb_each(walk.value) AS child
      WHERE jsonb_typeof(walk.value) = 'object'),
  leaves AS (SELECT * FROM walk WHERE jsonb_typeof(value) <> 'object'),
  songs AS (
    SELECT keys[2] AS song,
           count(*) FILTER (WHERE cardinality(keys) = 4 AND keys[3] = 'userLike'
                              AND value = 'true') AS likes,
           bool_or(cardinality(keys) = 3 AND keys[3] = 'likeCount') AS isCounted
    FROM walk WHERE cardinality(keys) IN (3, 4) AND keys[1] = 'ShareSong'
    GROUP BY keys[2]
    HAVING NOT bool_or(cardinality(keys) = 3 AND keys[3] = 'likeCount'
                       AND jsonb_typeof(value) = 'object')),
  counted AS (
      SELECT path, value FROM leaves
      WHERE NOT (cardinality(keys) = 3 AND keys[1] = 'ShareSong' AND keys[3] = 'likeCount'
                 AND keys[2] IN (SELECT song FROM songs))
    UNION ALL
      SELECT 'ShareSong/' || song || '/likeCount', to_jsonb(likes) FROM songs
      WHERE likes > 0 OR isCounted),
  kept AS (
    INSERT INTO realtime_nodes (path, value)
    SELECT path, value FROM counted WHERE octet_length(path) <= $1
    RETURNING 1)
  SELECT (SELECT count(*) FROM kept) AS kept, (SELECT count(*) FROM counted) AS leaves`;

export function treeStore(pool, { longestPath }) {
  const carryOverOlderTree = async (client) => {
    const { rows } = await client.query("SELECT to_regclass('realtime_tree') IS NOT NULL AS old");
    if (!rows[0].old) return;
    await client.query('LOCK TABLE realtime_tree');
    const carried = await client.query(carryOver, [longestPath]);
    const { kept, leaves } = carried.rows[0];
    if (kept === leaves) return client.query('DROP TABLE realtime_tree');
    // What could not be carried over stays in the old table, under a name that no start reads.
    console.error(`backend: database: left ${leaves - kept} leaves behind in realtime_tree_left`);
    return client.query('ALTER TABLE realtime_tree RENAME TO realtime_tree_left');
  };
  const ready = inTransaction(pool, async (client) => {
    await client.query(schema);
    const holdings = await prepareHoldings(client);
    await carryOverOlderTree(client);
    await holdings.attributeOlderRows();
  });

  const rowsAt = async (client, path) => {
    const query = path.length
      ? client.query(`SELECT path, value FROM realtime_nodes WHERE ${within('path', '$1')}`, [
          rowPath(path),
        ])
      : client.query('SELECT path, value FROM realtime_nodes');
    return (await query).rows;
  };

  return {
    /** The node at the path, as one statement sees it. */
    async read(path) {
      await ready;
      return nodeOf(await rowsAt(pool, path), path);
    },

    /**
     * Runs `work(transaction)` with the locks of `places`, each {path, exclusive}. The
     * transaction reads nodes, learns whether one is there, counts leaves, and writes. With a
     * `holder`, what it leaves is the player's, within the bounds of their holding (`asHolder`).
     */
    async change(places, work, holder) {
      await ready;
      return inTransaction(pool, async (client) => {
        const modes = lockModes(places);
        // One order for every transaction, so that none waits for another that waits for it.
        const locks = [...modes].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
        await client.query(
          `SELECT CASE WHEN exclusive THEN pg_advisory_xact_lock(hashtextextended(path, 0))
                       ELSE pg_advisory_xact_lock_shared(hashtextextended(path, 0)) END
           FROM unnest($1::text[], $2::boolean[]) WITH ORDINALITY AS lock(path, exclusive, turn)
           ORDER BY turn`,
          [locks.map(([path]) => path), locks.map(([, exclusive]) => exclusive)],
        );
        if (!holder) return work(transaction(client));
        return asHolder(client, holder, () => work(transaction(client)));
      });
    },
  };

  function transaction(client) {
    return {
      read: async (path) => nodeOf(await rowsAt(client, path), path),
      /** Whether an object is at the path: whether anything is below it. */
      async hasObject(path) {
        const { rows } = await client.query(
          `SELECT 1 FROM realtime_nodes
           WHERE path >= $1 COLLATE "C" AND path < $2 COLLATE "C" LIMIT 1`,
          [`${rowPath(path)}/`, `${rowPath(path)}0`],
        );
        return rows.length > 0;
      },
      /** How many children of the path are the leaf `value`. */
      async countChildren(path, value) {
        const prefix = `${rowPath(path)}/`;
        const { rows } = await client.query(
          `SELECT count(*)::integer AS count FROM realtime_nodes
           WHERE path > $1 COLLATE "C" AND path < $2 COLLATE "C"
             AND strpos(substr(path, $3), '/') = 0 AND value = $4`,
          [prefix, `${rowPath(path)}0`, prefix.length + 1, JSON.stringify(value)],
        );
        return rows[0].count;
      },
      /**
       * Makes the updates, each of a path and a normalised value, in their order: a later one
       * replaces what an earlier one wrote at or below its path.
       */
      async write(updates) {
        const { nodes, above, leaves } = planned(updates);
        if (nodes.includes('')) {
          await client.query('DELETE FROM realtime_nodes');
        } else if (nodes.length <= fewNodes) {
          // One plain range each, which the planner sees as the few rows that it is.
          for (const node of nodes) {
            await client.query(`DELETE FROM realtime_nodes WHERE ${within('path', '$1')}`, [node]);
          }
        } else {
          await client.query(
            `DELETE FROM realtime_nodes AS node USING unnest($1::text[]) AS cleared(path)
             WHERE ${within('node.path', 'cleared.path')}`,
            [nodes],
          );
        }
        if (above.length) {
          await client.query('DELETE FROM realtime_nodes WHERE path = ANY($1::text[])', [above]);
        }
        if (leaves.size) {
          await client.query(
            `INSERT INTO realtime_nodes (path, value)
             SELECT key, value::jsonb FROM json_each($1::json)`,
            [JSON.stringify(Object.fromEntries(leaves))],
          );
        }
      },
    };
  }
}

/** Up to how many nodes a write clears each by a statement of its own. */
const fewNodes = 8;

/** The most locks that a transaction takes, well within what the cluster's lock table holds. */
const mostLocks = 64;

/**
 * The lock of each path, exclusive or shared, for changing the places, each {path, exclusive}:
 * exclusive on each place and shared on each node above it. When that is too many, the deepest
 * places give way to the nodes above them, which stand for all that they hold.
 */
function lockModes(places) {
  let paths = places.map(({ path, exclusive }) => ({ path, exclusive }));
  for (;;) {
    const modes = new Map();
    const want = (path, exclusive) => modes.set(path, exclusive || (modes.get(path) ?? false));
    for (const { path, exclusive } of paths) {
      path.forEach((_, depth) => want(rowPath(path.slice(0, depth)), false));
      want(rowPath(path), exclusive);
    }
    if (modes.size <= mostLocks) return modes;
    const deepest = Math.max(...paths.map(({ path }) => path.length));
    paths = paths.map(({ path, exclusive }) => ({
      path: path.length === deepest ? path.slice(0, -1) : path,
      exclusive: exclusive || path.length === deepest,
    }));
  }
}

/**
 * What the updates clear (each path with what lies below it, and every leaf above it, which an
 * object replaces) and the leaves that they leave.
 */
function planned(updates) {
  const nodes = new Set();
  const above = new Set();
  const leaves = new Map();
  for (const [path, value] of updates) {
    const at = rowPath(path);
    const ancestors = path.map((_, depth) => rowPath(path.slice(0, depth)));
    // A later update replaces what an earlier one left at, below or above its path.
    if (at === '') leaves.clear();
    else if (above.has(at) || nodes.has(at) || ancestors.some((node) => nodes.has(node))) {
      for (const leaf of leaves.keys()) {
        const replaced = leaf === at || leaf.startsWith(`${at}/`) || ancestors.includes(leaf);
        if (replaced) leaves.delete(leaf);
      }
    }
    nodes.add(at);
    ancestors.forEach((node) => above.add(node));
    forEachLeaf(value, at, (leaf, leafValue) => leaves.set(leaf, leafValue));
  }
  return { nodes: [...nodes], above: [...above], leaves };
}
