// The door in front of Parse, the identity service and its tokens: a request that is none of the
// app's forms (`./appForms.js`) is refused here, before a route or the Parse server reads it.
// Each refusal says "Not a request of the app: " and what of the request is not.

import { createRequire } from 'node:module';

import express from 'express';

import { isKey } from '../routes/requireKey.js';
import {
  answeredAfterTheDoor,
  bodyCharsets,
  identityConfirmation,
  identityOperations,
  operatorPaths,
  parseForms,
  parseHeaders,
  tokenParameters,
} from './appForms.js';
import { kindProblem, parseRequestProblem } from './forms.js';

const require = createRequire(import.meta.url);
const Parse = require('parse/node');

export const doorPrefix = 'Not a request of the app: ';

/** Whether a request comes with a body, which then has its length or is chunked. */
const hasBody = ({ headers }) =>
  headers['transfer-encoding'] !== undefined || Number(headers['content-length']) > 0;

/**
 * What of a body's headers the app never sends, or nothing: an encoding (a compressed body would
 * pass the bounds that hold it as it arrives) or a charset other than UTF-8. Whatever its type, a
 * body is read as JSON, as every route of the door reads it.
 */
export function encodingProblem(request) {
  const encoding = request.headers['content-encoding'];
  if (encoding !== undefined && encoding.trim().toLowerCase() !== 'identity') {
    return 'a body is sent as it is, with no Content-Encoding';
  }
  const [, ...parameters] = (request.headers['content-type'] ?? '').split(';');
  for (const parameter of parameters) {
    const [name, value = ''] = parameter.split('=').map((part) => part.trim().toLowerCase());
    if (name === 'charset' && !bodyCharsets.includes(value.replace(/^"(.*)"$/, '$1'))) {
      return 'a body is JSON in UTF-8';
    }
  }
  return undefined;
}

const parseRefusal = (response, status, code, problem) =>
  response.headersSent || response.status(status).json({ code, error: doorPrefix + problem });

/** Reads a JSON body of any kind, as it came: an encoded one has been refused before. */
const readJson = (limit) =>
  express.json({ type: () => true, limit, strict: false, inflate: false });
const readParseJson = readJson('1mb');

/** Whether the path is one of those or lies below one, its names read without regard to case. */
const isWithin = (path, prefixes) => {
  const lower = path.toLowerCase();
  return prefixes.some((prefix) => {
    const route = prefix.toLowerCase();
    return lower === route || lower.startsWith(`${route}/`);
  });
};

/**
 * The door of Parse, for every request under /parse. The master key, checked as a key, lets the
 * operator past the forms (not past the encodings); a wrong one is refused.
 */
export function parseDoor({ masterKey }) {
  return (request, response, next) => {
    const encoding = encodingProblem(request);
    if (encoding) return parseRefusal(response, 415, Parse.Error.INVALID_JSON, encoding);
    const masterKeyGiven = request.get('X-Parse-Master-Key');
    if (masterKeyGiven !== undefined) {
      if (isKey(masterKeyGiven, masterKey)) return next();
      return parseRefusal(response, 403, Parse.Error.OPERATION_FORBIDDEN, 'that is no master key');
    }
    const header = Object.keys(request.headers).find(
      (name) => name.startsWith('x-parse-') && !parseHeaders.includes(name),
    );
    if (header !== undefined) {
      return parseRefusal(response, 400, Parse.Error.INVALID_JSON, `${header} is no header of it`);
    }
    const [path, query = ''] = request.originalUrl.split('?');
    if (isWithin(path, operatorPaths)) {
      return parseRefusal(response, 403, Parse.Error.OPERATION_FORBIDDEN, "that is the operator's");
    }
    if (isWithin(path, answeredAfterTheDoor)) return next();
    readParseJson(request, response, (error) => {
      if (error) return parseRefusal(response, 400, Parse.Error.INVALID_JSON, 'the body is JSON');
      const search = new URLSearchParams(query);
      const problem = parseRequestProblem(parseForms, {
        method: request.method,
        path,
        search,
        body: request.body,
      });
      const code = search.size > 0 ? Parse.Error.INVALID_QUERY : Parse.Error.INVALID_JSON;
      if (problem) return parseRefusal(response, 400, code, problem);
      next();
    });
  };
}

/**
 * For every other route, the realtime database and storage among them: a body of the app's
 * encoding and charset alone, since a compressed one would be decoded past the bounds that hold
 * it as it arrives. The Parse routes and the identity service answer this in their own forms.
 */
export function bodyEncodings(request, response, next) {
  const service = request.path.split('/')[1]?.toLowerCase();
  if (['parse', 'identity', 'token'].includes(service)) return next();
  const encoding = encodingProblem(request);
  if (encoding) return response.status(415).json({ error: doorPrefix + encoding });
  next();
}

/** The identity service's refusal, in its form. */
const identityRefusal = (response, status, message) =>
  response.headersSent || response.status(status).json({ error: { code: status, message } });

/**
 * For the identity service and its tokens: a POST, as the app sends each of their operations, with
 * a body of the app's encoding and charset alone.
 */
export function identityEncodings(request, response, next) {
  if (request.method !== 'POST') {
    return identityRefusal(response, 400, `${doorPrefix}${request.method} is no method of it`);
  }
  const encoding = encodingProblem(request);
  if (encoding) return identityRefusal(response, 415, doorPrefix + encoding);
  next();
}

const hasControlCharacter = (value) => typeof value === 'string' && /\p{Cc}/u.test(value);

/**
 * What is wrong with the body of an identity operation, or nothing: each field of the kind that
 * the app sends. A field that the service checks itself answers its own refusal; a text with a
 * control character, the service's refusal of every such text.
 */
export function identityProblem(fields, body) {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) {
    return doorPrefix + 'the body is a JSON object';
  }
  for (const [name, value] of Object.entries(body)) {
    const field = Object.hasOwn(fields, name) ? fields[name] : undefined;
    if (field === undefined) {
      if (hasControlCharacter(value)) return 'INVALID_ARGUMENT';
      return `${doorPrefix}${name} is no field of it`;
    }
    const kind = field.kind ?? field;
    const problem = kindProblem(value, kind, name);
    if (problem) return field.refusal ?? doorPrefix + problem;
  }
  return undefined;
}

/** The door of an identity operation, once its body is read. */
export function identityDoor(request, response, next) {
  const { operation } = request.params;
  if (!Object.hasOwn(identityOperations, operation)) {
    return identityRefusal(response, 400, `${doorPrefix}${operation} is no operation of the app`);
  }
  const problem = identityProblem(identityOperations[operation], request.body ?? {});
  if (problem) return identityRefusal(response, 400, problem);
  next();
}

/** The door of the operator's confirmation of an address, once its body is read. */
export function confirmationDoor(request, response, next) {
  const problem = identityProblem(identityConfirmation, request.body ?? {});
  if (problem) return identityRefusal(response, 400, problem);
  next();
}

/** The door of a refresh of tokens: its parameters once each in the query, and no body. */
export function tokenDoor(request, response, next) {
  const search = new URLSearchParams(request.originalUrl.split('?')[1] ?? '');
  const names = [...search.keys()];
  const stray = names.find(
    (name, index) => !tokenParameters.includes(name) || names.indexOf(name) !== index,
  );
  if (stray !== undefined) {
    return identityRefusal(response, 400, `${doorPrefix}${stray} is no parameter of it, or twice`);
  }
  if (hasBody(request)) return identityRefusal(response, 400, `${doorPrefix}it has no body`);
  next();
}
