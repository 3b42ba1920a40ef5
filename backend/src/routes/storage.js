import fs from 'node:fs/promises';
import path from 'node:path';

import express from 'express';

import { master } from '../cloud/support.js';
import { isKey } from './requireKey.js';

const isPlainName = (name) => name !== '' && name !== '.' && name !== '..' && !/[/\0]/.test(name);
const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/**
 * Where a player may store a file: a folder of their own under "SharedSongs/" ("TITLE_UID") or
 * "SharedPictures/" ("UID"). The catalogue's "Songs/" is the server's.
 */
function isOwnPlace([folder, owner, file, ...deeper], uid) {
  if (file === undefined || deeper.length > 0) return false;
  if (folder === 'SharedSongs') return owner.endsWith(`_${uid}`);
  return folder === 'SharedPictures' && owner === uid;
}

/** A guest shares a picture of their rank: a new PNG under a random name, which nobody replaces. */
const isGuestPicture = ([folder, owner, file, ...deeper]) =>
  folder === 'SharedPictures' &&
  owner === 'guests' &&
  /^[0-9a-f]{32}\.png$/.test(file ?? '') &&
  deeper.length === 0;

/** The user whose session the request bears, if it is a live one. */
async function sessionUser(request) {
  const token = request.get('X-Parse-Session-Token');
  if (!token) return undefined;
  const session = await new Parse.Query(Parse.Session).equalTo('sessionToken', token).first(master);
  const isLive = session && !(session.get('expiresAt') < new Date());
  return isLive ? session.get('user') : undefined;
}

/**
 * Lets a PUT through to the place that its sender may write, which goes into `locals.file`. The
 * operator, with the master key, may write anywhere, the catalogue's "Songs/" among it.
 */
const checkPlace = (root, masterKey) => async (request, response, next) => {
  const { names } = request.params;
  if (!names.every(isPlainName)) return response.sendStatus(400);
  response.locals.file = path.join(root, ...names);
  const presentedKey = request.get('X-Parse-Master-Key');
  if (presentedKey !== undefined)
    return isKey(presentedKey, masterKey) ? next() : response.sendStatus(401);
  if (isGuestPicture(names)) {
    response.locals.isGuest = true;
    return next();
  }
  const user = await sessionUser(request);
  if (!user) return response.sendStatus(401);
  return isOwnPlace(names, user.id) ? next() : response.sendStatus(403);
};

async function store(request, response) {
  const { file, isGuest } = response.locals;
  if (!Buffer.isBuffer(request.body) || request.body.length === 0) return response.sendStatus(400);
  if (isGuest && !request.body.subarray(0, pngSignature.length).equals(pngSignature))
    return response.sendStatus(400);
  await fs.mkdir(path.dirname(file), { recursive: true });
  try {
    await fs.writeFile(file, request.body, { flag: isGuest ? 'wx' : 'w' });
  } catch (error) {
    if (error.code === 'EEXIST') return response.sendStatus(409);
    throw error;
  }
  response.sendStatus(201);
}

/**
 * File storage: anybody may GET a file, a signed-in player may PUT one in their folders, a guest
 * may add a sharing picture, and the operator may PUT any file.
 */
export function storageRoutes(root, masterKey) {
  const body = express.raw({ type: () => true, limit: '10mb' });
  return express
    .Router()
    .use(express.static(root, { dotfiles: 'allow', index: false, redirect: false }))
    .put('/*names', checkPlace(root, masterKey), body, store);
}
