import { storePagePath } from './routes/config.js';
import { socialPagePath } from './routes/facebook.js';

/**
 * The deployment file that points the app at this backend. It holds only what every copy of the
 * app may know: the master key and the database secret stay with the server.
 */
export function describeDeployment({ origin, keys }) {
  const signIn = (provider, clientSecret) => ({
    clientId: 'virelle',
    ...(clientSecret && { clientSecret }),
    authorizationUrl: `${origin}/${provider}/authorize`,
    tokenUrl: `${origin}/${provider}/token`,
  });
  return {
    backend: {
      url: `${origin}/parse/`,
      applicationId: keys.applicationId,
      restKey: keys.restKey,
    },
    storage: { url: `${origin}/storage/` },
    remoteConfig: { url: `${origin}/config` },
    database: { url: `${origin}/database/` },
    identity: {
      url: `${origin}/identity/`,
      tokenUrl: `${origin}/token/`,
      apiKey: keys.identityKey,
      authHandler: `${origin}/__/auth/handler`,
    },
    // The address-finding socket is aimed here; nothing is sent.
    addressProbe: '127.0.0.1',
    google: {
      ...signIn('google', keys.googleClientSecret),
      profileUrl: `${origin}/google/userinfo`,
    },
    facebook: {
      ...signIn('facebook'),
      graphUrl: `${origin}/facebook/graph/`,
      dialogUrl: `${origin}/facebook/dialog/`,
    },
    country: { locationUrl: origin, namesUrl: origin, flagsUrl: origin },
    harness: { probeUrl: `${origin}/parse/` },
    translation: { usernamePrefix: 'v', usernameSuffix: '~' },
    links: { storePage: `${origin}${storePagePath}`, socialPage: `${origin}${socialPagePath}` },
  };
}
