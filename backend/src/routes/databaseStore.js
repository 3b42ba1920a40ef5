// The realtime database's tree in PostgreSQL: a row for each leaf, keyed by its path, so that a
// node is a range of the index and a request reads and writes only the rows that it touches.
//
// A write holds locks of its own transaction. A player's write locks the places that it changes or
// reads to decide: all of the player's own places by one lock, which stands for them all, and each
// place that other players write too, exclusive, with the nodes above it shared; past 64 of those,
// the nodes above stand for the places below them. Writes to different places go on side by side,
// however many of their own places they change. The operator's writes, which may change any node,
// whole branches among them, lock the whole tree, and go one at a time with no player's write
// beside them. Reads take no lock: one statement sees one moment of the tree.

import { inTransaction } from '../sql.js';
import { asHolder, prepareHoldings } from './databaseHoldings.js';
import { isObject, nodeOf, rowPath } from './databaseTree.js';
import { Slices, mapInSlices } from './slices.js';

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

/**
 * The tree in the cluster of `pool`, which serves the writes and the small reads; `largeReads`
 * serves the reads that may go through a whole branch, so that none of them keeps a small request
 * waiting for a connection.
 */
export function treeStore(pool, { largeReads = pool, longestPath }) {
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

  /**
   * Runs one statement through a cursor in a transaction of its own and yields its rows a batch
   * at a time, so that one statement sees one moment of the tree however long the reader takes.
   * Stopping early ends the statement.
   */
  async function* batchesOf(statement) {
    await ready;
    const client = await largeReads.connect();
    let broken;
    try {
      await client.query('BEGIN READ ONLY');
      await client.query(`DECLARE answer NO SCROLL CURSOR FOR ${statement(client)}`);
      for (;;) {
        const { rows } = await client.query(`FETCH ${batchRows} FROM answer`);
        if (rows.length) yield rows;
        if (rows.length < batchRows) return;
      }
    } catch (error) {
      broken = error;
      throw error;
    } finally {
      await client.query('ROLLBACK').catch((error) => (broken ??= error));
      client.release(broken);
    }
  }

  return {
    /** The node at the path, as one statement sees it. */
    async read(path) {
      await ready;
      return nodeOf(await rowsAt(pool, path), path);
    },

    /** Whether the node at the path has more than `most` leaves, counted no further. */
    async hasMoreLeaves(path, most) {
      await ready;
      const node = path.length ? `WHERE ${within('path', '$1')}` : '';
      const { rows } = await largeReads.query(
        `SELECT count(*)::integer AS count FROM
           (SELECT 1 FROM realtime_nodes ${node} LIMIT ${Number(most) + 1}) AS leaves`,
        path.length ? [rowPath(path)] : [],
      );
      return rows[0].count > most;
    },

    /** The leaf at the path itself, or undefined. */
    async leafAt(path) {
      await ready;
      const { rows } = await pool.query('SELECT value FROM realtime_nodes WHERE path = $1', [
        rowPath(path),
      ]);
      return rows.length ? rows[0].value : undefined;
    },

    /**
     * The rows of the node at the path, each a `path` and a leaf `value`, in the order of the
     * node's answer: depth first, and in each object the keys in the order that `answerOrder`
     * tells. A batch at a time, as one statement sees them.
     */
    rowsInOrder(path) {
      return batchesOf((client) => {
        const node = client.escapeLiteral(rowPath(path));
        const where = path.length ? `WHERE ${within('path', node)}` : '';
        const below = path.length ? `substr(path, char_length(${node}) + 2)` : 'path';
        return `SELECT path, value FROM realtime_nodes ${where}
                ORDER BY ${answerOrder(`string_to_array(${below}, '/')`)}`;
      });
    },

    /**
     * The rows of the node at the path, each a `path` and a leaf `value`, in the order of their
     * paths, which keeps the rows of each child together: a batch at a time, as one statement sees
     * them, straight from the index.
     */
    rowsByPath(path) {
      return batchesOf((client) => {
        const node = client.escapeLiteral(rowPath(path));
        const where = path.length ? `WHERE ${within('path', node)}` : '';
        return `SELECT path, value FROM realtime_nodes ${where} ORDER BY path`;
      });
    },

    /**
     * Of each child of the node at the path, in no order: its `key`, the leaf at the path `below`
     * it (`leaf`, or null) and whether an object is there instead (`isObject`). A batch at a time,
     * as one statement sees them, a row for each child however much it holds.
     */
    childrenWith(path, below) {
      return batchesOf((client) => {
        const node = client.escapeLiteral(rowPath(path));
        const where = path.length ? `WHERE ${within('path', node)}` : '';
        const start = path.length ? `char_length(${node}) + 2` : '1';
        const at = client.escapeLiteral(rowPath(below));
        return `SELECT key, (array_agg(value) FILTER (WHERE rest = ${at}))[1] AS leaf,
                       bool_or(starts_with(rest, ${at} || '/')) AS "isObject"
                FROM (SELECT key, substr(below, char_length(key) + 2) AS rest, value
                      FROM (SELECT split_part(below, '/', 1) AS key, below, value
                            FROM (SELECT substr(path, ${start}) AS below, value
                                  FROM realtime_nodes ${where}) AS node
                            WHERE below <> '') AS row) AS child
                GROUP BY key`;
      });
    },

    /** The rows of the children of the node at the path that the keys name, in order of path. */
    async rowsOfChildren(path, keys) {
      await ready;
      const prefix = path.length ? `${rowPath(path)}/` : '';
      const { rows } = await largeReads.query(
        `SELECT node.path, node.value FROM unnest($1::text[]) AS child(path)
         JOIN realtime_nodes AS node ON ${within('node.path', 'child.path')}
         ORDER BY node.path`,
        [keys.map((key) => prefix + key)],
      );
      return rows;
    },

    /**
     * How many bytes the rows of the node at the path hold, as a filtered read counts them: each
     * row's key and value, and a few more.
     */
    async bytesOf(path) {
      await ready;
      const node = path.length ? `WHERE ${within('path', '$1')}` : '';
      const { rows } = await largeReads.query(
        `SELECT coalesce(sum(CASE WHEN path = $1 THEN 0
                                  ELSE octet_length(substring(path FROM '[^/]*$')) END
                             + octet_length(value::text) + 4), 0)::bigint AS bytes
         FROM realtime_nodes ${node}`,
        [rowPath(path)],
      );
      return Number(rows[0].bytes);
    },

    /**
     * The children of the node at the path, each a `key` with the `value` of a leaf or, for an
     * object, none, in the order of `answerOrder`; a batch at a time, and no more than `most`.
     * The index is walked from child to child, a step each, without reading what lies below them.
     */
    childrenInOrder(path, most) {
      return batchesOf((client) => {
        const prefix = client.escapeLiteral(path.length ? `${rowPath(path)}/` : '');
        const end = path.length ? `(${client.escapeLiteral(rowPath(path))} || '0')` : null;
        const inNode = (column) =>
          `${column} >= ${prefix} COLLATE "C"` + (end ? ` AND ${column} < ${end} COLLATE "C"` : '');
        // The key of a row, and whether the row is the child itself: a leaf.
        const rest = `substr(step.path, char_length(${prefix}) + 1)`;
        // After a leaf comes the next row; after an object, the first row past all that it holds.
        const next = `CASE WHEN strpos(child.rest, '/') = 0 THEN child.path || chr(1)
                      ELSE ${prefix} || child.key || '0' END`;
        return `WITH RECURSIVE child(path, value, rest, key) AS (
            SELECT step.path, step.value, ${rest}, split_part(${rest}, '/', 1)
            FROM (SELECT path, value FROM realtime_nodes WHERE ${inNode('path')} AND path <> ''
                  ORDER BY path LIMIT 1) AS step
          UNION ALL
            SELECT step.path, step.value, ${rest}, split_part(${rest}, '/', 1)
            FROM child, LATERAL (
              SELECT path, value FROM realtime_nodes
              WHERE path >= (${next}) COLLATE "C" AND ${inNode('path')}
              ORDER BY path LIMIT 1) AS step)
          SELECT key, CASE WHEN strpos(rest, '/') = 0 THEN value END AS value
          FROM (SELECT * FROM child LIMIT ${Number(most)}) AS child
          ORDER BY ${answerOrder('ARRAY[key]')}`;
      });
    },

    /**
     * Runs `work(transaction)` with the locks that `locks` asks for: the whole tree (`isWhole`),
     * or the places of one player's write, each {path, isOwn}. The transaction reads nodes, learns
     * whether one is there, counts leaves, and writes. With a `holder`, what it leaves is the
     * player's, within the bounds of their holding (`asHolder`).
     *
     * A write of many places that other players write too is first worked out without their
     * locks, as the tree is: a refusal then takes no lock of them, and holds up nobody. Only a
     * write that the rules grant takes them, and does its work again under them.
     */
    async change({ isWhole = false, owner, places = [] }, work, holder) {
      await ready;
      const run = (client) =>
        holder
          ? asHolder(client, holder, () => work(transaction(client)))
          : work(transaction(client));
      const others = places.filter(({ isOwn }) => !isOwn);
      // The whole tree first, then the owner, then the places in one order for every
      // transaction, so that none waits for another that waits for it.
      const first = [[wholeTree, isWhole]];
      if (places.some(({ isOwn }) => isOwn)) first.push([`${ownerLock}${owner}`, true]);
      if (others.length > fewLocks) {
        // Rolled back whatever it gives: only a refusal counts.
        const isGranted = Symbol('granted');
        const tried = inTransaction(pool, async (client) => {
          await lockAll(client, first);
          await run(client);
          throw isGranted;
        });
        await tried.catch((error) => {
          if (error !== isGranted) throw error;
        });
      }
      return inTransaction(pool, async (client) => {
        const modes = lockModes(others.map(({ path }) => ({ path, exclusive: true })));
        const ordered = [...modes].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
        await lockAll(client, [
          ...first,
          ...ordered.map(([path, exclusive]) => [`${placeLock}${path}`, exclusive]),
        ]);
        return run(client);
      });
    },
  };

  function transaction(client) {
    return {
      read: async (path) => nodeOf(await rowsAt(client, path), path),
      /** The nodes at the paths, in one tree, read by one statement. */
      async readTree(paths) {
        const tree = new Tree();
        if (paths.length === 0) return tree;
        const { rows } = await client.query(
          `SELECT node.path, node.value FROM unnest($1::text[]) AS place(path)
           JOIN realtime_nodes AS node ON ${within('node.path', 'place.path')}`,
          [paths.map(rowPath)],
        );
        await mapInSlices(rows, (row) =>
          tree.set(row.path === '' ? [] : row.path.split('/'), row.value),
        );
        return tree;
      },
      /** Which of the paths have an object: something below them. */
      async presentOf(paths) {
        if (paths.length === 0) return [];
        const { rows } = await client.query(
          `SELECT turn FROM unnest($1::text[]) WITH ORDINALITY AS node(path, turn)
           WHERE EXISTS (SELECT 1 FROM realtime_nodes WHERE path >= node.path || '/' COLLATE "C"
                         AND path < node.path || '0' COLLATE "C")`,
          [paths.map(rowPath)],
        );
        return rows.map(({ turn }) => paths[Number(turn) - 1]);
      },
      /** For each path, how many of its children are the leaf `value`, by the path's row path. */
      async countChildrenOf(paths, value) {
        const { rows } = await client.query(
          `SELECT node.path, (SELECT count(*)::integer FROM realtime_nodes
             WHERE path > node.path || '/' COLLATE "C" AND path < node.path || '0' COLLATE "C"
               AND strpos(substr(path, char_length(node.path) + 2), '/') = 0 AND value = $2)
           FROM unnest($1::text[]) AS node(path)`,
          [paths.map(rowPath), JSON.stringify(value)],
        );
        return new Map(rows.map((row) => [row.path, row.count]));
      },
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
        const { nodes, above, leaves } = await planned(updates);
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
            [await jsonOfLeaves(leaves)],
          );
        }
      },
    };
  }
}

