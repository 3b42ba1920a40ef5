// The identity service and its token service: accounts by e-mail and password, by a social
// provider's token, or as a guest. Passwords are hashed and tokens kept only as digests; no mail
// leaves, and a request bearing the master key confirms an address instead.

import { createHash, randomBytes, scrypt, timingSafeEqual } from 'node:crypto';
import { promisify } from 'node:util';

import express from 'express';

import { inTransaction } from '../sql.js';
import { requireKey } from './requireKey.js';

const hash = promisify(scrypt);
const idTokenLifetime = 3600;
const digest = (text) => createHash('sha256').update(String(text)).digest('hex');
const newSecret = () => randomBytes(32).toString('base64url');
const newLocalId = () => randomBytes(21).toString('base64url').replace(/[-_]/g, 'x').slice(0, 28);

class Refusal extends Error {
  constructor(message, status = 400) {
    super(message);
    this.status = status;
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

/** `/identity/identitytoolkit/v3/relyingparty/OPERATION`, `/identity/confirm` and `/token`. */
export function identityRoutes(pool, { apiKey, masterKey, providers }) {
  const ready = pool.query(schema);
  const query = async (sql, values) => {
    await ready;
    return (await pool.query(sql, values)).rows;
  };
  // The tables are made at start, and the first request may come before they are.
  const transaction = async (work) => {
    await ready;
    return inTransaction(pool, work);
  };

  const issue = async (localId, kind, lifetime) => {
    const secret = newSecret();
    const expiry = lifetime ? Date.now() + lifetime * 1000 : null;
    await query('INSERT INTO identity_tokens VALUES ($1, $2, $3, $4)', [
      digest(secret),
      localId,
      kind,
      expiry,
    ]);
    return secret;
  };
  const holderOf = async (token, kind) => {
    const [row] = await query(
      'SELECT local_id FROM identity_tokens WHERE digest = $1 AND kind = $2 AND ' +
        '(expires_at IS NULL OR expires_at > $3)',
      [digest(token), kind, Date.now()],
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
      Date.now(),
    ]);
    return {
      localId: account.local_id,
      email: account.email ?? '',
      displayName: account.display_name ?? '',
      idToken: await issue(account.local_id, 'id', idTokenLifetime),
      refreshToken: await issue(account.local_id, 'refresh'),
      expiresIn: String(idTokenLifetime),
      ...extra,
    };
  };
  const createAccount = async (fields) => {
    const now = Date.now();
    const [account] = await query(
      'INSERT INTO identity_accounts (local_id, email, password, display_name, photo_url, ' +
        'created_at, last_login_at) VALUES ($1, $2, $3, $4, $5, $6, $6) RETURNING *',
      [newLocalId(), fields.email, fields.password, fields.displayName, fields.photoUrl, now],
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
      photoUrl: account.photo_url ?? undefined,
      providerUserInfo: links.map((link) => ({
        providerId: link.provider_id,
        federatedId: link.federated_id,
        rawId: link.federated_id,
        displayName: link.display_name ?? undefined,
        photoUrl: link.photo_url ?? undefined,
      })),
      createdAt: String(account.created_at),
      lastLoginAt: String(account.last_login_at),
    };
  };

  const operations = {
    async signupNewUser({ email, password }) {
      if (email === undefined) return signedIn(await createAccount({}), { kind: 'signup' });
      if (!text(email)?.includes('@')) throw new Refusal('INVALID_EMAIL');
      if ((text(password) ?? '').length < 6) throw new Refusal('WEAK_PASSWORD');
      const [taken] = await query('SELECT 1 FROM identity_accounts WHERE email = $1', [email]);
      if (taken) throw new Refusal('EMAIL_EXISTS');
      const account = await createAccount({ email, password: await hashPassword(password) });
      return signedIn(account, { kind: 'signup' });
    },

    async verifyPassword({ email, password }) {
      const [account] = await query('SELECT * FROM identity_accounts WHERE email = $1', [
        text(email) ?? '',
      ]);
      if (!account || !(await passwordMatches(password, account.password))) {
        throw new Refusal('INVALID_LOGIN_CREDENTIALS');
      }
      return signedIn(account, { registered: true });
    },

    async verifyAssertion({ postBody }) {
      const fields = new URLSearchParams(text(postBody) ?? '');
      const providerId = fields.get('providerId');
      const provider = providers[providerId];
      const person = provider?.accessTokens.find(fields.get('access_token') ?? '');
      if (!person) throw new Refusal('INVALID_IDP_RESPONSE');
      const photoUrl = provider.photoOf?.(person);
      const account = await transaction(async (client) => {
        const { rows } = await client.query(
          'SELECT a.* FROM identity_links l JOIN identity_accounts a USING (local_id) ' +
            'WHERE l.provider_id = $1 AND l.federated_id = $2',
          [providerId, person.id],
        );
        if (rows[0]) return rows[0];
        const now = Date.now();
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

    async setAccountInfo({ idToken, displayName, email, password }) {
      const account = await accountOfIdToken(idToken);
      if (email !== undefined && !text(email)?.includes('@')) throw new Refusal('INVALID_EMAIL');
      if (password !== undefined && (text(password) ?? '').length < 6) {
        throw new Refusal('WEAK_PASSWORD');
      }
      const hashed = password === undefined ? null : await hashPassword(password);
      try {
        await query(
          'UPDATE identity_accounts SET display_name = COALESCE($2, display_name), ' +
            'email = COALESCE($3, email), password = COALESCE($4, password), ' +
            'email_verified = email_verified AND ($3 IS NULL OR $3 = email) WHERE local_id = $1',
          [account.local_id, text(displayName) ?? null, text(email) ?? null, hashed],
        );
      } catch (error) {
        if (error.code === '23505') throw new Refusal('EMAIL_EXISTS');
        throw error;
      }
      return { kind: 'setAccountInfo', ...(await describe(await accountOf(account.local_id))) };
    },

    async getOobConfirmationCode({ requestType, email, idToken }) {
      if (requestType === 'VERIFY_EMAIL') await accountOfIdToken(idToken);
      else if (requestType !== 'PASSWORD_RESET') throw new Refusal('INVALID_REQ_TYPE');
      // The mail would go out here; this service sends none.
      return { kind: 'getOobConfirmationCode', email: text(email) ?? '' };
    },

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
    response.status(400).json({ error: { code: 400, message: 'API_KEY_INVALID' } });
  };
  const answer = (work) => async (request, response, next) => {
    try {
      response.set('Cache-Control', 'no-store').json(await work(request));
    } catch (error) {
      if (!(error instanceof Refusal)) return next(error);
      response.status(error.status).json({ error: { code: error.status, message: error.message } });
    }
  };

  const identity = express.Router();
  identity.post(
    '/identitytoolkit/v3/relyingparty/:operation',
    requireApiKey,
    express.json({ type: () => true }),
    answer(({ params, body }) => {
      const operation = Object.hasOwn(operations, params.operation) && operations[params.operation];
      if (!operation) throw new Refusal('Not found', 404);
      return operation(typeof body === 'object' && body !== null ? body : {});
    }),
  );
  identity.post(
    '/confirm',
    requireKey(masterKey),
    express.json(),
    answer(async ({ body }) => {
      const rows = await query(
        'UPDATE identity_accounts SET email_verified = true WHERE email = $1 RETURNING local_id',
        [text(body?.email) ?? ''],
      );
      if (!rows.length) throw new Refusal('EMAIL_NOT_FOUND');
      return { email: body.email, emailVerified: true };
    }),
  );

  const tokens = express.Router();
  tokens.post(
    '/v1/token',
    requireApiKey,
    answer(async ({ query: { grant_type: grant, refresh_token: refreshToken } }) => {
      const localId = grant === 'refresh_token' && (await holderOf(refreshToken ?? '', 'refresh'));
      if (!localId) throw new Refusal('INVALID_REFRESH_TOKEN');
      const idToken = await issue(localId, 'id', idTokenLifetime);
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
