// Every address reaches the routes in one form, so that a guard in front of a route sees it as the
// route does. Routes match their paths as the web framework does, without regard to case; a
// service's own router may go further, as Parse's joins empty names and decodes escaped letters.

/** A letter, digit or one of "-._~", which mean the same escaped or not. */
const isUnreserved = (code) => /^[A-Za-z0-9\-._~]$/.test(String.fromCharCode(code));

/**
 * The one form of a name of a path, with escaped letters and digits written out and every other
 * escape in capitals; nothing for a name that no route has: empty, a `.` or `..` however it is
 * written, or a `%` that escapes nothing.
 */
function nameInOneForm(name) {
  if (!/^(?:[^%]|%[0-9A-Fa-f]{2})*$/.test(name)) return undefined;
  const written = name.replace(/%([0-9A-Fa-f]{2})/g, (escape, hex) => {
    const code = parseInt(hex, 16);
    return isUnreserved(code) ? String.fromCharCode(code) : escape.toUpperCase();
  });
  return written === '' || written === '.' || written === '..' ? undefined : written;
}

/**
 * The one form of a request's target, or nothing when it names no route: a path of names, each in
 * its one form, the service's name in small letters, and the query as it came. The one empty name
 * that a path may have is its last, as the address of a service ("/parse/") has.
 */
export function addressInOneForm(target) {
  const queryStart = target.search(/[?#]/);
  const path = queryStart === -1 ? target : target.slice(0, queryStart);
  const query = queryStart === -1 ? '' : target.slice(queryStart);
  if (!path.startsWith('/') || query.includes('#')) return undefined;
  const names = path.slice(1).split('/');
  const last = names.at(-1) === '' ? names.pop() : undefined;
  const written = names.map(nameInOneForm);
  if (written.includes(undefined)) return undefined;
  if (written.length > 0) written[0] = written[0].toLowerCase();
  if (last !== undefined) written.push(last);
  return `/${written.join('/')}${query}`;
}

/**
 * Wraps the server's handler so that it sees each request's target in its one form. A target
 * that has none is marked `isNoAddress`, for `refuseNoAddress` to answer once its body is bounded.
 */
export function inOneForm(handler) {
  return (request, response) => {
    const address = addressInOneForm(request.url);
    if (address === undefined) request.isNoAddress = true;
    else request.url = address;
    handler(request, response);
  };
}

/** The first route of the server: a target with no form of an address is refused. */
export function refuseNoAddress(request, response, next) {
  if (!request.isNoAddress) return next();
  response.status(400).json({ error: 'that is no address of this server' });
}
