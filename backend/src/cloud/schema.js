// The classes and their fields. Declared, because PostgreSQL cannot search a column it has not seen.

const text = { type: 'String' };
const number = { type: 'Number' };
const user = { type: 'Pointer', targetClass: '_User' };

/** Only the master key reaches the rows. */
const closed = { find: {}, get: {}, count: {}, create: {}, update: {}, delete: {}, addField: {} };
const everybody = { '*': true };
const readable = { ...closed, find: everybody, get: everybody };
const signedIn = { requiresAuthentication: true };
/** Signing in makes a user; a player's session changes that user's row alone, as its ACL says. */
const accounts = { ...closed, create: everybody, update: signedIn };
/** Only signing in makes a session, and only the server changes one; a player reads their own. */
const sessions = { ...closed, find: signedIn, get: signedIn, count: signedIn };

const define = (className, fields, classLevelPermissions = closed) => ({
  className,
  fields,
  classLevelPermissions,
});

export const schema = {
  definitions: [
    define(
      '_User',
      {
        googleId: text,
        facebookId: text,
        providerId: text,
        displayName: text,
        photoUrl: text,
        exp: number,
        countryCode: text,
        countryName: text,
        timeRewarded: number,
        songIdRewarded: text,
      },
      accounts,
    ),
    define('SongRecord', {
      user,
      songId: text,
      scoreViolin: number,
      scoreViola: number,
      scoreCello: number,
      starViolin: number,
      starViola: number,
      starCello: number,
    }),
    define('ChallengeSong', { songId: text, startTime: number }, readable),
    define('LastChallengeSong', { songId: text, startTime: number }, readable),
    define('ChallengeRecord', { user, startedTime: number, scoreViolin: number }),
    define('SharedSong', {
      owner: user,
      songId: text,
      title: text,
      author: text,
      countryCode: text,
      violinFile: text,
      revision: number,
    }),
    define('AppVersion', { versionCode: number, changeLogs: text }),
    // The app uses neither, so nobody but the master key makes them.
    define('_Installation', {}),
    define('_Role', {}),
    define('_Session', {}, sessions),
    define('Translator', { user, name: text, email: text, language: text }),
    define('Translation', { owner: user, keyName: text, language: text, value: text, like: number }),
    define('TranslationVote', {
      translation: { type: 'Pointer', targetClass: 'Translation' },
      voter: user,
    }),
  ],
};
