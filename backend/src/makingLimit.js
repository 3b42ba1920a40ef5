import { rateLimit } from 'express-rate-limit';

import { ClockStore } from './ClockStore.js';

/**
 * A limit of what the requests of an address make, as accounts or pictures, in windows of the
 * server's clock. A request takes its place as it comes, before anything is made, so that requests
 * sent at once count one after the other; it gives the place back only when its route has made
 * nothing, as the route's answer says (`made`). Whether its client stays for that answer changes
 * nothing: a client that hangs up once it has sent its request has its making counted all the same.
 *
 * `skip` names the requests that the limit does not count, and `refuse` answers one past it.
 */
export function makingLimit(clock, { windowMs, limit, made, skip = () => false, refuse }) {
  const store = new ClockStore(clock);
  const limiter = rateLimit({
    windowMs,
    limit,
    store,
    standardHeaders: 'draft-7',
    legacyHeaders: false,
    handler: (request, response) => refuse(request, response),
  });
  return (request, response, next) => {
    if (skip(request, response)) return next();
    limiter(request, response, (error) => {
      if (error) return next(error);
      const { key } = request.rateLimit;
      giveBackUnlessMade(response, made, () => store.decrement(key));
      next();
    });
  };
}

/**
 * Gives the place back as the route ends its answer, if the answer says that it made nothing. The
 * route ends it whether or not the client is still there to read it.
 */
function giveBackUnlessMade(response, made, giveBack) {
  const end = response.end;
  let isSettled = false;
  response.end = function (...args) {
    if (!isSettled) {
      isSettled = true;
      if (!made(response)) giveBack();
    }
    return end.apply(this, args);
  };
}
