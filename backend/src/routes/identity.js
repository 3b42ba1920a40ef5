// The identity service and its token service: accounts by e-mail and password, by a social
// provider's token, or as a guest. Passwords are hashed and tokens kept only as digests; no mail
// leaves, and a request bearing the master key confirms an address instead.

import { createHash, randomBytes, scrypt, timingSafeEqual } from 'node:crypto';
import { promisify } from 'node:util';

import express from 'express';

import { confirmationDoor, identityDoor, tokenDoor } from '../door/door.js';
import { isPictureAddress } from '../pictureAddress.js';
import { inTransaction } from '../sql.js';
import { requireKey } from './requireKey.js';

const hash = promisify(scrypt);
const minute = 60 * 1000;
/** In seconds, as the replies state it. */
const idTokenLifetime = 3600;
/** A refresh token lapses after this long unused; each renewal starts it again. */
const refreshTokenLifetime = 30 * 24 * 60 * minute;
/** Wrong passwords for one account within `passwordPeriod` that hold its sign-in that long. */
const passwordTries = 10;
const passwordPeriod = 15 * minute;
const digest = (text) => createHash('sha256').update(String(text)).digest('hex');
const newSecret = () => randomBytes(32).toString('base64url');
const newLocalId = () => randomBytes(21).toString('base64url').replace(/[-_]/g, 'x').slice(0, 28);

class Refusal extends Error {
  constructor(message, status = 400) {
    super(message);
    this.status = status;
  }
}

const refuse = (response, { status, message }) =>
  response.status(status).json({ error: { code: status, message } });

const characters = (text) => [...text].length;
const hasControlCharacter = (text) => /\p{Cc}/u.test(text);

/** What each field must be, and the refusal of anything else. No text holds a control character. */
const fieldBounds = {
  email: {
    refusal: 'INVALID_EMAIL',
    fits: (email) => Buffer.byteLength(email) <= 254 && email.includes('@'),
  },
  password: { refusal: 'WEAK_PASSWORD', fits: (password) => characters(password) >= 6 },
  displayName: { refusal: 'INVALID_DISPLAY_NAME', fits: (name) => characters(name) <= 100 },
  photoUrl: { refusal: 'INVALID_PHOTO_URL', fits: isPictureAddress },
};
const longestPassword = 4096;

/** Refuses a request with a field out of its bounds. */
function checkFields(body) {
  for (const [field, value] of Object.entries(body)) {
    const bounds = Object.hasOwn(fieldBounds, field) ? fieldBounds[field] : undefined;
    const isText = typeof value === 'string';
    if (isText && hasControlCharacter(value)) {
      throw new Refusal(bounds?.refusal ?? 'INVALID_ARGUMENT');
    }
    if (bounds && !(isText && bounds.fits(value))) throw new Refusal(bounds.refusal);
  }
  if (characters(body.password ?? '') > longestPassword) throw new Refusal('PASSWORD_TOO_LONG');
}

/**
 * Holds the password sign-in of an account that has had `passwordTries` tries within
 * `passwordPeriod`, for that long, whatever the password. A try counts from when it starts, so
 * that tries sent all at once are held alike; a right password forgets the account's tries.
 */
class PasswordThrottle {
  #clock;
  #accounts = new Map();
  #nextSweep = 0;

  constructor(clock) {
    this.#clock = clock;
  }

  /** Counts a try, or refuses it while the account is held. */
  begin(localId) {
    const now = this.#clock.now();
    this.#forgetOld(now);
    const account = this.#accounts.get(localId) ?? { tries: [], heldUntil: 0 };
    if (account.heldUntil > now) throw new Refusal('TOO_MANY_ATTEMPTS_TRY_LATER');
    account.tries = [...account.tries.filter((time) => time > now - passwordPeriod), now];
    if (account.tries.length >= passwordTries) {
      account.tries = [];
      account.heldUntil = now + passwordPeriod;
    }
    this.#accounts.set(localId, account);
  }

  succeeded(localId) {
    this.#accounts.delete(localId);
  }

  #forgetOld(now) {
    if (now < this.#nextSweep) return;
    for (const [localId, { tries, heldUntil }] of this.#accounts) {
      const last = Math.max(heldUntil, tries.at(-1) + passwordPeriod || 0);
      if (last <= now) this.#accounts.delete(localId);
    }
    this.#nextSweep = now + passwordPeriod;
  }
}

const schema = `
  CREATE TABLE IF NOT EXISTS identity_accounts (
    local_id text PRIMARY KEY, email text UNIQUE, password text, display_name text,
    photo_url text, email_verified boolean NOT NULL DEFAULT false,
    created_at bigint NOT NULL, last_login_at bigint NOT NULL);
  CREATE TABLE IF NOT EXISTS identity_links (
    provider_id text, federated_id text, local_id text NOT NULL
      REFERENCES identity_accounts ON DELETE CASCADE,
    display_name text, photo_url text, PRIMARY KEY (provider_id, federated_id));
  CREATE TABLE IF NOT EXISTS identity_tokens (
    digest text PRIMARY KEY, local_id text NOT NULL REFERENCES identity_accounts ON DELETE CASCADE,
    kind text NOT NULL, expires_at bigint);`;

