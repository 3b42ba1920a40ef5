// What the cloud functions share. `Parse` is the global that the server provides.

export const master = { useMasterKey: true };

/** The longest list that a leaderboard or the standings of a challenge hold. */
export const boardSize = 100;

export const requiredText = { required: true, type: String };
export const requiredNumber = { required: true, type: Number };
export const requiredObject = { required: true, type: Object };

export const refusal = (message) => new Parse.Error(Parse.Error.VALIDATION_ERROR, message);

/** The named fields of a row, as far as it has them. */
export function pick(row, fields) {
  return Object.fromEntries(fields.filter((f) => row.has(f)).map((f) => [f, row.get(f)]));
}

/** What other players may know of a user. */
export function publicUser(user) {
  const fields = ['displayName', 'facebookId', 'googleId', 'photoUrl', 'providerId'];
  return { objectId: user.id, uid: user.id, ...pick(user, fields) };
}

export const userById = (uid) => new Parse.Query(Parse.User).get(uid, master);

/** The server hands a pointer in a request on either as it came or as an object. */
export const userOf = (pointer) => userById(pointer.id ?? pointer.objectId);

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
