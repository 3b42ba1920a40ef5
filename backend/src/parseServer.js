import { createRequire } from 'node:module';

import { addressInOneForm } from './addresses.js';
import { schema } from './cloud/schema.js';
import { isQuery, isReadable, operationsFit } from './parseValues.js';
import { databaseWatch } from './unavailable.js';

// The server's own log quotes request bodies, and those carry sign-in tokens, so it has none. It
// opens its log as it loads, before any option is read.
process.env.PARSE_SERVER_LOGS_FOLDER = 'null';
const require = createRequire(import.meta.url);
const Parse = require('parse/node');
const express = require('express');
const { ParseServer } = require('parse-server');
const adapters = 'parse-server/lib/Adapters';
const { FilesAdapter } = require(`${adapters}/Files/FilesAdapter`);
const { PostgresStorageAdapter } = require(`${adapters}/Storage/Postgres/PostgresStorageAdapter`);
require('parse-server/lib/logger').setLogger({ warn() {}, error: console.error });
const RestWrite = require('parse-server/lib/RestWrite');
const { _UnsafeRestQuery: RestQuery } = require('parse-server/lib/RestQuery');
refuseSessionsFromClients();
refuseSessionsOfDeletedUsers();
refuseRequestsThatDoNotFit();
refuseValuesOfNoForm();

/**
 * A session comes only from signing in. The server makes one that a client asks for, through the
 * sessions' routes, a batch or an "upgrade", before it looks at the class permissions; so those
 * requests are refused first. Signing in makes its session with the server's own rights.
 */
function refuseSessionsFromClients() {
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
 * A user that the operator deletes takes their sessions along; a session whose user is gone all the
 * same is refused wherever a session is taken, as one that was never made (error 209). Such a
 * session comes from a sign-in that found the user just before the deletion and made the session
 * just after it: that sign-in fails, and leaves no session behind. A session made before the
 * deletion is there when the deletion takes the user's sessions along.
 */
function refuseSessionsOfDeletedUsers() {
  const Auth = require('parse-server/lib/Auth');
  const authForSessionToken = Auth.getAuthForSessionToken;
  Auth.getAuthForSessionToken = async (options) => {
    const auth = await authForSessionToken(options);
    // The session's user is read along with it; a user who is gone leaves only their id.
    if (auth.user?.createdAt !== undefined) return auth;
    const cache = options.cacheController ?? options.config?.cacheController;
    await cache?.user.del(options.sessionToken);
    throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Invalid session token');
  };
  const createSessionToken = RestWrite.prototype.createSessionToken;
  RestWrite.prototype.createSessionToken = async function () {
    const made = await createSessionToken.call(this);
    const sessionToken = this.response?.response?.sessionToken;
    if (this.className !== '_User' || typeof sessionToken !== 'string') return made;
    const { database } = this.config;
    const users = await database.find('_User', { objectId: this.objectId() }, { limit: 1 });
    if (users.length > 0) return made;
    await database.destroy('_Session', { sessionToken }).catch(() => {});
    throw new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'That account has just been deleted.');
  };
}

/**
 * Answers a refusal in Parse's form, unless the request has its answer already: a body refused as
 * it arrived is answered at once, and its reader still tells of the body that never came.
 */
const parseRefusal = (response, status, code, message) =>
  response.headersSent || response.status(status).json({ code, error: message });

const readJson = express.json({ type: () => true, limit: '1mb' });
/** Reads a body before the server does, which then reads it no more, as the server would. */
const readParseBody = (request, response, next) =>
  readJson(request, response, (error) =>
    error
      ? parseRefusal(response, 400, Parse.Error.INVALID_JSON, 'That body is no JSON object.')
      : next(),
  );

/**
 * A request whose parts do not fit together, as an increment of a text or a query that is a
 * number, is the request's fault. The server finds it out as a type error when it builds the
 * objects that the triggers see, or as it runs a query.
 */
function refuseRequestsThatDoNotFit() {
  const asRefusal = (error) => {
    if (!(error instanceof TypeError)) return error;
    return new Parse.Error(Parse.Error.INCORRECT_TYPE, 'The parts of that request do not fit.');
  };
  const buildParseObjects = RestWrite.prototype.buildParseObjects;
  RestWrite.prototype.buildParseObjects = function () {
    let objects;
    try {
      objects = buildParseObjects.call(this);
    } catch (error) {
      throw asRefusal(error);
    }
    refuseValuesWithoutEncoding(objects.updatedObject);
    return objects;
  };
  const execute = RestQuery.prototype.execute;
  RestQuery.prototype.execute = function (...options) {
    return execute.apply(this, options).catch((error) => {
      throw asRefusal(error);
    });
  };
}

