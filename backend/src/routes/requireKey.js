import { createHash, timingSafeEqual } from 'node:crypto';

const digest = (text) => createHash('sha256').update(text).digest();

export const bearerOf = (request) =>
  request.get('Authorization')?.match(/^Bearer (.+)$/)?.[1] ?? '';

/** Lets only those requests through that bear the key. */
export const requireKey = (key) => (request, response, next) =>
  timingSafeEqual(digest(bearerOf(request)), digest(key)) ? next() : response.sendStatus(401);
