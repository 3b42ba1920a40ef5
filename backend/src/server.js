// One HTTP server on loopback: the Parse server, and small routes for every other service.

import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import express from 'express';
import { rateLimit } from 'express-rate-limit';

import { accountsLimit } from './accountsLimit.js';
import { inOneForm, refuseNoAddress } from './addresses.js';
import { boundBodies, MeasuredRequest } from './bodies.js';
import { Clock } from './Clock.js';
import { answerFailure, containing } from './containment.js';
import { Provider } from './Provider.js';
import { authAdapters, defineAccounts } from './cloud/accounts.js';
import { Challenges } from './cloud/Challenges.js';
import { defineRecords } from './cloud/records.js';
import { defineReleases } from './cloud/releases.js';
import { defineSharedSongs } from './cloud/sharedSongs.js';
import { defineTranslations } from './cloud/translations.js';
import { bodyEncodings, doorPrefix, identityEncodings, parseDoor } from './door/door.js';
import { limitParseSignUps, refusedParseRoutes, startParseServer } from './parseServer.js';
import { clockRoutes } from './routes/clock.js';
import { configRoutes, soundFontPath } from './routes/config.js';
import { countryRoutes } from './routes/country.js';
import { databaseBodyBound, databaseRoutes } from './routes/database.js';
import { facebookRoutes } from './routes/facebook.js';
import { googlePhotoOf, googleRoutes } from './routes/google.js';
import { idTokenVerifier } from './routes/idTokens.js';
import { identityRoutes } from './routes/identity.js';
import { bearerOf, isKey } from './routes/requireKey.js';
import { largestBody, storageRoutes } from './routes/storage.js';
import { publishSongs } from './songs.js';
import { connect } from './sql.js';
import {
  answerParseUnavailable,
  answerUnavailable,
  databaseWatch,
  isUnavailable,
} from './unavailable.js';

const kibibytes = 1024;
const mebibytes = 1024 * kibibytes;
/** Parse's bodies nest as deep as a value of the realtime database may; the app's nest far less. */
const deepestParseBody = 32;

/**
 * What the body of a request may hold, by its route, as each route's parser reads it: Parse's, a
 * file of storage, a value of the realtime database, or the small forms of the other routes.
 */
function bodyBoundOf({ url, isNoAddress }, keys) {
  const [route, query] = url.split('?');
  const service = isNoAddress ? undefined : route.split('/')[1];
  if (service === 'parse') return { bytes: mebibytes, depth: deepestParseBody };
  if (service === 'storage') return { bytes: largestBody(route.slice('/storage'.length)) };
  if (service === 'database') return databaseBodyBound(query, keys.databaseSecret);
  return { bytes: 100 * kibibytes };
}

/**
 * A client's address is the one that it connected from for as long as its requests are handled:
 * the socket forgets it once the client hangs up, and the limits of each address count by it.
 */
function keepAddress(socket) {
  Object.defineProperty(socket, 'remoteAddress', { value: socket.remoteAddress });
}

const listenOn = (server, port) => once(server.listen(port, '127.0.0.1'), 'listening');

/** Takes the port of the last run when it is free, since stored photo addresses name it. */
async function listen(server, portFile) {
  const lastPort = fs.existsSync(portFile) ? Number(fs.readFileSync(portFile, 'utf8')) : 0;
  await listenOn(server, lastPort).catch(() => listenOn(server, 0));
  fs.writeFileSync(portFile, String(server.address().port));
  return server.address().port;
}

/**
 * Limits the requests of each address to the routes besides Parse's. The operator's, which bear
 * the master key, go unlimited, as they do on the Parse routes.
 */
function requestLimit(limits, masterKey) {
  const bearsMasterKey = (request) =>
    isKey(request.get('X-Parse-Master-Key'), masterKey) || isKey(bearerOf(request), masterKey);
  return rateLimit({
    windowMs: 60 * 1000,
    limit: limits.requestsPerMinute,
    skip: bearsMasterKey,
    standardHeaders: 'draft-7',
    legacyHeaders: false,
    message: { error: 'too many requests: try again later' },
  });
}

/**
 * Limits the requests of each address to the Parse routes, the master key's aside: a batch counts
 * as itself and each of its requests, as it would sent one by one. A door's refusal counts too.
 */
function parseRequestLimit(limits, masterKey) {
  const limiter = rateLimit({
    windowMs: 60 * 1000,
    limit: limits.parseRequestsPerMinute,
    skip: (request) => isKey(request.get('X-Parse-Master-Key'), masterKey),
    standardHeaders: 'draft-7',
    legacyHeaders: false,
    // Parse's error of a request over a limit.
    handler: (request, response) =>
      response.status(429).json({ code: 155, error: 'Too many requests: try again later.' }),
  });
  const batched = (request, response, next) => {
    const requests = request.body?.requests;
    const isBatch = request.method === 'POST' && /^\/parse\/batch\/?$/i.test(request.originalUrl);
    let left = isBatch && Array.isArray(requests) ? requests.length : 0;
    const countNext = (error) => {
      if (error || left-- === 0) return next(error);
      limiter(request, response, countNext);
    };
    countNext();
  };
  return { single: limiter, batched };
}

