// Whatever the handling of one request throws, however late, is that request's failure alone: it
// hears 500, its connection closes, the error is logged, and every other request goes on.

import { AsyncLocalStorage, AsyncResource } from 'node:async_hooks';

const handling = new AsyncLocalStorage();

/** The request's path, without the query, which may carry a token. */
const pathOf = (request) => (request.originalUrl ?? request.url)?.split('?')[0];

/**
 * Wraps the server's handler so that every request is handled in a context of its own, which its
 * callbacks, timers and promises keep, and so do the listeners of its own events and its answer's.
 */
export function containing(handler) {
  return (request, response) =>
    handling.run({ request, response }, () => {
      for (const emitter of [request, response])
        emitter.emit = AsyncResource.bind(emitter.emit.bind(emitter));
      handler(request, response);
    });
}

/** Answers a request whose handling failed: 500 if it has heard nothing, and no more after it. */
export function answerFailure(request, response) {
  if (response.writableEnded) return;
  if (response.headersSent) return request.socket?.destroy();
  const body = JSON.stringify({ error: 'the server failed to handle this request' });
  response.writeHead(500, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(body),
    Connection: 'close',
  });
  response.end(body);
}

/**
 * The last resort, for what no handler caught: the failure of a request is answered, and the
 * error logged. An error outside of any request leaves the server in a state that nobody knows,
 * so the process ends, and the backend starts it again.
 */
export function containFailures() {
  const contain = (error) => {
    const { request, response } = handling.getStore() ?? {};
    if (!response) {
      console.error(`backend: the server fails outside of any request: ${error?.stack ?? error}`);
      process.exit(70);
    }
    console.error(`backend: ${request.method} ${pathOf(request)}: ${error?.stack ?? error}`);
    try {
      answerFailure(request, response);
    } catch {
      request.socket?.destroy();
    }
  };
  process.on('uncaughtException', contain);
  process.on('unhandledRejection', contain);
}
