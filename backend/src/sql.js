// The backend's own tables, beside those of the Parse server, in the same PostgreSQL cluster.

import { createRequire } from 'node:module';

import { databaseWatch } from './unavailable.js';

const require = createRequire(import.meta.url);
const pg = require('pg');

/**
 * A pool of at most `connections` connections to the cluster, which listens only on its socket
 * folder. Each kind of work has a pool of its own, so that no request waits for a connection
 * behind work of another kind.
 */
export function connect(database, connections = 10) {
  const pool = new pg.Pool({
    host: database.socketFolder,
    user: 'virelle',
    database: 'postgres',
    max: connections,
  });
  // A connection that the database lets go while it waits in the pool is dropped from it.
  pool.on('error', (error) => databaseWatch.failed(error));
  pool.on('connect', databaseWatch.reached);
  return pool;
}

/** Runs `work(client)` in one transaction, which is rolled back when it throws. */
export async function inTransaction(pool, work) {
  const client = await pool.connect();
  try {
    await client.query('BEGIN');
    const result = await work(client);
    await client.query('COMMIT');
    return result;
  } catch (error) {
    await client.query('ROLLBACK');
    throw error;
  } finally {
    client.release();
  }
}
