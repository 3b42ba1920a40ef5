import { rateLimit } from 'express-rate-limit';

import { ClockStore } from './ClockStore.js';

const hour = 60 * 60 * 1000;

/**
 * The accounts that one address may make in an hour, through the identity service and through
 * Parse's sign-up together, on the server's clock. A route that uses it puts into its response's
 * `locals` how it answers a request past the limit (`refuseTooManyAccounts`), and may say which of
 * its answers made an account (`madeAccount`, by default every one that is no error): the others
 * do not count.
 */
export function accountsLimit(clock, accountsPerHour) {
  return rateLimit({
    windowMs: hour,
    limit: accountsPerHour,
    store: new ClockStore(clock),
    standardHeaders: 'draft-7',
    legacyHeaders: false,
    skipFailedRequests: true,
    requestWasSuccessful: (request, response) =>
      response.locals.madeAccount?.() ?? response.statusCode < 400,
    handler: (request, response) => response.locals.refuseTooManyAccounts(),
  });
}
