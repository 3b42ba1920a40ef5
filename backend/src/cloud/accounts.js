// Signing in, and what is kept on the user itself.

import { createHash } from 'node:crypto';

import { Grants } from '../Provider.js';
import { isPictureAddress } from '../pictureAddress.js';
import { recordsOf } from './records.js';
import {
  count,
  countryCodeField,
  fileName,
  hasControlCharacter,
  inTurn,
  master,
  nameLength,
  ownUser,
  pick,
  refusal,
  textUpTo,
  userById,
} from './support.js';

const ownFields = [
  'exp',
  'displayName',
  'countryCode',
  'countryName',
  'timeRewarded',
  'songIdRewarded',
];

/** What a player may write on their own user; the rest changes through the cloud functions. */
const playerFields = ['username', 'displayName', 'photoUrl', 'providerId', 'googleId', 'facebookId'];
const fieldLengths = { username: 64, displayName: nameLength, providerId: 32 };
const idFields = { google: 'googleId', facebook: 'facebookId' };
const largestExp = Number.MAX_SAFE_INTEGER;
const md5Hex = (text) => createHash('md5').update(text).digest('hex');

const notVouched = () =>
  new Parse.Error(Parse.Error.OBJECT_NOT_FOUND, 'The provider does not vouch for this account.');

/**
 * Parse's sign-in with `authData`: each provider is asked whether the id belongs to the holder of
 * the credential. Only the id is stored, never the credential.
 */
export function authAdapters({ google, facebook }) {
  // Google's code is good for one use; the server may look at it more than once in a request.
  const redeemed = new Grants();
  const googleAccount = (code) => {
    const account = google.serverCodes.take(code);
    if (account) redeemed.add(account, code);
    return redeemed.find(code);
  };
  const adapter = (accountOf) => ({
    validateOptions() {},
    validateAppId() {},
    async validateAuthData(authData) {
      const id = authData?.id;
      if (typeof id !== 'string' || accountOf(authData)?.id !== id) throw notVouched();
      return { save: { id } };
    },
  });
  return {
    google: adapter(({ code }) => typeof code === 'string' && googleAccount(code)),
    facebook: adapter(
      ({ access_token: token }) => typeof token === 'string' && facebook.accessTokens.find(token),
    ),
  };
}

/** A player writes only the sign-in fields of their own user, and only ids that are theirs. */
function checkPlayersChange({ object, original }) {
  const allowed = original ? playerFields : [...playerFields, 'authData', 'ACL'];
  const refused = object.dirtyKeys().filter((key) => !allowed.includes(key));
  if (refused.length > 0) throw refusal(`A player cannot set ${refused.join(', ')}.`);
  for (const [field, longest] of Object.entries(fieldLengths)) {
    const value = object.get(field);
    const isText = typeof value === 'string' && !hasControlCharacter(value);
    if (value !== undefined && (!isText || value.length > longest))
      throw refusal(`That is no ${field}.`);
  }
  // Everybody's app fetches it; a photo may be removed.
  const photoUrl = object.get('photoUrl');
  if (object.dirty('photoUrl') && photoUrl != null && !isPictureAddress(photoUrl))
    throw refusal('That is no picture address.');
  const authData = object.get('authData') ?? {};
  for (const [provider, field] of Object.entries(idFields)) {
    if (!object.dirty(field)) continue;
    const id = original ? original.get(field) : authData[provider]?.id;
    if (object.get(field) !== id) throw notVouched();
  }
  if (!original && !authData.google && !authData.facebook) throw notVouched();
  // Others find a player by their name, so it is the one that their sign-in gives them.
  const username = object.get('username');
  if (object.dirty('username') && !usernamesOf(original ?? object).includes(username))
    throw refusal('That is no username.');
}

/**
 * The names that an account's sign-in gives it: the digest of each id that a provider vouched
 * for, as the app names its players. An account that is there keeps the ids it was made with.
 */
function usernamesOf(account) {
  const authData = account.get('authData') ?? {};
  const ids = Object.keys(idFields).map((provider) => authData[provider]?.id);
  return ids.filter((id) => typeof id === 'string').map((id) => md5Hex(id));
}

export function defineAccounts(country) {
  Parse.Cloud.beforeSave(Parse.User, (request) => {
    if (!request.master) checkPlayersChange(request);
    // The app reports a new user's country only at its next start.
    if (!request.original) request.object.set('countryCode', country.toUpperCase());
  });
  // A deleted player's sessions go with them, so that no service takes them any more.
  Parse.Cloud.afterDelete(Parse.User, async ({ object }) => {
    const sessions = await new Parse.Query(Parse.Session).equalTo('user', object).findAll(master);
    await Parse.Object.destroyAll(sessions, master);
  });

  Parse.Cloud.define(
    'getAllUserInfo',
    async (request) => {
      const user = await userById(ownUser(request, request.params.uid).id);
      return { user: pick(user, ownFields), records: await recordsOf(user) };
    },
    { fields: { uid: textUpTo(32) } },
  );

  // Experience stays a number that is exact: at the most, further points add nothing.
  Parse.Cloud.define(
    'updateUserExp',
    async (request) => {
      const { id } = ownUser(request, request.params.uid);
      return inTurn(async () => {
        const user = await userById(id);
        const exp = Math.min((user.get('exp') ?? 0) + request.params.amount, largestExp);
        await user.save({ exp }, master);
        return { exp };
      });
    },
    { fields: { uid: textUpTo(32), amount: count } },
  );

  Parse.Cloud.define(
    'updateUserCountryCode',
    async (request) => {
      const { uid, countryCode, countryName } = request.params;
      await (await userById(ownUser(request, uid).id)).save({ countryCode, countryName }, master);
      return true;
    },
    {
      fields: {
        uid: textUpTo(32),
        countryCode: countryCodeField(true),
        countryName: textUpTo(nameLength, false),
      },
    },
  );

  Parse.Cloud.define(
    'setChallengeRewardClaimedTime',
    async (request) => {
      const { uid, time, songId } = request.params;
      const user = await userById(ownUser(request, uid).id);
      await user.save({ timeRewarded: time, songIdRewarded: songId }, master);
      return true;
    },
    { fields: { uid: textUpTo(32), time: count, songId: fileName } },
  );
}
