/**
 * The deployment file that points the app at this backend. It holds only what every copy of the
 * app may know: the master key stays with the server.
 */
export function describeDeployment({ origin, keys }) {
  const signIn = (provider) => ({
    clientId: 'virelle',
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
    google: { ...signIn('google'), profileUrl: `${origin}/google/userinfo` },
    facebook: {
      ...signIn('facebook'),
      graphUrl: `${origin}/facebook/graph/`,
      dialogUrl: `${origin}/facebook/dialog/`,
    },
    country: { locationUrl: origin, namesUrl: origin, flagsUrl: origin },
    harness: { probeUrl: `${origin}/parse/` },
  };
}
