// Who a request names by an id token of the identity service. The identity service keeps only the
// digest of each token it issues, with its kind and expiry; a revoked token has no row there.

import { createHash } from 'node:crypto';

const digest = (text) => createHash('sha256').update(String(text)).digest('hex');

/** The identity tables are made when the identity service starts, which may not have happened. */
const isMissingTable = (error) => error.code === '42P01';

/** `now` gives the server clock's date, by which the identity service sets each expiry. */
export function idTokenVerifier(pool, now) {
  const rowsOf = async (sql, values) => {
    try {
      return (await pool.query(sql, values)).rows;
    } catch (error) {
      if (isMissingTable(error)) return [];
      throw error;
    }
  };

  return {
    /**
     * The player whose live id token this is, with the provider ids linked to the account, or
     * nothing for a token that is unknown, of another kind, expired or revoked.
     */
    async playerOf(idToken) {
      if (typeof idToken !== 'string' || idToken === '') return undefined;
      const [token] = await rowsOf(
        "SELECT local_id FROM identity_tokens WHERE digest = $1 AND kind = 'id' AND " +
          'expires_at IS NOT NULL AND expires_at > $2',
        [digest(idToken), now()],
      );
      if (!token) return undefined;
      const links = await rowsOf('SELECT federated_id FROM identity_links WHERE local_id = $1', [
        token.local_id,
      ]);
      return { uid: token.local_id, federatedIds: links.map((link) => link.federated_id) };
    },
  };
}
