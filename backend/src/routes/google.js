import { createHash, timingSafeEqual } from 'node:crypto';

import express from 'express';

import { oauthRoutes, requireAccount } from './oauth.js';
import { sendPhoto } from './photo.js';

const digest = (text) => createHash('sha256').update(String(text)).digest();

/** Google's photo of an account. */
export const googlePhotoOf = (origin) => ({ id }) => `${origin}/google/photos/${id}/photo.png`;

/**
 * Stands in for Google: sign-in with a code for the app's server, the profile and its photo. The
 * app's server, which knows the client secret, trades that code for an access token.
 */
export function googleRoutes(provider, origin, clientSecret) {
  const serverCodeGrant = (request, response, next) => {
    const { grant_type: grant, code, client_secret: secret } = request.body ?? {};
    const isServerCode = grant === 'authorization_code' && request.body.code_verifier === undefined;
    if (!isServerCode || secret === undefined) return next();
    const isOurs = timingSafeEqual(digest(secret), digest(clientSecret));
    const account = isOurs ? provider.serverCodes.take(String(code)) : undefined;
    if (!account) return response.status(400).json({ error: 'invalid_grant' });
    response.set('Cache-Control', 'no-store').json({
      token_type: 'Bearer',
      access_token: provider.accessTokens.add(account),
      expires_in: 3600,
    });
  };
  return express
    .Router()
    .post('/token', express.urlencoded(), serverCodeGrant)
    .use(oauthRoutes(provider, (account) => ({ server_code: provider.serverCodes.add(account) })))
    .get('/userinfo', requireAccount(provider), (request, response) => {
      const { id, name } = response.locals.account;
      response.json({ sub: id, name, picture: googlePhotoOf(origin)({ id }) });
    })
    .get('/photos/:id{/:size}/photo.png', sendPhoto);
}
