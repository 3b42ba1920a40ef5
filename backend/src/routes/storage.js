import fs from 'node:fs/promises';
import path from 'node:path';

import express from 'express';

import { master } from '../cloud/support.js';
import { makingLimit } from '../makingLimit.js';
import { isPng } from '../png.js';
import { isSongFolderOf, namesOfEncoded } from '../storagePaths.js';
import { isKey } from './requireKey.js';

const kibibytes = 1024;
const mebibytes = 1024 * kibibytes;
/**
 * The rank picture that the app shares is 1200 × 630 pixels on every screen and about 350 KB;
 * photos as avatars could add some 70 KB. A picture may have more than twice that.
 */
const largestPicture = 1 * mebibytes;
/** What the rows of a picture may take once inflated: five times those of the app's pictures. */
const largestPixels = 16 * mebibytes;
/** The app plays no song file that is longer, so it publishes none either. */
const largestSong = 16 * mebibytes;
const hour = 60 * 60 * 1000;
/** Seconds after which a client may try a full total again. */
const fullRetryAfter = 24 * 60 * 60;

/** Lets only plain paths through, whatever the method, and puts their names in `locals.names`. */
const checkPath = (request, response, next) => {
  const names = namesOfEncoded(request.path.slice(1));
  if (!names) return response.status(400).json({ error: 'that is no storage path' });
  response.locals.names = names;
  next();
};

/**
 * Where a player may store a file: a folder of their own under "SharedSongs/" ("TITLE_UID") or
 * "SharedPictures/" ("UID"). The catalogue's "Songs/" is the server's.
 */
function isOwnPlace([folder, owner, file, ...deeper], uid) {
  if (file === undefined || deeper.length > 0) return false;
  if (folder === 'SharedSongs') return isSongFolderOf(owner, uid);
  return folder === 'SharedPictures' && owner === uid;
}

/** A guest shares a picture of their rank: a new PNG under a random name, which nobody replaces. */
const isGuestPicture = ([folder, owner, file, ...deeper]) =>
  folder === 'SharedPictures' &&
  owner === 'guests' &&
  /^[0-9a-f]{32}\.png$/.test(file ?? '') &&
  deeper.length === 0;

/** The user whose session the request bears, if it is a live one of a user who is still there. */
async function sessionUser(request) {
  const token = request.get('X-Parse-Session-Token');
  if (!token) return undefined;
  const sessions = new Parse.Query(Parse.Session).equalTo('sessionToken', token).include('user');
  const session = await sessions.first(master);
  const user = session?.get('user');
  const isLive = user?.createdAt !== undefined && !(session.get('expiresAt') < new Date());
  return isLive ? user : undefined;
}

/**
 * Lets a PUT through to the place that its sender may write, which goes into `locals.file`, and
 * names in `locals.owner` whose total it counts against: "guests", or the player's id. The
 * operator, with the master key, may write anywhere, the catalogue's "Songs/" among it.
 */
const checkPlace = (root, masterKey) => async (request, response, next) => {
  const { names } = response.locals;
  response.locals.file = path.join(root, ...names);
  response.locals.isPicture = names[0] === 'SharedPictures';
  const presentedKey = request.get('X-Parse-Master-Key');
  if (presentedKey !== undefined)
    return isKey(presentedKey, masterKey) ? next() : response.sendStatus(401);
  if (isGuestPicture(names)) {
    response.locals.owner = 'guests';
    return next();
  }
  const user = await sessionUser(request);
  if (!user) return response.sendStatus(401);
  response.locals.owner = user.id;
  return isOwnPlace(names, user.id) ? next() : response.sendStatus(403);
};

/** The most that a body to the path of storage may hold: a picture's, or a song's. */
export const largestBody = (storagePath) =>
  storagePath.startsWith('/SharedPictures/') ? largestPicture : largestSong;

/** Reads a body of at most the size that the place takes: a picture's, or a song's. */
const readBody = () => {
  const parserFor = (limit) => express.raw({ type: () => true, limit });
  const [picture, song] = [parserFor(largestPicture), parserFor(largestSong)];
  return (request, response, next) =>
    (response.locals.isPicture ? picture : song)(request, response, next);
};

