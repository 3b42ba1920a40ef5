// Request bodies are bounded as they arrive, before any route reads them: a parser that meets a
// body past its limit would otherwise read the rest of it, however long, before it answered.

import http from 'node:http';

const opening = new Set(['{'.charCodeAt(0), '['.charCodeAt(0)]);
const closing = new Set(['}'.charCodeAt(0), ']'.charCodeAt(0)]);
const quote = '"'.charCodeAt(0);
const backslash = '\\'.charCodeAt(0);

/** How deep a JSON text is nested, followed byte by byte. */
class JsonNesting {
  depth = 0;
  #isInText = false;
  #isEscaped = false;

  /** Follows the bytes, and gives the deepest nesting that they reach. */
  follow(bytes) {
    let deepest = this.depth;
    for (const byte of bytes) {
      if (this.#isInText) {
        if (this.#isEscaped) this.#isEscaped = false;
        else if (byte === backslash) this.#isEscaped = true;
        else if (byte === quote) this.#isInText = false;
      } else if (byte === quote) {
        this.#isInText = true;
      } else if (opening.has(byte)) {
        deepest = Math.max(deepest, ++this.depth);
      } else if (closing.has(byte)) {
        --this.depth;
      }
    }
    return deepest;
  }
}

/**
 * A request that measures its body as the connection delivers it. Once the body passes its bound,
 * nothing more of it is handed on and `onExcess` is told why; what still arrives is dropped, up to
 * as much again as the bound or the length that the request states, if that is more, which lets a
 * client that sends on read its answer. Past that, the connection is torn down.
 */
export class MeasuredRequest extends http.IncomingMessage {
  #bytes = Infinity;
  #nesting;
  #depth = Infinity;
  #received = 0;
  #onExcess = () => {};
  #dropped;

  constructor(socket) {
    super(socket);
    // The web framework gives each request a prototype of its own, so what is called once it has
    // stays on the request.
    this.push = (chunk) => this.#measure(chunk);
    this.dropTheRest = () => this.#dropTheRest();
  }

  /**
   * Bounds the body to `bytes`, and when `depth` is given, its JSON to that nesting. Says whether
   * the length that the request states is within the bound.
   */
  bound({ bytes, depth }, onExcess) {
    this.#bytes = bytes;
    if (depth !== undefined) {
      this.#depth = depth;
      this.#nesting = new JsonNesting();
    }
    this.#onExcess = onExcess;
    const isWithin = !(Number(this.headers['content-length']) > bytes);
    if (!isWithin) this.#dropTheRest();
    return isWithin;
  }

  /** From now on, what arrives of the body is dropped, within the bound above. */
  #dropTheRest() {
    this.#dropped ??= 0;
    // Still read, so that the server does not read and drop it without a bound.
    this.resume();
  }

  #measure(chunk) {
    if (this.#dropped !== undefined) return this.#drop(chunk);
    if (chunk !== null) {
      this.#received += chunk.length;
      if (this.#received > this.#bytes) return this.#stop(413);
      if (this.#nesting && this.#nesting.follow(chunk) > this.#depth) return this.#stop(400);
    }
    return super.push(chunk);
  }

  #stop(status) {
    this.#dropTheRest();
    this.#onExcess(status);
    return true;
  }

  #drop(chunk) {
    this.#dropped += chunk?.length ?? 0;
    const stated = Number(this.headers['content-length']);
    if (this.#dropped > Math.max(this.#bytes, Number.isSafeInteger(stated) ? stated : 0)) {
      this.socket?.destroy();
    }
    return true;
  }
}

const refusals = {
  400: 'the body is nested too deeply',
  408: 'the body did not arrive in time',
  413: 'the body is too large',
};

/**
 * How long a connection whose body has been refused stays open for receiving once its answer and
 * its end are sent. A client that is still sending its body then reads the answer, where a
 * connection torn down at once would lose it.
 */
const lingering = 2000;

/** Ends a connection at once, and tears it down when the client ends it too, or a moment later. */
function closeLingering(socket) {
  if (socket.destroyed || socket.writableEnded) return;
  socket.end();
  setTimeout(() => socket.destroy(), lingering).unref();
}

/** Whether all of a request's body has come, or it has none, which then comes with its head. */
const isWhole = ({ complete, headers }) =>
  complete || !(headers['transfer-encoding'] || Number(headers['content-length']) > 0);

/** The connections that end with the answer that they are sending. */
const endingConnections = new WeakSet();

/**
 * Has the answer say that it ends its connection, as it does once it is sent. The server's own
 * ending would tear the connection down at once, and a client still sending would lose the answer,
 * so it lingers instead, unless the client asked for that end itself.
 */
function endWithAnswer(response, { socket, headers }) {
  response.setHeader('Connection', 'close');
  if (!socket || endingConnections.has(socket)) return;
  endingConnections.add(socket);
  const isAskedFor = /\bclose\b/i.test(headers.connection ?? '');
  if (!isAskedFor) socket.destroySoon = () => closeLingering(socket);
}

/**
 * Wraps the server's handler so that every request's body keeps to the bound that `boundOf` gives
 * for it ({bytes, depth}) and arrives within `seconds`. Past either, the answer is a refusal with
 * a JSON `error`, the bound's own for its status (`refusals`) where it has one. A connection whose
 * answer leaves some of its body unread closes, and says so, so that nobody sends a body without
 * end to a route that has answered. A request sent behind it on the connection is not handled,
 * since its answer could never be sent.
 */
export function boundBodies(handler, boundOf, seconds) {
  return (request, response) => {
    if (endingConnections.has(request.socket)) return;
    const bound = boundOf(request);
    let isRefused = false;
    const writeHead = response.writeHead;
    response.writeHead = function (...head) {
      if (isRefused || !isWhole(request)) endWithAnswer(this, request);
      return writeHead.apply(this, head);
    };
    const refuse = (status) => {
      if (response.headersSent) return request.socket.destroy();
      isRefused = true;
      const body = JSON.stringify({ error: bound.refusals?.[status] ?? refusals[status] });
      response.writeHead(status, {
        'Content-Type': 'application/json; charset=utf-8',
        'Content-Length': Buffer.byteLength(body),
      });
      response.end(body);
    };
    const deadline = setTimeout(() => request.complete || refuse(408), seconds * 1000);
    response.once('close', () => clearTimeout(deadline));
    response.once('prefinish', () => request.complete || request.dropTheRest());
    if (request.bound(bound, refuse)) handler(request, response);
    else refuse(413);
  };
}
