/** The deployment file that points the app at this backend. */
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
      masterKey: keys.masterKey,
    },
    storage: { url: `${origin}/storage/`, uploadKey: keys.uploadKey },
    remoteConfig: { url: `${origin}/config` },
    database: { url: `${origin}/database/` },
    google: { ...signIn('google'), profileUrl: `${origin}/google/userinfo` },
    facebook: {
      ...signIn('facebook'),
      graphUrl: `${origin}/facebook/graph/`,
      dialogUrl: `${origin}/facebook/dialog/`,
    },
    country: { locationUrl: origin, namesUrl: origin, flagsUrl: origin },
    harness: { probeUrl: `${origin}/parse/`, masterKey: keys.masterKey },
  };
}