/** How many rows a reader takes at a time: a few milliseconds of work. */
const batchRows = 2000;

/**
 * The order of the keys of an answer's objects, as the answers have always listed them: keys
 * that read as indices of a list (whole numbers from 0 to 2^32 − 2, without a leading zero)
 * first, by their value; then the rest, shorter keys first, then by their bytes. `keys` is a
 * text[] of the keys of a row from its node down; a row sorts by each of them in turn.
 */
const answerOrder = (keys) => `(
  SELECT string_agg(
    CASE WHEN part !~ '^(0|[1-9][0-9]{0,9})$' THEN '1'
         WHEN char_length(part) < 10 OR part::bigint < 4294967295 THEN '0' ELSE '1' END
      || lpad(octet_length(part)::text, 4, '0') || part,
    chr(1) ORDER BY turn)
  FROM unnest(${keys}) WITH ORDINALITY AS parts(part, turn)) COLLATE "C"`;

/** Up to how many nodes a write clears each by a statement of its own. */
const fewNodes = 8;

/** The lock that the operator's writes take alone, and every player's write shares. */
const wholeTree = 'tree';
/** The prefix of the lock that stands for all of one player's own places. */
const ownerLock = 'owner ';
/** The prefix of the lock of a place that several players write. */
const placeLock = 'place ';