/** The bytes of the files in the folders; a folder that is not there holds none. */
async function bytesIn(folders) {
  const sizeOf = async (folder) => {
    const entries = await fs.readdir(folder, { withFileTypes: true }).catch(() => []);
    const files = entries.filter((entry) => entry.isFile());
    const stats = await Promise.all(files.map((file) => fs.stat(path.join(folder, file.name))));
    return stats.reduce((sum, { size }) => sum + size, 0);
  };
  const sizes = await Promise.all(folders.map(sizeOf));
  return sizes.reduce((sum, size) => sum + size, 0);
}

/**
 * What an owner has stored already: the guests their folder of pictures, a player their folders
 * of pictures and of songs.
 */
async function storedBy(root, owner) {
  const pictures = path.join(root, 'SharedPictures', owner);
  if (owner === 'guests') return bytesIn([pictures]);
  const songs = path.join(root, 'SharedSongs');
  const songFolders = await fs.readdir(songs).catch(() => []);
  const ownSongFolders = songFolders.filter((folder) => isSongFolderOf(folder, owner));
  return bytesIn([pictures, ...ownSongFolders.map((folder) => path.join(songs, folder))]);
}

/**
 * Keeps each owner within their total. The stores of one owner run one after the other, so that
 * each one counts what the one before it left.
 */
class Totals {
  #root;
  #limits;
  #queues = new Map();

  constructor(root, limits) {
    this.#root = root;
    this.#limits = limits;
  }

  /**
   * Runs `write` when the bytes fit beside what the owner has stored, less the file that they
   * replace, and says whether it ran. The operator, who is no owner, has no total.
   */
  async store(owner, file, bytes, write) {
    if (owner === undefined) return write().then(() => true);
    const bound = owner === 'guests' ? this.#limits.guestBytes : this.#limits.playerBytes;
    return this.#inTurn(owner, async () => {
      const replaced = await fs.stat(file).then(({ size }) => size, () => 0);
      const stored = (await storedBy(this.#root, owner)) - replaced;
      if (stored + bytes > bound) return false;
      await write();
      return true;
    });
  }

  #inTurn(owner, task) {
    const done = (this.#queues.get(owner) ?? Promise.resolve()).then(task);
    const settled = done.catch(() => {});
    this.#queues.set(owner, settled);
    settled.then(() => this.#queues.get(owner) === settled && this.#queues.delete(owner));
    return done;
  }
}

const store = (totals) => async (request, response) => {
  const { file, owner, isPicture } = response.locals;
  const { body } = request;
  if (!Buffer.isBuffer(body) || body.length === 0) return response.sendStatus(400);
  if (isPicture && !(await isPng(body, largestPixels)))
    return response.status(400).json({ error: 'a picture is a PNG file' });
  const isGuest = owner === 'guests';
  const write = async () => {
    await fs.mkdir(path.dirname(file), { recursive: true });
    await fs.writeFile(file, body, { flag: isGuest ? 'wx' : 'w' });
  };
  try {
    const isStored = await totals.store(owner, file, body.length, write);
    // A total that is full empties only when the operator clears it, so the client is told to
    // come back no sooner than a day later.
    if (!isStored) {
      const space = isGuest ? 'the guests’ pictures' : 'your files';
      response.set('Retry-After', String(fullRetryAfter));
      return response.status(429).json({ error: `the space for ${space} is full` });
    }
  } catch (error) {
    if (error.code === 'EEXIST') return response.sendStatus(409);
    throw error;
  }
  response.sendStatus(201);
};

/**
 * A few pictures an hour for each address of guests, counted on the server's clock. Each picture
 * counts from when it comes, whether or not its client waits for the answer; only one that is not
 * stored gives its place back.
 */
const guestQuota = (clock, limits) =>
  makingLimit(clock, {
    windowMs: hour,
    limit: limits.guestPicturesPerHour,
    skip: (request, response) => response.locals.owner !== 'guests',
    made: (response) => response.statusCode < 400,
    refuse: (request, response) =>
      response.status(429).json({ error: 'guests may store no more pictures from here for now' }),
  });

/**
 * File storage: anybody may GET a file, a signed-in player may PUT one in their folders, a guest
 * may add a sharing picture, and the operator may PUT any file. A picture must be a PNG, and the
 * guests and each player have a total that their files may take (`limits`).
 */
export function storageRoutes(root, { masterKey, clock, limits }) {
  return express
    .Router()
    .use(checkPath)
    .use(express.static(root, { dotfiles: 'allow', index: false, redirect: false }))
    .put(
      '/*names',
      checkPlace(root, masterKey),
      guestQuota(clock, limits),
      readBody(),
      store(new Totals(root, limits)),
    );
}