/**
 * The triggers, their log and the answer of a write encode the object that it makes, and a value
 * that has no encoding fails each of them, even where nothing waits for them: a date that is none,
 * or a file that was never stored. Such a value is refused as the object is built, wherever in it
 * it is.
 */
function refuseValuesWithoutEncoding(object) {
  try {
    object.toJSON();
    object._getSaveJSON();
  } catch {
    throw new Parse.Error(Parse.Error.INCORRECT_TYPE, 'That value cannot be stored.');
  }
}

/**
 * Values of a form that the server does not read, as a pointer with no class, an operation that
 * the field's type does not take or a query with a number for a list of queries, are refused
 * before the server reads them: in a cloud function's parameters, a write and a query, wherever
 * each comes from.
 */
function refuseValuesOfNoForm() {
  const { FunctionsRouter } = require('parse-server/lib/Routers/FunctionsRouter');
  const { defaultColumns } = require('parse-server/lib/Controllers/SchemaController');
  const declared = Object.fromEntries(
    schema.definitions.map(({ className, fields }) => [className, fields]),
  );
  const typeOf = (className) => (field) => {
    const columns = [declared[className], defaultColumns[className], defaultColumns._Default];
    const column = columns.find((fields) => fields && Object.hasOwn(fields, field));
    return column?.[field].type;
  };
  const noForm = () =>
    new Parse.Error(Parse.Error.INVALID_JSON, 'That value has no form that the server reads.');
  const handleCloudFunction = FunctionsRouter.handleCloudFunction;
  FunctionsRouter.handleCloudFunction = (request) => {
    if (!isReadable(request.body) || !isReadable(request.query)) throw noForm();
    return handleCloudFunction(request);
  };
  const write = RestWrite.prototype.execute;
  RestWrite.prototype.execute = function () {
    if (!isReadable(this.data)) return Promise.reject(noForm());
    if (!operationsFit(this.data, typeOf(this.className))) {
      const message = 'That operation is none that the server knows, or not one for that field.';
      return Promise.reject(new Parse.Error(Parse.Error.INCORRECT_TYPE, message));
    }
    return write.call(this);
  };
  const query = RestQuery.prototype.execute;
  RestQuery.prototype.execute = function (...options) {
    if (!isQuery(this.restWhere)) {
      const message = 'That query has no form that the server reads.';
      return Promise.reject(new Parse.Error(Parse.Error.INVALID_QUERY, message));
    }
    return query.apply(this, options);
  };
}

/**
 * A sign-in names its provider by a key of `authData`, and the server looks the key up among its
 * adapters as a property, so a name of an object's own, as "hasOwnProperty", would be taken for
 * one. Only the providers that have an adapter are read.
 */
function refuseUnknownProviders(auth) {
  const write = RestWrite.prototype.execute;
  RestWrite.prototype.execute = function () {
    const { authData } = this.data ?? {};
    const isKnown = (provider) => Object.hasOwn(auth, provider);
    if (authData !== null && typeof authData === 'object' && !Object.keys(authData).every(isKnown)) {
      const message = 'Sign in with Google or Facebook.';
      return Promise.reject(new Parse.Error(Parse.Error.UNSUPPORTED_SERVICE, message));
    }
    return write.call(this);
  };
}

/** What the database refuses for the kind of a value (22...) or the form of a message (08P01). */
const isRefusedValue = (error) => /^(22|08P01)/.test(String(error?.code));
const storageMethods = [
  'find',
  'count',
  'distinct',
  'aggregate',
  'createObject',
  'updateObjectsByQuery',
  'findOneAndUpdate',
  'upsertOneObject',
  'deleteObjectsByQuery',
];

/**
 * A value that PostgreSQL cannot take, as a text with a NUL, a number that is none or a pattern
 * that is no regular expression, is the request's fault too, wherever it comes from.
 */
function refuseValuesThatTheDatabaseCannotTake(adapter) {
  for (const method of storageMethods) {
    const original = adapter[method].bind(adapter);
    adapter[method] = async (...args) => {
      try {
        return await original(...args);
      } catch (error) {
        if (!isRefusedValue(error)) throw error;
        throw new Parse.Error(Parse.Error.INVALID_QUERY, 'The database cannot take that value.');
      }
    };
  }
}

/**
 * What the Parse server would offer and this backend does not, refused in Parse's form before the
 * server sees it: mail, since an account is a Google or Facebook one, and files, which storage
 * keeps. Parse's files would answer a name for a file that no adapter stores.
 */
