import { createHash, randomBytes } from 'node:crypto';

const codeLifetime = 5 * 60 * 1000;

const digest = (text) => createHash('sha256').update(String(text)).digest('base64url');

/** Secrets that stand for something. Only their digests are held, and only in memory. */
export class Grants {
  #grants = new Map();
  #lifetime;

  constructor(lifetime = codeLifetime) {
    this.#lifetime = lifetime;
  }

  add(value, secret = randomBytes(24).toString('base64url')) {
    this.#grants.set(digest(secret), { value, expiry: Date.now() + this.#lifetime });
    return secret;
  }

  find(secret) {
    const grant = this.#grants.get(digest(secret));
    return grant?.expiry > Date.now() ? grant.value : undefined;
  }

  /** Finds a secret that is good for one use. */
  take(secret) {
    const value = this.find(secret);
    this.#grants.delete(digest(secret));
    return value;
  }
}

/** A sign-in provider for trying things locally: OAuth 2 with PKCE, where a name is an account. */
export class Provider {
  accessTokens = new Grants(Infinity);
  /** One-time codes with which an app's server learns who signed in. */
  serverCodes = new Grants();
  #authorizations = new Grants();
  #idDigits;

  constructor(name, idDigits) {
    this.name = name;
    this.#idDigits = idDigits;
  }

  /** Gives the authorization code. */
  authorize(name, { challenge, redirectUri }) {
    const hash = createHash('sha256').update(`${this.name}/${name}`).digest('hex');
    const id = BigInt(`0x${hash}`).toString().slice(0, this.#idDigits);
    return this.#authorizations.add({ account: { id, name }, challenge, redirectUri });
  }

  /** Gives the account of an authorization code, to the one who asked for it. */
  exchange(code, { verifier, redirectUri }) {
    const granted = this.#authorizations.take(code);
    const isRightful =
      granted?.challenge === digest(verifier) && granted.redirectUri === redirectUri;
    return isRightful ? granted.account : undefined;
  }
}
