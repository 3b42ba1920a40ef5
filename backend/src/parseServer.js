import { createRequire } from 'node:module';

import { schema } from './cloud/schema.js';

// The server's own log quotes request bodies, and those carry sign-in tokens, so it has none. It
// opens its log as it loads, before any option is read.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const require = createRequire(import.meta.url);
const { ParseServer } = require('parse-server');
const adapters = 'parse-server/lib/Adapters';
const { FilesAdapter } = require(`${adapters}/Files/FilesAdapter`);
const { PostgresStorageAdapter } = require(`${adapters}/Storage/Postgres/PostgresStorageAdapter`);
require('parse-server/lib/logger').setLogger({ warn() {}, error: console.error });
refuseSessionsFromClients();

/**
 * A session comes only from signing in. The server makes one that a client asks for, through the
 * sessions' routes, a batch or an "upgrade", before it looks at the class permissions; so those
 * requests are refused first. Signing in makes its session with the server's own rights.
 */
function refuseSessionsFromClients() {
  const Parse = require('parse/node');
  const RestWrite = require('parse-server/lib/RestWrite');
  const { SessionsRouter } = require('parse-server/lib/Routers/SessionsRouter');
  const refusal = () =>
    new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'Sessions come only from signing in.');
  const handleSession = RestWrite.prototype.handleSession;
  RestWrite.prototype.handleSession = function () {
    if (this.className === '_Session' && !this.auth.isMaster && !this.auth.isMaintenance) {
      throw refusal();
    }
    return handleSession.call(this);
  };
  SessionsRouter.prototype.handleUpdateToRevocableSession = async () => {
    throw refusal();
  };
}

/**
 * Starts the Parse server on the database. `cloud` defines the cloud functions; `auth` holds the
 * adapters of the sign-in providers.
 */
export async function startParseServer({ origin, keys, database, cloud, auth, limits }) {
  const databaseAdapter = new PostgresStorageAdapter({
    uri: database.uri,
    databaseOptions: { host: database.socketFolder },
  });
  const server = new ParseServer({
    appId: keys.applicationId,
    restAPIKey: keys.restKey,
    masterKey: keys.masterKey,
    maintenanceKey: keys.maintenanceKey,
    serverURL: `${origin}/parse`,
    databaseAdapter,
    // The app keeps no files in Parse: they go to the storage route.
    filesAdapter: new FilesAdapter(),
    schema,
    cloud,
    // A player is a Google or Facebook account, signed in through `authData`.
    auth,
    enableAnonymousUsers: false,
    allowClientClassCreation: false,
    // What the app stores is small: a bigger request is an attack on the database.
    maxUploadSize: '1mb',
    // Each address may send so many requests a minute, the master key's aside.
    rateLimit: [
      {
        requestPath: '/*path',
        requestTimeWindow: 60 * 1000,
        requestCount: limits.parseRequestsPerMinute,
        // Every client comes from loopback, which the limit would otherwise take for cloud code.
        includeInternalRequests: true,
        errorResponseMessage: 'Too many requests: try again later.',
      },
    ],
    loggerAdapter: { log() {} },
  });
  await server.start();
  return { app: server.app, stop: () => databaseAdapter.handleShutdown() };
}
