import fs from 'node:fs/promises';
import path from 'node:path';

import express from 'express';

import { master } from '../cloud/support.js';

const isPlainName = (name) => name !== '' && name !== '.' && name !== '..' && !/[/\0]/.test(name);

/**
 * Where a player may store a file: a folder of their own under "SharedSongs/" ("TITLE_UID") or
 * "SharedPictures/" ("UID"). The catalogue's "Songs/" is the server's.
 */
function isOwnPlace([folder, owner, file, ...deeper], uid) {
  if (file === undefined || deeper.length > 0) return false;
  if (folder === 'SharedSongs') return owner.endsWith(`_${uid}`);
  return folder === 'SharedPictures' && owner === uid;
}

/** The user whose session the request bears, if it is a live one. */
async function sessionUser(request) {
  const token = request.get('X-Parse-Session-Token');
  if (!token) return undefined;
  const session = await new Parse.Query(Parse.Session).equalTo('sessionToken', token).first(master);
  const isLive = session && !(session.get('expiresAt') < new Date());
  return isLive ? session.get('user') : undefined;
}

/** File storage: anybody may GET a file, and a signed-in player may PUT one in their folders. */
export function storageRoutes(root) {
  const body = express.raw({ type: () => true, limit: '10mb' });
  return express
    .Router()
    .use(express.static(root, { dotfiles: 'allow', index: false, redirect: false }))
    .put('/*names', async (request, response, next) => {
      const user = await sessionUser(request);
      if (!user) return response.sendStatus(401);
      const { names } = request.params;
      if (!names.every(isPlainName) || !isOwnPlace(names, user.id)) return response.sendStatus(403);
      response.locals.file = path.join(root, ...names);
      next();
    })
    .put('/*names', body, async (request, response) => {
      if (!request.body) return response.sendStatus(400);
      const { file } = response.locals;
      await fs.mkdir(path.dirname(file), { recursive: true });
      await fs.writeFile(file, request.body);
      response.sendStatus(201);
    });
}