/** Up to how many places that other players write a write locks before working anything out. */
const fewLocks = 8;

/** The most locks of places that a transaction takes, well within the cluster's lock table. */
const mostLocks = 64;

/** Takes the locks, each a name and whether it is exclusive, in their order, by one statement. */
function lockAll(client, locks) {
  return client.query(
    `SELECT CASE WHEN exclusive THEN pg_advisory_xact_lock(hashtextextended(name, 0))
                 ELSE pg_advisory_xact_lock_shared(hashtextextended(name, 0)) END
     FROM unnest($1::text[], $2::boolean[]) WITH ORDINALITY AS lock(name, exclusive, turn)
     ORDER BY turn`,
    [locks.map(([name]) => name), locks.map(([, exclusive]) => exclusive)],
  );
}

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
    const deepest = paths.reduce((most, { path }) => Math.max(most, path.length), 0);
    paths = paths.map(({ path, exclusive }) => ({
      path: path.length === deepest ? path.slice(0, -1) : path,
      exclusive: exclusive || path.length === deepest,
    }));
  }
}

/**
 * What the updates clear (each path with what lies below it, and every leaf above it, which an
 * object replaces) and the leaves that they leave: a later update replaces what an earlier one
 * left at, below or above its path.
 */
async function planned(updates) {
  const nodes = new Set();
  const above = new Set();
  const left = new Tree();
  await mapInSlices(updates, ([path, value]) => {
    nodes.add(rowPath(path));
    path.forEach((_, depth) => above.add(rowPath(path.slice(0, depth))));
    left.set(path, value);
  });
  const leaves = new Map();
  const slices = new Slices();
  // Depth first, each node with its path, as many as it takes.
  const pending = left.value === null ? [] : [[left.value, '']];
  while (pending.length) {
    const [node, at] = pending.pop();
    if (!isObject(node)) leaves.set(at, node);
    else for (const key in node) pending.push([node[key], at === '' ? key : `${at}/${key}`]);
    const pause = slices.step();
    if (pause) await pause;
  }
  return { nodes: [...nodes], above: [...above], leaves };
}

