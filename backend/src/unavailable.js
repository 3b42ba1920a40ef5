// What the server answers while its database is away: the backend starts the cluster again, and
// meanwhile each request that needs it hears 503 with a `Retry-After`, in its service's form.

/** How long a client waits before it asks again, in seconds: about what a start takes. */
export const retryAfter = 2;

/** PostgreSQL's classes of a lost or refused connection; 08P01 is the form of a message. */
const isLostState = (code) => /^(08(?!P01)|57P0[123])/.test(code);
const lostMessages = /Connection terminated|not queryable|terminating connection/i;

/** Whether an error tells that the database cannot be reached or has let its connection go. */
export function isConnectionLost(error) {
  if (error === null || typeof error !== 'object') return false;
  const code = String(error.code);
  if (error.syscall === 'connect' && ['ECONNREFUSED', 'ENOENT'].includes(code)) return true;
  return isLostState(code) || lostMessages.test(String(error.message));
}

let lostBecause;

/**
 * Hears each failure of a database call and each connection made, so that the server knows when
 * the database is away: from a lost connection until a new one is made.
 */
export const databaseWatch = {
  failed(error) {
    if (lostBecause !== undefined || !isConnectionLost(error)) return;
    lostBecause = error.message;
    console.error(`backend: the database is away (${lostBecause}); its requests answer 503`);
  },
  reached() {
    if (lostBecause === undefined) return;
    lostBecause = undefined;
    console.error('backend: the database answers again');
  },
};

/** Whether a failure of a request is the database's being away, rather than the server's. */
export const isUnavailable = (error) => isConnectionLost(error) || lostBecause !== undefined;

/**
 * Parse answers its own failures, as 500 with its error 1; while the database is away, such an
 * answer is a 503 in Parse's form.
 */
export function answerParseUnavailable(request, response, next) {
  const json = response.json.bind(response);
  response.json = (body) => {
    if (response.statusCode < 500 || !isUnavailable()) return json(body);
    response.set('Retry-After', String(retryAfter)).status(503);
    return json(bodies.parse);
  };
  next();
}

/** Each service's form of the answer, by the first name of its path; Parse's code is its own. */
const bodies = {
  parse: { code: 100, error: 'The database is starting again: try again shortly.' },
  identity: { error: { code: 503, message: 'UNAVAILABLE' } },
  token: { error: { code: 503, message: 'UNAVAILABLE' } },
};
const otherBody = { error: 'the database is starting again: try again shortly' };

/** The body of a 503 for the service that the path names. */
export function unavailableBody(path) {
  const service = String(path).split('/')[1];
  return Object.hasOwn(bodies, service) ? bodies[service] : otherBody;
}

/** Answers 503 with `Retry-After`, unless an answer has begun. */
export function answerUnavailable(request, response) {
  if (response.headersSent) return request.socket?.destroy();
  response.set('Retry-After', String(retryAfter)).status(503);
  response.json(unavailableBody(request.originalUrl ?? request.url));
}
