import express from 'express';

export const soundFontPath = '/soundfonts/HQSoundfont.sf2';

/** Remote configuration, and the high-quality SoundFont with the database entry that names it. */
export function configRoutes(origin) {
  return express
    .Router()
    .get('/config', (request, response) => response.json({ play_last_mode: true }))
    .get('/database/DownloadLink/Soundfont.json', (request, response) =>
      response.json(origin + soundFontPath),
    )
    .get(soundFontPath, (request, response) =>
      response.sendFile('/usr/share/sounds/sf2/FluidR3_GM.sf2'),
    );
}
