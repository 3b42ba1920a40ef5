import { oauthRoutes, requireAccount } from './oauth.js';
import { sendPhoto } from './photo.js';

/** Stands in for Google: sign-in with a code for the app's server, the profile and its photo. */
export function googleRoutes(provider, origin) {
  return oauthRoutes(provider, (account) => ({ server_code: provider.serverCodes.add(account) }))
    .get('/userinfo', requireAccount(provider), (request, response) => {
      const { id, name } = response.locals.account;
      response.json({ sub: id, name, picture: `${origin}/google/photos/${id}/photo.png` });
    })
    .get('/photos/:id{/:size}/photo.png', sendPhoto);
}
