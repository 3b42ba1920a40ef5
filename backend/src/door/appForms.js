// The forms of the requests that the app sends to Parse, the identity service and its tokens: each
// route's method and path, the headers that it carries, the fields of its body and, for a read of
// a class, the fields, operators and kinds of its query. The door (`./door.js`) refuses whatever
// is not one of them before a route sees it.
//
// A kind is 'text', 'number', 'flag' (true or false), `{ list: KIND }`, `{ object: { FIELD: KIND }
// }` (each field may be left out, and there are no others), `{ oneOf: [KIND...] }` or
// `{ literal: VALUE }`. A path's `:id` is the id of a row, as the server makes them.

const text = 'text';
const number = 'number';
const flag = 'flag';
const object = (fields) => ({ object: fields });
const literal = (value) => ({ literal: value });
const list = (kind) => ({ list: kind });
const oneOf = (...kinds) => ({ oneOf: kinds });

/** A user as the app names one in a cloud function's parameters. */
const userPointer = object({
  __type: literal('Pointer'),
  className: literal('_User'),
  objectId: text,
});

/**
 * The headers of a Parse request besides those of HTTP itself. The master key is the operator's;
 * the door checks it as a key, and a request that bears it goes past the forms below.
 */
export const parseHeaders = [
  'x-parse-application-id',
  'x-parse-rest-api-key',
  'x-parse-session-token',
  'x-parse-master-key',
];

/** The charsets of a body: JSON in UTF-8, as it is sent, with no other encoding. */
export const bodyCharsets = ['utf-8'];

/** The fields that a player sets on their own user, at the sign-up and later. */
const playerFields = {
  username: text,
  displayName: text,
  // A photo may be removed.
  photoUrl: oneOf(text, object({ __op: literal('Delete') })),
  providerId: text,
  googleId: text,
  facebookId: text,
};
const signUp = {
  ...playerFields,
  authData: oneOf(
    object({ facebook: object({ id: text, access_token: text }) }),
    object({ google: object({ id: text, code: text }) }),
  ),
};

/** Today's and the last challenge, which anybody reads as a class. */
const challengeQuery = {
  fields: { songId: text, startTime: number },
  parameters: ['where', 'order', 'keys', 'limit', 'skip'],
};

/** The cloud functions and the fields of their parameters. */
const functions = {
  checkServerAlive: {},
  getAllUserInfo: { uid: text },
  updateUserExp: { uid: text, amount: number },
  updateUserCountryCode: { uid: text, countryCode: text, countryName: text },
  setChallengeRewardClaimedTime: { uid: text, time: number, songId: text },
  updateSongRecord: {
    user: userPointer,
    songId: text,
    scoreType: text,
    score: number,
    star: number,
  },
  getSongRecordByFederatedId: {
    user: object({
      $inQuery: object({
        where: oneOf(object({ facebookId: text }), object({ googleId: text })),
        className: literal('_User'),
      }),
    }),
  },
  getInfoByFacebookId: { facebookId: text },
  getLeaderboardData: { songId: text, countryCode: text, listUid: list(text) },
  getTopHitSongList: {},
  insertNewSharedSongData: {
    owner: userPointer,
    songId: text,
    title: text,
    author: text,
    countryCode: text,
    violinFile: text,
  },
  getSharedSongs: {},
  checkNewVersions: { clientVersion: number },
  getDownloadLink: { type: text },
  getChallengeSong: {},
  getChallengeRecord: { startedTime: number },
  getChallengeRecordByUser: { user: userPointer, startedTime: number },
  updateScoreToDailyChallenge: { user: userPointer, startedTime: number, score: number },
  registerUser: { _name: text, email: text, password: text, username: text, userLang: text },
  updateUserInfo: { userLang: text, email: text, userName: text },
  getTopTranslationByLang: { userLang: text },
  getAllTranslationByKeyNLang: { userLang: text, keyName: text },
  getAllTranslationByKeyNUser: { userLang: text, username: text },
  addToTranslateCommunity: {
    userLang: text,
    stringValue: text,
    keyName: text,
    valueText: text,
    username: text,
    email: text,
  },
  voteATranslation: { keyName: text, ownerUsername: text, userLang: text, voterUsername: text },
  getKeyImageByKeyName: { keyName: text },
};

/**
 * Parse's routes as the app sends them. `body` holds the fields of a JSON object (none for a
 * request without a body); `query` the fields and parameters of a read; `batched` says that the
 * request may also be one of a batch's.
 */
export const parseForms = [
  ...Object.entries(functions).map(([name, fields]) => ({
    method: 'POST',
    path: `/parse/functions/${name}`,
    body: fields,
    batched: true,
  })),
  // Signing in; the server takes a new user of either address.
  { method: 'POST', path: '/parse/users', body: signUp },
  { method: 'POST', path: '/parse/classes/_User', body: signUp },
  // A player's own user, of either address.
  { method: 'PUT', path: '/parse/users/:id', body: playerFields, batched: true },
  { method: 'PUT', path: '/parse/classes/_User/:id', body: playerFields, batched: true },
  { method: 'GET', path: '/parse/classes/ChallengeSong', query: challengeQuery },
  { method: 'GET', path: '/parse/classes/LastChallengeSong', query: challengeQuery },
  // A player reads their own session and ends it.
  { method: 'GET', path: '/parse/sessions/me' },
  { method: 'GET', path: '/parse/sessions' },
  { method: 'GET', path: '/parse/classes/_Session' },
  { method: 'POST', path: '/parse/logout', body: {} },
  { method: 'POST', path: '/parse/batch', batch: true },
];

/**
 * Routes of Parse that only the operator has: without the master key, they answer 403, as the
 * server would. Mail and files are answered by the backend's own refusals, which follow the door.
 */
export const operatorPaths = [
  '/parse/schemas',
  '/parse/hooks',
  '/parse/config',
  '/parse/purge',
  '/parse/serverInfo',
];
export const answeredAfterTheDoor = [
  '/parse/files',
  '/parse/requestPasswordReset',
  '/parse/verificationEmailRequest',
  '/parse/apps',
];

/**
 * The identity service's operations and their fields. A field that the service checks itself
 * names the refusal that it answers for a value of another kind.
 */
const email = { kind: text, refusal: 'INVALID_EMAIL' };
const password = { kind: text, refusal: 'WEAK_PASSWORD' };
const displayName = { kind: text, refusal: 'INVALID_DISPLAY_NAME' };
const photoUrl = { kind: text, refusal: 'INVALID_PHOTO_URL' };
export const identityOperations = {
  signupNewUser: { email, password, returnSecureToken: flag },
  verifyPassword: { email, password, returnSecureToken: flag },
  verifyAssertion: { postBody: text, requestUri: text, returnSecureToken: flag },
  getAccountInfo: { idToken: text },
  setAccountInfo: {
    idToken: text,
    displayName,
    email,
    password,
    photoUrl,
    returnSecureToken: flag,
  },
  getOobConfirmationCode: {
    kind: text,
    requestType: text,
    email,
    idToken: text,
    challenge: text,
    captchaResp: text,
    userIp: text,
    newEmail: text,
  },
  deleteAccount: { idToken: text, localId: text },
};

/** The operator's confirmation of an address, with the master key as bearer token. */
export const identityConfirmation = { email };

/** A refresh of an id token: its parameters, in the query, once each; it has no body. */
export const tokenParameters = ['grant_type', 'refresh_token', 'key'];
