// Finding and creating users, and what is kept on the user itself.

import { Grants } from '../Provider.js';
import { recordsOf } from './records.js';
import {
  master,
  pick,
  refusal,
  requiredNumber,
  requiredText,
  rowsWhere,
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

/** Makes the check that every id claimed belongs to the holder of the provider's token. */
function credentialCheck({ google, facebook }) {
  // Google's code is good for one use, but comes with the lookup and again with the sign-up.
  const redeemed = new Grants();
  const googleAccount = (code) => {
    const account = google.serverCodes.take(code);
    if (account) redeemed.add(account, code);
    return redeemed.find(code);
  };
  return ({ googleId, facebookId, providerToken }) => {
    if (googleId && !facebookId && googleAccount(providerToken)?.id === googleId)
      return { googleId };
    if (facebookId && !googleId && facebook.accessTokens.find(providerToken)?.id === facebookId) {
      return { facebookId };
    }
    throw refusal('The provider does not vouch for this account.');
  };
}

async function changeUser(uid, fields) {
  await (await userById(uid)).save(fields, master);
  return true;
}

export function defineAccounts(providers, country) {
  const verifiedId = credentialCheck(providers);

  Parse.Cloud.define('checkUserExist', async ({ params }) => {
    const user = await rowsWhere(Parse.User, verifiedId(params)).first(master);
    return user && { objectId: user.id, ...pick(user, ['username', 'displayName']) };
  });

  Parse.Cloud.beforeSave(Parse.User, ({ object, original }) => {
    if (!original) {
      verifiedId(object.attributes);
      // The app reports a new user's country only at its next start.
      object.set('countryCode', country.toUpperCase());
    }
    object.revert('providerToken');
  });

  Parse.Cloud.define(
    'getAllUserInfo',
    async ({ params }) => {
      const user = await userById(params.uid);
      return { user: pick(user, ownFields), records: await recordsOf(user) };
    },
    { fields: { uid: requiredText } },
  );

  Parse.Cloud.define(
    'updateUserExp',
    async ({ params }) => {
      if (params.amount < 0) throw refusal('Experience is never taken away.');
      const user = await userById(params.uid);
      await user.increment('exp', params.amount).save(null, master);
      return pick(await userById(params.uid), ['exp']);
    },
    { fields: { uid: requiredText, amount: requiredNumber } },
  );

  Parse.Cloud.define(
    'updateUserCountryCode',
    ({ params: { uid, countryCode, countryName } }) =>
      changeUser(uid, { countryCode, countryName }),
    { fields: { uid: requiredText, countryCode: requiredText } },
  );

  Parse.Cloud.define(
    'setChallengeRewardClaimedTime',
    ({ params: { uid, time, songId } }) =>
      changeUser(uid, { timeRewarded: time, songIdRewarded: songId }),
    { fields: { uid: requiredText, time: requiredNumber, songId: requiredText } },
  );
}