async function hashPassword(password) {
  const salt = randomBytes(16);
  return `${salt.toString('hex')}:${(await hash(password, salt, 32)).toString('hex')}`;
}

async function passwordMatches(password, stored) {
  const [salt, expected] = String(stored ?? '').split(':');
  if (!salt || !expected) return false;
  const actual = await hash(String(password), Buffer.from(salt, 'hex'), 32);
  return timingSafeEqual(actual, Buffer.from(expected, 'hex'));
}

const text = (value) => (typeof value === 'string' ? value : undefined);
const pictureOrNothing = (address) => (isPictureAddress(address) ? address : undefined);

/**
 * `/identity/identitytoolkit/v3/relyingparty/OPERATION`, `/identity/confirm` and `/token`. Token
 * lifetimes and the throttles go by the server's `clock`; `newAccounts` limits the accounts that
 * each client address makes.
 */
export function identityRoutes(pool, { apiKey, masterKey, providers, clock, newAccounts }) {
  // Refresh tokens of earlier runs never lapsed; from now on they do.
  const ready = pool.query(schema).then(() =>
    pool.query(
      "UPDATE identity_tokens SET expires_at = $1 WHERE kind = 'refresh' AND expires_at IS NULL",
      [clock.now() + refreshTokenLifetime],
    ),
  );
  const query = async (sql, values) => {
    await ready;
    return (await pool.query(sql, values)).rows;
  };
  // The tables are made at start, and the first request may come before they are.
  const transaction = async (work) => {
    await ready;
    return inTransaction(pool, work);
  };
  const passwords = new PasswordThrottle(clock);

  /** Whom the provider's token of an assertion names, and by which provider. */
  const assertionOf = (postBody) => {
    const fields = new URLSearchParams(text(postBody) ?? '');
    const providerId = fields.get('providerId');
    const provider = Object.hasOwn(providers, providerId) ? providers[providerId] : undefined;
    const person = provider?.accessTokens.find(fields.get('access_token') ?? '');
    return { providerId, provider, person };
  };
  /** Whether an assertion names a person who has an account, which it then signs in. */
  const isKnownPerson = async ({ postBody }) => {
    const { providerId, person } = assertionOf(postBody);
    if (!person) return false;
    const links = await query(
      'SELECT 1 FROM identity_links WHERE provider_id = $1 AND federated_id = $2',
      [providerId, person.id],
    );
    return links.length > 0;
  };

  const issue = async (localId, kind, lifetime) => {
    const secret = newSecret();
    await query('INSERT INTO identity_tokens VALUES ($1, $2, $3, $4)', [
      digest(secret),
      localId,
      kind,
      clock.now() + lifetime,
    ]);
    return secret;
  };
  const issuePair = async (localId) => ({
    idToken: await issue(localId, 'id', idTokenLifetime * 1000),
    refreshToken: await issue(localId, 'refresh', refreshTokenLifetime),
    expiresIn: String(idTokenLifetime),
  });
  const holderOf = async (token, kind) => {
    const [row] = await query(
      'SELECT local_id FROM identity_tokens WHERE digest = $1 AND kind = $2 AND expires_at > $3',
      [digest(token), kind, clock.now()],
    );
    return row?.local_id;
  };
  /** The holder of a live refresh token, whose lapse starts again. */
  const renewRefreshToken = async (token) => {
    const now = clock.now();
    const [row] = await query(
      'UPDATE identity_tokens SET expires_at = $3 WHERE digest = $1 AND kind = $4 AND ' +
        'expires_at > $2 RETURNING local_id',
      [digest(token), now, now + refreshTokenLifetime, 'refresh'],
    );
    return row?.local_id;
  };
  const accountOf = async (localId) =>
    (await query('SELECT * FROM identity_accounts WHERE local_id = $1', [localId]))[0];
  const accountOfIdToken = async (idToken) => {
    const account = idToken && (await accountOf(await holderOf(idToken, 'id')));
    if (!account) throw new Refusal('INVALID_ID_TOKEN');
    return account;
  };
  const signedIn = async (account, extra = {}) => {
    await query('UPDATE identity_accounts SET last_login_at = $2 WHERE local_id = $1', [
      account.local_id,
      clock.now(),
    ]);
    return {
      localId: account.local_id,
      email: account.email ?? '',
      displayName: account.display_name ?? '',
      ...(await issuePair(account.local_id)),
      ...extra,
    };
  };
  const createAccount = async ({ email, password }) => {
    const [account] = await query(
      'INSERT INTO identity_accounts (local_id, email, password, created_at, last_login_at) ' +
        'VALUES ($1, $2, $3, $4, $4) RETURNING *',
      [newLocalId(), email, password, clock.now()],
    );
    return account;
  };
  const describe = async (account) => {
    const links = await query('SELECT * FROM identity_links WHERE local_id = $1', [
      account.local_id,
    ]);
    return {
      localId: account.local_id,
      email: account.email ?? undefined,
      emailVerified: account.email_verified,
      displayName: account.display_name ?? undefined,
      photoUrl: pictureOrNothing(account.photo_url),
      providerUserInfo: links.map((link) => ({
        providerId: link.provider_id,
        federatedId: link.federated_id,
        rawId: link.federated_id,
        displayName: link.display_name ?? undefined,
        photoUrl: pictureOrNothing(link.photo_url),
      })),
      createdAt: String(account.created_at),
      lastLoginAt: String(account.last_login_at),
    };
  };

  const operations = {
    async signupNewUser({ email, password }) {
      if (email === undefined) return signedIn(await createAccount({}), { kind: 'signup' });
      if (password === undefined) throw new Refusal('WEAK_PASSWORD');
      const [taken] = await query('SELECT 1 FROM identity_accounts WHERE email = $1', [email]);
      if (taken) throw new Refusal('EMAIL_EXISTS');
      const account = await createAccount({ email, password: await hashPassword(password) });
      return signedIn(account, { kind: 'signup' });
    },

    async verifyPassword({ email, password }) {
      const [account] = await query('SELECT * FROM identity_accounts WHERE email = $1', [
        email ?? '',
      ]);
      if (!account) throw new Refusal('INVALID_LOGIN_CREDENTIALS');
      passwords.begin(account.local_id);
      if (!(await passwordMatches(password, account.password))) {
        throw new Refusal('INVALID_LOGIN_CREDENTIALS');
      }
      passwords.succeeded(account.local_id);
      return signedIn(account, { registered: true });
    },

    async verifyAssertion({ postBody }) {
      const { providerId, provider, person } = assertionOf(postBody);
      if (!person) throw new Refusal('INVALID_IDP_RESPONSE');
      const photoUrl = pictureOrNothing(provider.photoOf?.(person));
      const linkedAccount = async (client) => {
        const { rows } = await client.query(
          'SELECT a.* FROM identity_links l JOIN identity_accounts a USING (local_id) ' +
            'WHERE l.provider_id = $1 AND l.federated_id = $2',
          [providerId, person.id],
        );
        if (rows[0]) return rows[0];
        const now = clock.now();
        const { rows: made } = await client.query(
          'INSERT INTO identity_accounts (local_id, display_name, photo_url, created_at, ' +
            'last_login_at) VALUES ($1, $2, $3, $4, $4) RETURNING *',
          [newLocalId(), person.name, photoUrl, now],
        );
        await client.query('INSERT INTO identity_links VALUES ($1, $2, $3, $4, $5)', [
          providerId,
          person.id,
          made[0].local_id,
          person.name,
          photoUrl,
        ]);
        return made[0];
      };
      // Of two first sign-ins of one person at once, the later finds the account of the other.
      const isLinkedMeanwhile = (error) => error.code === '23505';
      const account = await transaction(linkedAccount).catch((error) => {
        if (!isLinkedMeanwhile(error)) throw error;
        return transaction(linkedAccount);
      });
      return signedIn(account, {
        providerId,
        federatedId: person.id,
        photoUrl,
        kind: 'verifyAssertion',
      });
    },

    async getAccountInfo({ idToken }) {
      return { kind: 'getAccountInfo', users: [await describe(await accountOfIdToken(idToken))] };
    },

    /** A new password ends every earlier sign-in of the account; the reply holds new tokens. */
    async setAccountInfo({ idToken, displayName, email, password, photoUrl }) {
      const account = await accountOfIdToken(idToken);
      const hashed = password === undefined ? null : await hashPassword(password);
      const localId = account.local_id;
      try {
        await transaction(async (client) => {
          await client.query(
            'UPDATE identity_accounts SET display_name = COALESCE($2, display_name), ' +
              'email = COALESCE($3, email), password = COALESCE($4, password), ' +
              'photo_url = COALESCE($5, photo_url), ' +
              'email_verified = email_verified AND ($3 IS NULL OR $3 = email) WHERE local_id = $1',
            [localId, displayName ?? null, email ?? null, hashed, photoUrl ?? null],
          );
          if (hashed) {
            await client.query('DELETE FROM identity_tokens WHERE local_id = $1', [localId]);
          }
        });
      } catch (error) {
        if (error.code === '23505') throw new Refusal('EMAIL_EXISTS');
        throw error;
      }
      const tokens = hashed ? await issuePair(localId) : {};
      return { kind: 'setAccountInfo', ...(await describe(await accountOf(localId))), ...tokens };
    },

    async getOobConfirmationCode({ requestType, email, idToken }) {
      if (requestType === 'VERIFY_EMAIL') await accountOfIdToken(idToken);
      else if (requestType !== 'PASSWORD_RESET') throw new Refusal('INVALID_REQ_TYPE');
      // The mail would go out here; this service sends none.
      return { kind: 'getOobConfirmationCode', email: email ?? '' };
    },

    /** The account's tokens go with it. */
    async deleteAccount({ idToken, localId }) {
      const account = await accountOfIdToken(idToken);
      if (localId !== undefined && localId !== account.local_id) {
        throw new Refusal('PERMISSION_DENIED', 403);
      }
      await query('DELETE FROM identity_accounts WHERE local_id = $1', [account.local_id]);
      return { kind: 'deleteAccount' };
    },
  };

  const requireApiKey = (request, response, next) => {
    const given = digest(request.query.key ?? '');
    if (timingSafeEqual(Buffer.from(given), Buffer.from(digest(apiKey)))) return next();
    refuse(response, new Refusal('API_KEY_INVALID'));
  };
  const answer = (work) => async (request, response, next) => {
    try {
      response.set('Cache-Control', 'no-store').json(await work(request));
    } catch (error) {
      // A text that the database cannot hold is the request's fault, not the server's.
      if (String(error.code).startsWith('22')) {
        return refuse(response, new Refusal('INVALID_ARGUMENT'));
      }
      // The account went while the request was under way, as a sign-in that meets its deletion:
      // its tokens have nothing to belong to.
      if (error.code === '23503') return refuse(response, new Refusal('USER_NOT_FOUND'));
      if (!(error instanceof Refusal)) return next(error);
      refuse(response, error);
    }
  };
  /** A body that is no JSON, or too long for any field's bounds, is refused as the fields are. */
  const refuseUnreadBody = (error, request, response, next) => {
    if (error.type === 'entity.too.large') return refuse(response, new Refusal('INVALID_ARGUMENT'));
    if (error.status === 400) return refuse(response, new Refusal('INVALID_JSON'));
    next(error);
  };
  const readBody = express.json({ type: () => true, limit: '32kb' });
  const body = ({ body: given }) => (typeof given === 'object' && given !== null ? given : {});

  /**
   * Every operation that may make an account counts against `newAccounts`: a sign-up, and an
   * assertion of a person whom no account knows yet. A known person's assertion signs in.
   */
  const limitNewAccounts = async (request, response, next) => {
    const { operation } = request.params;
    if (operation === 'verifyAssertion' && (await isKnownPerson(body(request)))) return next();
    if (!['signupNewUser', 'verifyAssertion'].includes(operation)) return next();
    response.locals.refuseTooManyAccounts = () =>
      refuse(response, new Refusal('TOO_MANY_ATTEMPTS_TRY_LATER', 429));
    newAccounts(request, response, next);
  };

  const identity = express.Router();
  identity.post(
    '/identitytoolkit/v3/relyingparty/:operation',
    requireApiKey,
    readBody,
    identityDoor,
    (request, response, next) => limitNewAccounts(request, response, next).catch(next),
    answer((request) => {
      const { operation: name } = request.params;
      const operation = Object.hasOwn(operations, name) && operations[name];
      if (!operation) throw new Refusal('Not found', 404);
      checkFields(body(request));
      return operation(body(request));
    }),
  );
  identity.post(
    '/confirm',
    requireKey(masterKey),
    readBody,
    confirmationDoor,
    answer(async (request) => {
      const { email } = body(request);
      checkFields({ email });
      const rows = await query(
        'UPDATE identity_accounts SET email_verified = true WHERE email = $1 RETURNING local_id',
        [email],
      );
      if (!rows.length) throw new Refusal('EMAIL_NOT_FOUND');
      return { email, emailVerified: true };
    }),
  );
  identity.use(refuseUnreadBody);

  const tokens = express.Router();
  tokens.post(
    '/v1/token',
    requireApiKey,
    tokenDoor,
    answer(async ({ query: { grant_type: grant, refresh_token: refreshToken } }) => {
      const isRefresh = grant === 'refresh_token' && typeof refreshToken === 'string';
      const localId = isRefresh && (await renewRefreshToken(refreshToken));
      if (!localId) throw new Refusal('INVALID_REFRESH_TOKEN');
      const idToken = await issue(localId, 'id', idTokenLifetime * 1000);
      return {
        access_token: idToken,
        id_token: idToken,
        expires_in: String(idTokenLifetime),
        token_type: 'Bearer',
        refresh_token: refreshToken,
        user_id: localId,
      };
    }),
  );
  return { identity, tokens };
}