export function refusedParseRoutes() {
  const noMail = (request, response) =>
    parseRefusal(response, 400, Parse.Error.OPERATION_FORBIDDEN, 'This server sends no mail.');
  const noFiles = (request, response) =>
    ['GET', 'HEAD'].includes(request.method)
      ? parseRefusal(response, 404, Parse.Error.OBJECT_NOT_FOUND, 'No such file.')
      : parseRefusal(response, 400, Parse.Error.FILE_SAVE_ERROR, 'Files are kept in storage.');
  // A batch would make accounts past the limit of sign-ups, and the app sends none. The server
  // routes a request of a batch as it would the address, so the guard reads it in its one form.
  const isSignUp = (request) => {
    const path = addressInOneForm(String(request?.path));
    const isPost = String(request?.method).toUpperCase() === 'POST';
    return isPost && (path === undefined || /users|_User/i.test(path));
  };
  const noBatchedSignUps = (request, response, next) =>
    [request.body?.requests].flat().some(isSignUp)
      ? parseRefusal(response, 400, Parse.Error.OPERATION_FORBIDDEN, 'Sign up on its own.')
      : next();
  // The server routes a batch's requests from its own address, which it takes to end in "/batch",
  // and reads each one's method as a text: in any other form, it would fail as if at fault itself.
  const isMethod = (method) => method === undefined || /^(GET|POST|PUT|DELETE)$/i.test(method);
  const batchOfItsForm = (request, response, next) => {
    if (!request.originalUrl.endsWith('/parse/batch')) {
      const message = 'A batch is sent to /parse/batch, without a query.';
      return parseRefusal(response, 400, Parse.Error.INVALID_JSON, message);
    }
    const requests = request.body?.requests;
    if (Array.isArray(requests) && !requests.every((inner) => isMethod(inner?.method))) {
      const message = 'A request of a batch has the method GET, POST, PUT or DELETE.';
      return parseRefusal(response, 400, Parse.Error.INVALID_JSON, message);
    }
    next();
  };
  return express
    .Router()
    .all(['/requestPasswordReset', '/verificationEmailRequest', '/apps/*rest'], noMail)
    .all(['/files', '/files/*rest'], noFiles)
    .post('/batch', readParseBody, batchOfItsForm, noBatchedSignUps);
}

/** Whether a sign-up names an account that is there already, which it then signs in. */
async function isKnownAccount({ authData }) {
  for (const provider of ['google', 'facebook']) {
    const id = authData?.[provider]?.id;
    if (typeof id !== 'string') continue;
    const users = new Parse.Query(Parse.User).equalTo(`authData.${provider}.id`, id);
    if (await users.first({ useMasterKey: true })) return true;
  }
  return false;
}

/**
 * New accounts of Parse's sign-up count against `newAccounts`, the limit that they share with the
 * identity service. A sign-up of a known account signs it in, and is not limited.
 */
export function limitParseSignUps(newAccounts) {
  const limit = async (request, response, next) => {
    if (await isKnownAccount(request.body ?? {})) return next();
    response.locals.madeAccount = () => response.statusCode === 201;
    response.locals.refuseTooManyAccounts = () =>
      parseRefusal(response, 429, Parse.Error.REQUEST_LIMIT_EXCEEDED, 'Too many new accounts.');
    newAccounts(request, response, next);
  };
  // A value that the look-up of the account cannot take, as an id with a NUL, is the request's
  // fault, as it is where the server itself looks an account up.
  const refusedOrFailed = (response, next) => (error) =>
    error instanceof Parse.Error
      ? parseRefusal(response, 400, error.code, error.message)
      : next(error);
  return [
    readParseBody,
    (request, response, next) =>
      limit(request, response, next).catch(refusedOrFailed(response, next)),
  ];
}

/**
 * Starts the Parse server on the database. `cloud` defines the cloud functions; `auth` holds the
 * adapters of the sign-in providers.
 */
export async function startParseServer({ origin, keys, database, cloud, auth }) {
  // The pool drops a connection that the database let go, and makes new ones as it is asked.
  const watch = { error: (error) => databaseWatch.failed(error), connect: databaseWatch.reached };
  const databaseAdapter = new PostgresStorageAdapter({
    uri: database.uri,
    databaseOptions: { host: database.socketFolder, initOptions: watch },
  });
  refuseValuesThatTheDatabaseCannotTake(databaseAdapter);
  refuseUnknownProviders(auth);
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
    loggerAdapter: { log() {} },
  });
  const lastResorts = process.listeners('uncaughtException');
  await server.start();
  const { app } = server;
  // The server's own last resort ends the process at any error; the backend's answers the request
  // whose handling failed, and lets the others go on.
  for (const listener of process.listeners('uncaughtException'))
    if (!lastResorts.includes(listener)) process.off('uncaughtException', listener);
  return { app, stop: () => databaseAdapter.handleShutdown() };
}