/** CONNECT asks for a tunnel, which no route of the server is: it is answered, not dropped. */
function refuseTunnels(request, socket) {
  const body = JSON.stringify({ error: `${doorPrefix}no route of this server is a tunnel` });
  socket.end(
    'HTTP/1.1 400 Bad Request\r\nContent-Type: application/json; charset=utf-8\r\n' +
      `Content-Length: ${Buffer.byteLength(body)}\r\nConnection: close\r\n\r\n${body}`,
  );
}

/**
 * Starts the server with the `keys` of the run. Its date is `dateOffset` ms from the machine's.
 * `isRestart` says that it starts again, on the run's port; `onDateSet` hears each setting of the
 * server's date.
 */
export async function startServer({
  data,
  resources,
  country,
  dateOffset = 0,
  database,
  limits,
  keys,
  isRestart = false,
  onDateSet = () => {},
}) {
  const app = express();
  app.use(refuseNoAddress, bodyEncodings);
  const server = http.createServer(
    { IncomingMessage: MeasuredRequest },
    containing(
      inOneForm(boundBodies(app, (request) => bodyBoundOf(request, keys), limits.bodySeconds)),
    ),
  );
  server.on('connection', keepAddress);
  server.on('connect', refuseTunnels);
  const portFile = path.join(data, 'port');
  // Clients know the port of a server that starts again, so it listens there once it is whole.
  const port = isRestart
    ? Number(fs.readFileSync(portFile, 'utf8'))
    : await listen(server, portFile);
  const origin = `http://127.0.0.1:${port}`;
  const storage = path.join(data, 'storage');
  const clock = new Clock(Date.now() + dateOffset, onDateSet);
  const google = new Provider('Google', 21);
  const facebook = new Provider('Facebook', 16);
  const challenges = new Challenges(clock, publishSongs(resources, storage));

  const cloud = () => {
    defineAccounts(country);
    defineRecords();
    defineReleases(origin + soundFontPath);
    defineSharedSongs();
    defineTranslations(resources, storage, origin);
    challenges.define();
  };
  const auth = authAdapters({ google, facebook });
  const parse = await startParseServer({ origin, keys, database, cloud, auth });

  const turnTheDay = (request, response, next) => challenges.turnIfDue().then(() => next(), next);
  const newAccounts = accountsLimit(clock, limits.accountsPerHour);
  // Only what the app sends reaches the Parse routes.
  const parseLimit = parseRequestLimit(limits, keys.masterKey);
  const door = parseDoor({ masterKey: keys.masterKey });
  app.use('/parse', parseLimit.single, door, parseLimit.batched);
  app.post(['/parse/users', '/parse/classes/_User'], limitParseSignUps(newAccounts));
  app.use('/parse', answerParseUnavailable, refusedParseRoutes(), turnTheDay, parse.app);
  // The Parse routes have a limit of their own; every route after them has this one.
  app.use(requestLimit(limits, keys.masterKey));
  app.use('/storage', storageRoutes(storage, { masterKey: keys.masterKey, clock, limits }));
  app.use('/google', googleRoutes(google, origin, keys.googleClientSecret));
  app.use('/facebook', facebookRoutes(facebook));
  // The accounts (the identity service and the check of a player's id token), the database's
  // writes and small reads, and its large reads each have connections of their own.
  const pools = {
    accounts: connect(database, 4),
    database: connect(database, 6),
    largeReads: connect(database, 3),
  };
  const realtime = databaseRoutes(pools, {
    secret: keys.databaseSecret,
    idTokens: idTokenVerifier(pools.accounts, () => clock.now()),
    clock,
    limits,
  });
  // The port, and so the address, may differ from the last run's.
  await realtime.put(['DownloadLink', 'Soundfont'], origin + soundFontPath);
  app.use('/database', realtime.router);
  const providers = {
    'google.com': { accessTokens: google.accessTokens, photoOf: googlePhotoOf(origin) },
    'facebook.com': { accessTokens: facebook.accessTokens },
  };
  const { identity, tokens } = identityRoutes(pools.accounts, {
    apiKey: keys.identityKey,
    masterKey: keys.masterKey,
    providers,
    clock,
    newAccounts,
  });
  app.use('/identity', identityEncodings, identity);
  app.use('/token', identityEncodings, tokens);
  app.use(configRoutes(), countryRoutes(country), clockRoutes(clock, keys.masterKey));
  // An address that no route has is answered at once: the framework's own answer would wait for
  // the whole body first, and by then a body past its bound has had its answer.
  app.use((request, response) => response.status(404).json({ error: 'Not found' }));
  app.use((error, request, response, next) => {
    // A route that has answered may still hand on its error, as Parse's do with their refusals,
    // and so may the routes that a request whose body was refused went on to.
    if (response.headersSent) return answerFailure(request, response);
    const isStatus = Number.isInteger(error?.status) && error.status >= 400 && error.status < 600;
    const status = isStatus ? error.status : 500;
    databaseWatch.failed(error);
    // While the database is away, the backend starts it again: the client asks again soon.
    if (status >= 500 && isUnavailable(error)) return answerUnavailable(request, response);
    if (status >= 500) console.error(`backend: ${request.path}: ${error?.stack ?? error}`);
    response.sendStatus(status);
  });
  if (isRestart) await listenOn(server, port);

  return {
    origin,
    async stop() {
      server.close();
      server.closeAllConnections();
      await Promise.all([parse.stop(), ...Object.values(pools).map((pool) => pool.end())]);
    },
  };
}
