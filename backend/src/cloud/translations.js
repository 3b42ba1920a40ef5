// The translation community: players translate the app's English texts and vote for each other's.
//
// Every change is made by the session's user: a translator is a signed-in player who has
// registered, and nobody edits or votes in another's name.

import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

import {
  inTurn,
  master,
  nameLength,
  refusal,
  requiredText,
  rowsWhere,
  textUpTo,
} from './support.js';

/** The folder of file storage that holds the screenshots, one "<key>.png" each. */
export const screenshotFolder = 'TranslationScreenshots';

const keyPattern = /^[A-Z0-9_]+$/;

/** A language's code, as the app's language files are named: "de", "fil", "zh-TW". */
const languageCode = {
  required: true,
  type: String,
  options: (code) => /^[A-Za-z0-9_-]{1,16}$/.test(code),
};
/**
 * The longest translation: the app's longest text, in any of its languages, has 109 characters,
 * and a translation may take nine times as many.
 */
const translationLength = 1000;
/** As long as the identity service lets an e-mail address be. */
const emailLength = 254;

/** The app's English texts by key, as its resource folder holds them. */
export function readEnglishTexts(resources) {
  const file = path.join(resources, 'lang', 'en.json');
  return fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
}

function sessionUser(request) {
  if (!request.user) throw new Parse.Error(Parse.Error.INVALID_SESSION_TOKEN, 'Sign in first.');
  return request.user;
}

const translatorOf = (user) => rowsWhere('Translator', { user }).first(master);

async function requireTranslator(request) {
  const user = sessionUser(request);
  if (!(await translatorOf(user))) throw refusal('Only a registered translator may do this.');
  return user;
}

const translatorInfo = (translator) => ({
  Name: translator.get('name'),
  email: translator.get('email'),
  Language: translator.get('language'),
});

const isEmail = (text) => /^[^@\s]+@\S{4,}$/.test(text);

async function ownerOfEmail(email) {
  const holder = await rowsWhere('Translator', { email }).first(master);
  return holder?.get('user').id;
}

