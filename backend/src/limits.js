const mebibytes = 1024 * 1024;

/**
 * The quotas and rate limits of the server. Each can be set at start (`--limit NAME=N`); the
 * defaults are those of a real start, and a test that has to reach a limit starts with a small one.
 */
export const limits = {
  requestsPerMinute: {
    value: 600,
    help: 'requests to the routes besides Parse, per address',
  },
  parseRequestsPerMinute: {
    value: 600,
    help: 'requests to the Parse routes, per address',
  },
  accountsPerHour: {
    value: 20,
    help: 'new identity accounts, per address',
  },
  guestPicturesPerHour: {
    value: 10,
    help: 'sharing pictures that guests store, per address',
  },
  guestBytes: {
    value: 1024 * mebibytes,
    help: 'bytes of all guests’ pictures together',
  },
  playerBytes: {
    value: 256 * mebibytes,
    help: 'bytes in the folders of one player',
  },
  playerDatabaseBytes: {
    value: 2 * mebibytes,
    help: 'bytes that one player holds in the realtime database',
  },
  databaseRequestsAtOnce: {
    value: 2,
    help: 'requests of one player (a token, or an address without one) worked on at once',
  },
  databaseRequestsWaiting: {
    value: 32,
    help: 'more requests of one player that wait for their turn at the database',
  },
  bodySeconds: {
    value: 60,
    help: 'seconds in which the body of a request has to arrive',
  },
};

/** The lines of the usage text that name the limits and their defaults. */
export const limitsUsage = Object.entries(limits)
  .map(([name, { value, help }]) => `    ${name.padEnd(24)}${help} (${value})`)
  .join('\n');

/** The limits, with those of the "NAME=N" settings in place of their defaults. */
export function readLimits(settings = []) {
  const chosen = Object.fromEntries(
    Object.entries(limits).map(([name, { value }]) => [name, value]),
  );
  for (const setting of settings) {
    const [, name, value] = setting.match(/^(\w+)=(\d+)$/) ?? [];
    if (!Object.hasOwn(limits, name) || !(Number(value) > 0))
      throw new Error(`--limit ${setting}: one of the names of --help, and a whole number from 1`);
    chosen[name] = Number(value);
  }
  return chosen;
}
