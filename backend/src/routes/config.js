import express from 'express';

import { page } from './page.js';

export const soundFontPath = '/soundfonts/HQSoundfont.sf2';
/** The app's page, where a store would offer it. */
export const storePagePath = '/store/violin-virelle';

const storePage = page(
  'Violin Virelle',
  `<p>Play and learn the violin on a touch screen: a bowing game, a guided fingerboard, chords,
    a songbook, leaderboards and a daily challenge.</p>
  <p><small>This page stands in for the app's page in a store.</small></p>`,
);

/** Remote configuration, the high-quality SoundFont, and the app's page. */
export function configRoutes() {
  return express
    .Router()
    .get('/config', (request, response) => response.json({ play_last_mode: true }))
    .get(storePagePath, (request, response) => response.send(storePage))
    .get(soundFontPath, (request, response) =>
      response.sendFile('/usr/share/sounds/sf2/FluidR3_GM.sf2'),
    );
}
