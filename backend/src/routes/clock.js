import express from 'express';

import { requireKey } from './requireKey.js';

/** PUT /clock {"now": MS}, bearing the master key, sets the server's date. */
export function clockRoutes(clock, masterKey) {
  return express
    .Router()
    .put('/clock', requireKey(masterKey), express.json(), (request, response) => {
      if (!Number.isFinite(request.body?.now)) return response.sendStatus(400);
      clock.set(request.body.now);
      response.json({ now: clock.now() });
    });
}
