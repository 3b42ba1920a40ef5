import fs from 'node:fs/promises';
import path from 'node:path';

import express from 'express';

import { requireKey } from './requireKey.js';

const uploadFolders = ['Songs', 'SharedSongs', 'SharedPictures', 'TranslationScreenshots'];

const isPlainName = (name) => name !== '' && name !== '.' && name !== '..' && !/[/\0]/.test(name);

/** File storage: anybody may GET a file, and the holder of the upload key may PUT one. */
export function storageRoutes(root, uploadKey) {
  const body = express.raw({ type: () => true, limit: '10mb' });
  return express
    .Router()
    .use(express.static(root, { dotfiles: 'allow', index: false, redirect: false }))
    .put('/*names', requireKey(uploadKey), body, async (request, response) => {
      const { names } = request.params;
      const isAllowed = names.length > 1 && uploadFolders.includes(names[0]);
      if (!isAllowed || !names.every(isPlainName) || !request.body) return response.sendStatus(400);
      const file = path.join(root, ...names);
      await fs.mkdir(path.dirname(file), { recursive: true });
      await fs.writeFile(file, request.body);
      response.sendStatus(201);
    });
}