/** The leaves as one JSON object of paths and values, written in slices. */
async function jsonOfLeaves(leaves) {
  const members = await mapInSlices([...leaves], ([path, value]) =>
    `${JSON.stringify(path)}:${JSON.stringify(value)}`,
  );
  return `{${members.join(',')}}`;
}

/**
 * A tree that changes in place, without a copy of all that it holds for each change: `set` puts
 * a value at a path, replacing what was there and any leaf above it, and prunes the objects that
 * it leaves empty. A value that it is given is copied only where a later change goes into it,
 * and so is the tree that `changed` starts from.
 *
 * Whether an object is empty costs as much as it holds, so a removal only notes the objects above
 * it, and they are pruned, each once, when the tree is read next: many removals from one large
 * object cost in proportion to their number, not to it.
 */
export class Tree {
  #value = null;
  #own = new WeakSet();
  /** The objects that removals may have left empty, each with where it hangs and how deep. */
  #mayBeEmpty = new Map();

  get value() {
    this.#prune();
    return this.#value;
  }

  set value(value) {
    this.#mayBeEmpty.clear();
    this.#value = value;
  }

  /** A tree that starts as this one is, and changes on its own. */
  changed() {
    const copy = new Tree();
    copy.value = this.value;
    return copy;
  }

  #owned(node) {
    if (isObject(node) && this.#own.has(node)) return node;
    // Objects without a prototype, which take any key as their own.
    const copy = Object.create(null);
    if (isObject(node)) for (const key in node) copy[key] = node[key];
    this.#own.add(copy);
    return copy;
  }

  set(path, value) {
    const empty = value === null || value === undefined;
    if (path.length === 0) {
      this.value = empty ? null : value;
      return;
    }
    if (empty && !isObject(this.#value)) return;
    const parents = [(this.#value = this.#owned(this.#value))];
    for (const key of path.slice(0, -1)) {
      const parent = parents.at(-1);
      if (empty && !isObject(parent[key])) return;
      parents.push((parent[key] = this.#owned(parent[key])));
    }
    if (!empty) {
      parents.at(-1)[path.at(-1)] = value;
      return;
    }
    delete parents.at(-1)[path.at(-1)];
    for (const [depth, node] of parents.entries()) {
      if (this.#mayBeEmpty.has(node)) continue;
      this.#mayBeEmpty.set(node, { depth, parent: parents[depth - 1], key: path[depth - 1] });
    }
  }

  /** Removes the objects that removals left empty, the deepest first. */
  #prune() {
    if (this.#mayBeEmpty.size === 0) return;
    const deepestFirst = [...this.#mayBeEmpty].sort(([, a], [, b]) => b.depth - a.depth);
    this.#mayBeEmpty.clear();
    for (const [node, { parent, key }] of deepestFirst) {
      if (!isEmpty(node)) continue;
      if (parent === undefined) {
        if (this.#value === node) this.#value = null;
      } else if (parent[key] === node) {
        delete parent[key];
      }
    }
  }
}

function isEmpty(node) {
  for (const key in node) if (Object.hasOwn(node, key)) return false;
  return true;
}
