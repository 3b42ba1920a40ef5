// What the publisher offers: the server itself, newer versions of the app, the large SoundFont.

import { master, pick, requiredNumber } from './support.js';

export function defineReleases(soundFontUrl) {
  Parse.Cloud.define('checkServerAlive', () => true);

  Parse.Cloud.define(
    'checkNewVersions',
    async ({ params: { clientVersion } }) => {
      const query = new Parse.Query('AppVersion').greaterThan('versionCode', clientVersion);
      const versions = await query.descending('versionCode').find(master);
      return versions.map((row) => pick(row, ['versionCode', 'changeLogs']));
    },
    { fields: { clientVersion: requiredNumber } },
  );

  Parse.Cloud.define('getDownloadLink', ({ params }) =>
    params.type === 'Soundfont' ? { link: soundFontUrl } : undefined,
  );
}
