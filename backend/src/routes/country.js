import { execFile } from 'node:child_process';
import fs from 'node:fs';
import { promisify } from 'node:util';

import express from 'express';

const flagFolder = '/usr/share/iso-flags-svg/country-4x3';

const nameIn = (language, code) => new Intl.DisplayNames(language, { type: 'region' }).of(code);

/** The location, country-name and flag services. Everybody is in the one country given. */
export function countryRoutes(country) {
  const router = express.Router();
  router.param('code', (request, response, next, code) =>
    /^[a-z]{2}$/i.test(code) ? next() : response.sendStatus(404),
  );

  router.get('/json/', (request, response) => {
    const code = country.toUpperCase();
    response.json({ country_code: code, country_name: nameIn('en', code) });
  });

  router.get('/rest/v2/name/:code', (request, response) => {
    const region = request.params.code.toUpperCase();
    const { language } = new Intl.Locale('und', { region }).maximize();
    response.json([{ nativeName: nameIn(language, region) }]);
  });

  router.get('/data/flags/normal/:code.png', async (request, response) => {
    // Not every pair of letters is a country with a flag.
    const flag = `${flagFolder}/${request.params.code.toLowerCase()}.svg`;
    if (!fs.existsSync(flag)) return response.sendStatus(404);
    const args = ['--width=400', flag];
    const { stdout } = await promisify(execFile)('rsvg-convert', args, { encoding: 'buffer' });
    response.type('png').send(stdout);
  });
  return router;
}
