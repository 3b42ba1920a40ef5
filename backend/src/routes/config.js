import express from 'express';

export const soundFontPath = '/soundfonts/HQSoundfont.sf2';

/** Remote configuration, and the high-quality SoundFont. */
export function configRoutes() {
  return express
    .Router()
    .get('/config', (request, response) => response.json({ play_last_mode: true }))
    .get(soundFontPath, (request, response) =>
      response.sendFile('/usr/share/sounds/sf2/FluidR3_GM.sf2'),
    );
}
