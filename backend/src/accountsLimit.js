import { makingLimit } from './makingLimit.js';

const hour = 60 * 60 * 1000;

/**
 * The accounts that one address may make in an hour, through the identity service and through
 * Parse's sign-up together, on the server's clock. A route that uses it puts into its response's
 * `locals` how it answers a request past the limit (`refuseTooManyAccounts`), and may say which of
 * its answers made an account (`madeAccount`, by default every one that is no error): the others
 * give their place back. A sign-up counts from when it comes, whether or not its client waits for
 * the answer.
 */
export function accountsLimit(clock, accountsPerHour) {
  return makingLimit(clock, {
    windowMs: hour,
    limit: accountsPerHour,
    made: (response) => response.locals.madeAccount?.() ?? response.statusCode < 400,
    refuse: (request, response) => response.locals.refuseTooManyAccounts(),
  });
}
