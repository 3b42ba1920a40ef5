// What each player holds in the realtime database, in all and under each branch of the root. A
// row is its writer's: the player whose write left it, or nobody's when the operator's did. A row
// holds the bytes of its path and its value.
//
// A transaction names its player in the setting `realtime.owner`, which the rows that it leaves
// take as their `owner`. The rows' triggers write each statement's change of a player's holding
// as lines of `realtime_holding_changes`, which wait for nobody: a write that removes another
// player's rows (a top hit's `lastTime`, a play of a day ago) changes their holding without
// waiting for their writes. A player's write takes the lock of the player's holding and, at its
// end, settles their lines into `realtime_holdings`, and so waits only for that player's other
// writes, never in a ring with another player's.

import { Refusal } from './databaseTree.js';

const holdingsSchema = `
  ALTER TABLE realtime_nodes ADD COLUMN IF NOT EXISTS owner text
    DEFAULT nullif(current_setting('realtime.owner', true), '');
  CREATE TABLE IF NOT EXISTS realtime_holdings (
    owner text, branch text, bytes bigint NOT NULL, PRIMARY KEY (owner, branch));
  CREATE TABLE IF NOT EXISTS realtime_holding_changes (
    owner text NOT NULL, branch text NOT NULL, bytes bigint NOT NULL);
  CREATE INDEX IF NOT EXISTS realtime_holding_changes_owner ON realtime_holding_changes (owner);
  CREATE OR REPLACE FUNCTION realtime_holding_change() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      INSERT INTO realtime_holding_changes
        SELECT owner, split_part(path, '/', 1), sum(octet_length(path) + octet_length(value::text))
        FROM added WHERE owner IS NOT NULL GROUP BY 1, 2;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
      INSERT INTO realtime_holding_changes
        SELECT owner, split_part(path, '/', 1), -sum(octet_length(path) + octet_length(value::text))
        FROM removed WHERE owner IS NOT NULL GROUP BY 1, 2;
    END IF;
    RETURN NULL;
  END $$;
  CREATE OR REPLACE TRIGGER realtime_nodes_added AFTER INSERT ON realtime_nodes
    REFERENCING NEW TABLE AS added
    FOR EACH STATEMENT EXECUTE FUNCTION realtime_holding_change();
  CREATE OR REPLACE TRIGGER realtime_nodes_removed AFTER DELETE ON realtime_nodes
    REFERENCING OLD TABLE AS removed
    FOR EACH STATEMENT EXECUTE FUNCTION realtime_holding_change();
  CREATE OR REPLACE TRIGGER realtime_nodes_changed AFTER UPDATE ON realtime_nodes
    REFERENCING OLD TABLE AS removed NEW TABLE AS added
    FOR EACH STATEMENT EXECUTE FUNCTION realtime_holding_change();`;

/**
 * Whose the rows of a data folder from before owners are: those of the places that are a
 * player's alone, their own node, records, challenge runs and like marks. Who wrote any other row
 * is not known.
 */
const attribution = `
  UPDATE realtime_nodes SET owner = coalesce(
      substring(path FROM '^(?:Users|_users)/([^/]+)'),
      substring(path FROM '^(?:Records|DailyChallengeResult)/[^/]+/([^/]+)'),
      substring(path FROM '^ShareSong/[^/]+/userLike/([^/]+)$'))
  WHERE path ~ '^(Users|_users|Records|DailyChallengeResult|ShareSong)/'`;

/**
 * Makes the tables of the holdings, and gives `attributeOlderRows()`, which gives the rows that a
 * data folder of before holds, the carried-over tree among them, their owners.
 */
export async function prepareHoldings(client) {
  const { rows } = await client.query(
    `SELECT count(*) > 0 AS "hasOwners" FROM information_schema.columns
     WHERE table_name = 'realtime_nodes' AND column_name = 'owner'`,
  );
  const { hasOwners } = rows[0];
  await client.query(holdingsSchema);
  return { attributeOlderRows: async () => hasOwners || client.query(attribution) };
}

/**
 * Settles the player's lines: what they hold under each branch, and how much of that the lines of
 * this transaction (its `xmin`) added.
 */
const settling = `
  WITH lines AS (
    DELETE FROM realtime_holding_changes WHERE owner = $1
    RETURNING branch, bytes, xmin = pg_current_xact_id()::xid AS "isOwn"),
  changes AS (
    SELECT branch, sum(bytes) AS bytes, coalesce(sum(bytes) FILTER (WHERE "isOwn"), 0) AS added
    FROM lines GROUP BY branch),
  settled AS (
    INSERT INTO realtime_holdings AS held (owner, branch, bytes)
    SELECT $1, branch, bytes FROM changes
    ON CONFLICT (owner, branch) DO UPDATE SET bytes = held.bytes + excluded.bytes
    RETURNING branch, bytes)
  SELECT branch, settled.bytes, changes.added FROM settled JOIN changes USING (branch)
  UNION ALL
  SELECT branch, bytes, 0 FROM realtime_holdings
  WHERE owner = $1 AND branch NOT IN (SELECT branch FROM settled)`;

/**
 * Names the player whose rows the transaction leaves, and takes the lock of their holding before
 * any of its lines: a write that took lines first and then waited for the holding could wait in a
 * ring with the writer that holds it, who comes for the same lines. The lock's keys are of a space
 * of their own, apart from the paths' locks.
 */
const holding = `
  SELECT set_config('realtime.owner', $1, true), pg_advisory_xact_lock(1, hashtext($1))`;

/**
 * Runs `work()` in the transaction of `client` as the player `owner`'s, whose rows it leaves are
 * theirs, and gives what it gives. Refuses it when it adds to what the player holds and leaves
 * them holding more than `most` bytes in all, or than `mostUnder[branch]` under a branch.
 */
export async function asHolder(client, { owner, most, mostUnder }, work) {
  await client.query(holding, [owner]);
  const result = await work();
  const { rows } = await client.query(settling, [owner]);
  const branches = rows.map(({ branch, bytes, added }) => ({
    branch,
    bytes: Number(bytes),
    added: Number(added),
  }));
  const total = (key) => branches.reduce((sum, branch) => sum + branch[key], 0);
  const refuse = (bound, where) => {
    throw new Refusal(413, `Invalid data; a player holds at most ${bound} bytes${where}.`);
  };
  if (total('bytes') > most && total('added') > 0) refuse(most, ' in the database');
  for (const { branch, bytes, added } of branches) {
    const bound = Object.hasOwn(mostUnder, branch) ? mostUnder[branch] : Infinity;
    if (bytes > bound && added > 0) refuse(bound, ` under ${branch}`);
  }
  return result;
}
