// What each player holds in the realtime database. A row is its writer's: the player whose write
// left it, or nobody's when the operator's did. A row holds the bytes of its path and its value.
//
// A transaction names its player in the setting `realtime.owner`, which the rows that it leaves
// take as their `owner`. The rows' triggers write each statement's change of a player's holding
// as a line of `realtime_holding_changes`, which waits for nobody: a write that removes another
// player's rows (a top hit's `lastTime`, a play of a day ago) changes their holding without
// waiting for their writes. A player's write takes the lock of the player's holding in
// `realtime_holdings` and settles their own lines into it at its start and its end, and so waits
// only for that player's other writes, never in a ring with another player's.

const holdingsSchema = `
  ALTER TABLE realtime_nodes ADD COLUMN IF NOT EXISTS owner text
    DEFAULT nullif(current_setting('realtime.owner', true), '');
  CREATE TABLE IF NOT EXISTS realtime_holdings (owner text PRIMARY KEY, bytes bigint NOT NULL);
  CREATE TABLE IF NOT EXISTS realtime_holding_changes (owner text NOT NULL, bytes bigint NOT NULL);
  CREATE INDEX IF NOT EXISTS realtime_holding_changes_owner ON realtime_holding_changes (owner);
  CREATE OR REPLACE FUNCTION realtime_holding_change() RETURNS trigger LANGUAGE plpgsql AS $$
  BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
      INSERT INTO realtime_holding_changes
        SELECT owner, sum(octet_length(path) + octet_length(value::text)) FROM added
        WHERE owner IS NOT NULL GROUP BY owner;
    END IF;
    IF TG_OP IN ('DELETE', 'UPDATE') THEN
      INSERT INTO realtime_holding_changes
        SELECT owner, -sum(octet_length(path) + octet_length(value::text)) FROM removed
        WHERE owner IS NOT NULL GROUP BY owner;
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

const settling = `
  WITH lines AS (DELETE FROM realtime_holding_changes WHERE owner = $1 RETURNING bytes)
  INSERT INTO realtime_holdings AS held (owner, bytes)
  SELECT $1, coalesce(sum(bytes), 0) FROM lines
  ON CONFLICT (owner) DO UPDATE SET bytes = held.bytes + excluded.bytes
  RETURNING bytes`;

/**
 * Takes the lock of the player's holding, before any of its lines: a write that took lines first
 * and then waited for the holding could wait in a ring with the writer that holds it, who comes
 * for the same lines to settle its own.
 */
const holding = `
  INSERT INTO realtime_holdings AS held (owner, bytes) VALUES ($1, 0)
  ON CONFLICT (owner) DO UPDATE SET bytes = held.bytes`;

/** Settles the lines of the player's holding, and gives how many bytes they hold. */
async function settle(client, owner) {
  const { rows } = await client.query(settling, [owner]);
  return Number(rows[0].bytes);
}

/**
 * Runs `work()` in the transaction of `client` as the player `owner`'s, whose rows it leaves are
 * theirs. Gives what it gives, and what they hold `before` and `after`.
 */
export async function asHolder(client, owner, work) {
  await client.query("SELECT set_config('realtime.owner', $1, true)", [owner]);
  await client.query(holding, [owner]);
  const before = await settle(client, owner);
  const result = await work();
  return { result, before, after: await settle(client, owner) };
}
