// Each player's requests to the database take their turns in a queue of that player's own: the
// database works on a few of them at once, the rest wait, body and all, without being read, and
// past a bound they are refused. However much one player sends at once, everybody else's
// requests go on beside it.

/**
 * Whose queue a request joins: the token that it bears, as it bears it, or the address that it
 * comes from when it bears none. A token is not checked here, so that nothing waits for that.
 */
export const requesterOf = (request) => {
  const { auth } = request.query;
  if (typeof auth === 'string' && auth !== '') return `auth ${auth}`;
  return `address ${request.socket?.remoteAddress ?? ''}`;
};

/**
 * Middleware that lets each requester's requests through `atOnce` at a time, in the order that
 * they came, with at most `waiting` more waiting; a request past that answers 429 with a
 * `Retry-After`. A request's turn ends when its answer has been sent or its connection has gone;
 * one whose connection goes while it waits leaves the queue.
 */
export function playerTurns({ atOnce, waiting }) {
  /** For each requester: how many of their requests are under way, and those that wait. */
  const queues = new Map();

  const next = (requester) => {
    const queue = queues.get(requester);
    while (queue.running < atOnce && queue.waiting.length) {
      const start = queue.waiting.shift();
      queue.running++;
      start();
    }
    if (queue.running === 0) queues.delete(requester);
  };

  return (request, response, proceed) => {
    const requester = requesterOf(request);
    let queue = queues.get(requester);
    if (!queue) queues.set(requester, (queue = { running: 0, waiting: [] }));
    if (queue.running >= atOnce && queue.waiting.length >= waiting) {
      response.set('Retry-After', '1');
      return response.status(429).json({ error: 'too many requests at once: try again later' });
    }
    let isStarted = false;
    let isDone = false;
    const start = () => {
      isStarted = true;
      // Whatever of its body arrived meanwhile has waited unread; now it is read.
      proceed();
    };
    const done = () => {
      if (isDone) return;
      isDone = true;
      if (isStarted) queue.running--;
      else queue.waiting.splice(queue.waiting.indexOf(start), 1);
      next(requester);
    };
    response.once('finish', done);
    response.once('close', done);
    queue.waiting.push(start);
    next(requester);
  };
}
