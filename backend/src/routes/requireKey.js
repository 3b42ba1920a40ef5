import { createHash, timingSafeEqual } from 'node:crypto';

const digest = (text) => createHash('sha256').update(text).digest();

export const bearerOf = (request) =>
  request.get('Authorization')?.match(/^Bearer (.+)$/)?.[1] ?? '';

/** Whether a presented value is the key, in a time that does not tell how much of it matched. */
export const isKey = (presented, key) =>
  key !== '' && timingSafeEqual(digest(presented ?? ''), digest(key));

/** Lets only those requests through that bear the key. */
export const requireKey = (key) => (request, response, next) =>
  isKey(bearerOf(request), key) ? next() : response.sendStatus(401);
