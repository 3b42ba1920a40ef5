import express from 'express';

import { page } from './page.js';
import { bearerOf } from './requireKey.js';

const form = express.urlencoded();

/** The app listens on loopback, so a code is never sent anywhere else. */
function checkAuthorization({ query }, response, next) {
  const redirect = URL.parse(String(query.redirect_uri));
  const isLoopback = ['127.0.0.1', 'localhost', '[::1]'].includes(redirect?.hostname);
  const hasProof = query.state && query.code_challenge && query.code_challenge_method === 'S256';
  return isLoopback && hasProof ? next() : response.sendStatus(400);
}

/** Puts the account of the request's access token into `response.locals`, or refuses it. */
export const requireAccount = (provider) => (request, response, next) => {
  response.locals.account = provider.accessTokens.find(bearerOf(request));
  if (response.locals.account) return next();
  response.status(401).json({ error: { message: 'Invalid access token.' } });
};

/** A provider's sign-in page and token endpoint. `extraTokens` adds to the token reply. */
export function oauthRoutes(provider, extraTokens = () => ({})) {
  const router = express.Router();

  router.get('/authorize', checkAuthorization, (request, response) => {
    const body = `<p>This page stands in for ${provider.name}. Any name is an account.</p>
      <form method="post">
        <input name="name" placeholder="Your name" aria-label="Your name" autofocus required>
        <button>Sign in</button>
        <button name="cancel" value="yes" formnovalidate>Cancel</button>
      </form>`;
    response.send(page('Sign in to Violin Virelle', body));
  });

  router.post('/authorize', checkAuthorization, form, ({ query, body = {} }, response) => {
    const answer = new URL(query.redirect_uri);
    answer.searchParams.set('state', query.state);
    if (body.cancel || typeof body.name !== 'string') {
      answer.searchParams.set('error', 'access_denied');
    } else {
      const proof = { challenge: query.code_challenge, redirectUri: query.redirect_uri };
      answer.searchParams.set('code', provider.authorize(body.name.trim(), proof));
    }
    response.redirect(303, answer.href);
  });

  router.post('/token', form, ({ body = {} }, response) => {
    const proof = { verifier: body.code_verifier, redirectUri: body.redirect_uri };
    const account = provider.exchange(body.code, proof);
    if (!account) return response.status(400).json({ error: 'invalid_grant' });
    response.set('Cache-Control', 'no-store').json({
      token_type: 'Bearer',
      access_token: provider.accessTokens.add(account),
      ...extraTokens(account),
    });
  });
  return router;
}