export function defineTranslations(resources, storage, origin) {
  const english = readEnglishTexts(resources);
  const knownKey = { ...requiredText, options: (key) => Object.hasOwn(english, key) };

  async function ownerNames(translations) {
    const owners = translations.map((row) => row.get('owner'));
    const profiles = await new Parse.Query('Translator')
      .containedIn('user', owners)
      .include('user')
      .findAll(master);
    return new Map(profiles.map((row) => [row.get('user').id, row]));
  }

  const ownerOf = (row, profiles) => {
    const owner = row.get('owner');
    return {
      username: owner.get('username'),
      displayName: owner.get('displayName'),
      Name: profiles.get(owner.id)?.get('name'),
    };
  };

  /** Most votes first; of equal ones, the earlier. */
  const translationsOf = async (language, fields = {}) => {
    const rows = await rowsWhere('Translation', { language, ...fields })
      .include('owner')
      .findAll(master);
    return rows.sort((a, b) => b.get('like') - a.get('like') || a.createdAt - b.createdAt);
  };

  Parse.Cloud.define(
    'getTopTranslationByLang',
    async ({ params: { userLang } }) => {
      const rows = await translationsOf(userLang);
      const profiles = await ownerNames(rows);
      const top = new Map();
      for (const row of rows) if (!top.has(row.get('keyName'))) top.set(row.get('keyName'), row);
      return Object.entries(english).map(([keyName, defaultValue]) => {
        const row = top.get(keyName);
        if (!row) return { keyName, defaultValue, like: 0, ownerUsername: '' };
        const owner = ownerOf(row, profiles);
        return {
          keyName,
          defaultValue,
          translatedValue: row.get('value'),
          like: row.get('like'),
          ownerUsername: owner.username,
          ownerDisplayName: owner.displayName,
          ownerName: owner.Name,
        };
      });
    },
    { fields: { userLang: languageCode } },
  );

  Parse.Cloud.define(
    'getAllTranslationByKeyNLang',
    async ({ params: { userLang, keyName } }) => {
      const rows = await translationsOf(userLang, { keyName });
      const profiles = await ownerNames(rows);
      return rows.map((row) => ({
        Owner: ownerOf(row, profiles),
        Like: row.get('like'),
        Value: row.get('value'),
        Language: userLang,
        LanguageKey: { Key: keyName, Value: english[keyName] },
      }));
    },
    { fields: { userLang: languageCode, keyName: knownKey } },
  );

  Parse.Cloud.define(
    'getAllTranslationByKeyNUser',
    async ({ params: { userLang, username } }) => {
      const owner = await new Parse.Query(Parse.User).equalTo('username', username).first(master);
      if (!owner) return [];
      const rows = await rowsWhere('Translation', { language: userLang, owner }).findAll(master);
      return rows.map((row) => ({
        keyName: row.get('keyName'),
        translation: { Value: row.get('value') },
      }));
    },
    { fields: { userLang: languageCode, username: requiredText } },
  );

  Parse.Cloud.define(
    'registerUser',
    (request) => {
      const user = sessionUser(request);
      const { _name: name, userLang: language } = request.params;
      const email = request.params.email.trim();
      if (!isEmail(email) || !name.trim()) throw refusal('A name and an e-mail address, please.');
      // The account is the session's: a user name or password in the request names nobody.
      return inTurn(async () => {
        const holder = await ownerOfEmail(email);
        if (holder && holder !== user.id) throw refusal('Another translator has this address.');
        const translator = (await translatorOf(user)) ?? new Parse.Object('Translator', { user });
        await translator.save({ name, email, language }, master);
        return translatorInfo(translator);
      });
    },
    {
      fields: {
        _name: textUpTo(nameLength),
        email: textUpTo(emailLength),
        userLang: languageCode,
      },
    },
  );

  Parse.Cloud.define(
    'updateUserInfo',
    (request) => {
      const user = sessionUser(request);
      const { userName: name, userLang: language } = request.params;
      const email = request.params.email.trim();
      return inTurn(async () => {
        const translator = await translatorOf(user);
        if (!translator) return 'NO_EMAIL';
        const holder = await ownerOfEmail(email);
        if (holder && holder !== user.id) throw refusal('Another translator has this address.');
        if (!isEmail(email) || !name.trim()) throw refusal('A name and an e-mail address, please.');
        await translator.save({ name, email, language }, master);
        return translatorInfo(translator);
      });
    },
    {
      fields: {
        userName: textUpTo(nameLength),
        email: textUpTo(emailLength),
        userLang: languageCode,
      },
    },
  );

  Parse.Cloud.define(
    'addToTranslateCommunity',
    async (request) => {
      const owner = await requireTranslator(request);
      const { userLang: language, keyName, stringValue: value } = request.params;
      if (!value.trim()) throw refusal('An empty translation.');
      return inTurn(async () => {
        const same = await rowsWhere('Translation', { language, keyName, value })
          .notEqualTo('owner', owner)
          .first(master);
        if (same) return { valueTranslated: true };
        const identity = { language, keyName, owner };
        const row = await rowsWhere('Translation', identity).first(master);
        if (row?.get('value') === value) return { Value: value };
        // Votes were given to the text that this one replaces.
        if (row) {
          const votes = await rowsWhere('TranslationVote', { translation: row }).findAll(master);
          await Parse.Object.destroyAll(votes, master);
        }
        const saved = row ?? new Parse.Object('Translation', identity);
        await saved.save({ value, like: 0 }, master);
        return { Value: value };
      });
    },
    {
      fields: {
        userLang: languageCode,
        keyName: knownKey,
        stringValue: textUpTo(translationLength),
      },
    },
  );

  Parse.Cloud.define(
    'voteATranslation',
    async (request) => {
      const voter = sessionUser(request);
      const { userLang: language, keyName, ownerUsername } = request.params;
      const owner = await new Parse.Query(Parse.User)
        .equalTo('username', ownerUsername)
        .first(master);
      if (!owner) throw refusal('No such translation.');
      return inTurn(async () => {
        const row = await rowsWhere('Translation', { language, keyName, owner }).first(master);
        if (!row) throw refusal('No such translation.');
        const isOwn = owner.id === voter.id;
        const earlier = await rowsWhere('TranslationVote', { translation: row, voter }).first(master);
        if (!isOwn && !earlier) {
          await new Parse.Object('TranslationVote', { translation: row, voter }).save(null, master);
          await row.save({ like: row.get('like') + 1 }, master);
        }
        return { Like: row.get('like') };
      });
    },
    { fields: { userLang: languageCode, keyName: knownKey, ownerUsername: requiredText } },
  );

  Parse.Cloud.define(
    'getKeyImageByKeyName',
    ({ params: { keyName } }) => {
      if (!keyPattern.test(keyName)) return {};
      const file = path.join(storage, screenshotFolder, `${keyName}.png`);
      if (!fs.existsSync(file)) return {};
      // A new picture gets a new name, so that the app fetches it again.
      const digest = createHash('sha1').update(fs.readFileSync(file)).digest('hex').slice(0, 12);
      return {
        Image: {
          url: `${origin}/storage/${screenshotFolder}/${keyName}.png`,
          name: `${keyName}-${digest}.png`,
        },
      };
    },
    { fields: { keyName: knownKey } },
  );
}
