// What the cloud functions share. `Parse` is the global that the server provides.

import { isPictureAddress } from '../pictureAddress.js';
import { isPlainName } from '../storagePaths.js';

export const master = { useMasterKey: true };

/** The longest list that a leaderboard or the standings of a challenge hold. */
export const boardSize = 100;

export const requiredNumber = { required: true, type: Number };

export const hasControlCharacter = (text) => /\p{Cc}/u.test(text);

/** A text of at most `longest` characters, none of them a control character. */
export const textUpTo = (longest, required = true) => ({
  required,
  type: String,
  options: (value) => value.length <= longest && !hasControlCharacter(value),
});
/** A text that names something, as a key or an id does: a song, a language, a user. */
export const requiredText = textUpTo(200);
/** The name of a song's file, or of its folder in storage: one plain name. */
export const fileName = {
  ...requiredText,
  options: (value) => requiredText.options(value) && isPlainName(value),
};

/** The id of a row, as the server makes them. */
export const isObjectId = (id) => typeof id === 'string' && /^[A-Za-z0-9]{1,32}$/.test(id);
/** A pointer to a user, or the user as an object: either has the user's id. */
export const userPointer = {
  required: true,
  type: Object,
  options: (value) => isObjectId(idOf(value)),
};
/** A whole number from 0 on, such as a score or a date. */
export const count = { required: true, type: Number, options: (value) => isCount(value) };
export const isCount = (value) => Number.isSafeInteger(value) && value >= 0;
export const countryCodeField = (required) => ({
  required,
  type: String,
  options: (value) => isCountryCode(value),
});
export const isCountryCode = (code) => /^[A-Z]{2}$/.test(code);

/** The longest name of a player, a country, a song or its author. */
export const nameLength = 100;

export const refusal = (message) => new Parse.Error(Parse.Error.VALIDATION_ERROR, message);

/** The user of a pointer, which the server hands on either as it came or as an object. */
export const idOf = (pointer) => pointer?.id ?? pointer?.objectId;

/**
 * The signed-in player of a request that changes something, who may name only themselves. Cloud
 * code runs with the master key, so this is the one check between a player and another's rows.
 */
export function ownUser({ user }, claimedId) {
  if (!user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in first.');
  if (claimedId !== user.id) throw refusal('That belongs to another player.');
  return user;
}

/** The named fields of a row, as far as it has them. */
export function pick(row, fields) {
  return Object.fromEntries(fields.filter((f) => row.has(f)).map((f) => [f, row.get(f)]));
}

/** What other players may know of a user. A photo that is no picture address stays untold. */
export function publicUser(user) {
  const fields = ['displayName', 'facebookId', 'googleId', 'providerId'];
  const photoUrl = user.get('photoUrl');
  const photo = isPictureAddress(photoUrl) ? { photoUrl } : {};
  return { objectId: user.id, uid: user.id, ...pick(user, fields), ...photo };
}

export const userById = (uid) => new Parse.Query(Parse.User).get(uid, master);

export const userOf = (pointer) => userById(idOf(pointer));

export function rowsWhere(className, fields) {
  const query = new Parse.Query(className);
  for (const [field, value] of Object.entries(fields)) query.equalTo(field, value);
  return query;
}

let lastChange = Promise.resolve();

/** Runs changes one after another, so that two requests never both create the same row. */
export function inTurn(change) {
  const result = lastChange.then(change);
  lastChange = result.catch(() => {});
  return result;
}

/** Lets `change` edit the one row with these fields, which is made when missing. */
export function upsert(className, identity, change) {
  return inTurn(async () => {
    const found = await rowsWhere(className, identity).first(master);
    const row = found ?? new Parse.Object(className, identity);
    change(row);
    return row.save(null, master);
  });
}
