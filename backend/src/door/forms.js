// Reads a request against the table of the app's forms (`./appForms.js`) and tells what of it,
// if anything, is not of them. Only plain data is read: an object's own fields, never a property
// that it has by its prototype.

import { addressInOneForm } from '../addresses.js';

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);

const kindTests = {
  text: (value) => typeof value === 'string',
  number: (value) => typeof value === 'number' && Number.isFinite(value),
  flag: (value) => typeof value === 'boolean',
};

const describe = (kind) => {
  if (typeof kind === 'string') return kind === 'flag' ? 'true or false' : `a ${kind}`;
  if (kind.literal !== undefined) return JSON.stringify(kind.literal);
  if (kind.list) return `a list of ${describe(kind.list).replace(/^an? /, '')}s`;
  if (kind.oneOf) return kind.oneOf.map(describe).join(' or ');
  return 'an object of its fields';
};

/**
 * What is wrong with `value` as a value of `kind`, or nothing. `name` says where it is, as
 * "user.objectId".
 */
export function kindProblem(value, kind, name) {
  if (typeof kind === 'string') {
    return kindTests[kind](value) ? undefined : `${name} is ${describe(kind)}`;
  }
  if (Object.hasOwn(kind, 'literal')) {
    return value === kind.literal ? undefined : `${name} is ${describe(kind)}`;
  }
  if (kind.list) {
    if (!Array.isArray(value)) return `${name} is ${describe(kind)}`;
    for (const [index, item] of value.entries()) {
      const problem = kindProblem(item, kind.list, `${name}[${index}]`);
      if (problem) return problem;
    }
    return undefined;
  }
  if (kind.oneOf) {
    const problems = kind.oneOf.map((each) => kindProblem(value, each, name));
    return problems.includes(undefined) ? undefined : problems[0];
  }
  return fieldsProblem(value, kind.object, name);
}

/** What is wrong with `value` as an object of those fields, each of its kind, or nothing. */
export function fieldsProblem(value, fields, name) {
  if (!isObject(value)) return `${name || 'the body'} is an object`;
  for (const [field, item] of Object.entries(value)) {
    const path = name ? `${name}.${field}` : field;
    if (!Object.hasOwn(fields, field)) return `${path} is no field of it`;
    const problem = kindProblem(item, fields[field], path);
    if (problem) return problem;
  }
  return undefined;
}

/** The operators of a field's constraint, by what their argument is. */
const operators = {
  $eq: 'value',
  $ne: 'value',
  $lt: 'value',
  $lte: 'value',
  $gt: 'value',
  $gte: 'value',
  $in: 'list',
  $nin: 'list',
  $exists: 'flag',
};

function constraintProblem(constraint, kind, field) {
  if (!isObject(constraint)) return kindProblem(constraint, kind, field);
  const entries = Object.entries(constraint);
  if (entries.length === 0) return `${field} has no operator`;
  for (const [operator, argument] of entries) {
    const name = `${field}.${operator}`;
    const takes = Object.hasOwn(operators, operator) ? operators[operator] : undefined;
    if (takes === undefined) return `${name} is no operator of a query`;
    const argumentKind = { value: kind, list: { list: kind }, flag: 'flag' }[takes];
    const problem = kindProblem(argument, argumentKind, name);
    if (problem) return problem;
  }
  return undefined;
}

/** What is wrong with a query's `where` of a class with those fields, or nothing. */
export function whereProblem(where, fields, name = 'where') {
  if (!isObject(where)) return `${name} is an object`;
  for (const [key, value] of Object.entries(where)) {
    if (key === '$or' || key === '$and') {
      if (!Array.isArray(value) || value.length === 0) return `${name}.${key} is a list of queries`;
      for (const [index, query] of value.entries()) {
        const problem = whereProblem(query, fields, `${name}.${key}[${index}]`);
        if (problem) return problem;
      }
    } else if (!Object.hasOwn(fields, key)) {
      return `${name}.${key} is no field of the class`;
    } else {
      const problem = constraintProblem(value, fields[key], `${name}.${key}`);
      if (problem) return problem;
    }
  }
  return undefined;
}

const wholeNumber = /^(0|[1-9][0-9]{0,8})$/;
const fieldList = (fields, isOrder) => (value) =>
  value.split(',').every((name) => Object.hasOwn(fields, isOrder ? name.replace(/^-/, '') : name));

/** What each parameter of a read of a class may be, as the query's text holds it. */
const queryParameters = {
  where: (value, fields) => {
    let where;
    try {
      where = JSON.parse(value);
    } catch {
      return 'where is JSON';
    }
    return whereProblem(where, fields);
  },
  order: (value, fields) =>
    fieldList(fields, true)(value) ? undefined : 'order names fields of the class',
  keys: (value, fields) =>
    fieldList(fields, false)(value) ? undefined : 'keys names fields of the class',
  limit: (value) => (wholeNumber.test(value) ? undefined : 'limit is a whole number'),
  skip: (value) => (wholeNumber.test(value) ? undefined : 'skip is a whole number'),
};

/** What is wrong with a read's query (URLSearchParams) for the form's `query`, or nothing. */
export function queryProblem(search, query) {
  const seen = new Set();
  for (const [name, value] of search) {
    if (seen.has(name)) return `${name} comes once`;
    seen.add(name);
    if (!query?.parameters.includes(name)) return `${name} is no parameter of that request`;
    const problem = queryParameters[name](value, query.fields);
    if (problem) return problem;
  }
  return undefined;
}

/** A row's id, as the server makes them, read without regard to case as the path is. */
const objectId = /^[a-z0-9]{1,32}$/;

/**
 * The form of the table that a request's method and path are, or nothing. Names match without
 * regard to case, as the routes do, and a last slash is none; a path's `:id` is a row's id.
 */
export function formOf(forms, method, path) {
  const names = path.replace(/(.)\/$/, '$1').toLowerCase().split('/');
  return forms.find((form) => {
    if (form.method !== method) return false;
    const pattern = patternOf(form);
    return (
      pattern.length === names.length &&
      pattern.every((part, index) =>
        part === ':id' ? objectId.test(names[index]) : part === names[index],
      )
    );
  });
}

/** The names of a form's path, in small letters, made once for each form. */
const patterns = new WeakMap();
function patternOf(form) {
  if (!patterns.has(form)) {
    const parts = form.path.split('/');
    patterns.set(form, parts.map((part) => (part === ':id' ? part : part.toLowerCase())));
  }
  return patterns.get(form);
}

/**
 * What is wrong with one request of Parse, or nothing: its method and path, its query and its
 * body (a parsed JSON value, or undefined when it has none). Within a batch (`inBatch`), only the
 * forms that may be batched are.
 */
export function parseRequestProblem(forms, { method, path, search, body }, inBatch = false) {
  const form = formOf(forms, method, path);
  if (!form || (inBatch && !form.batched)) {
    return `${method} ${path} is no request of the app${inBatch ? ' within a batch' : ''}`;
  }
  const queryError = queryProblem(search, form.query);
  if (queryError) return queryError;
  if (form.batch) return batchProblem(forms, body);
  if (form.body === undefined) {
    const isEmpty = body === undefined || (isObject(body) && Object.keys(body).length === 0);
    return isEmpty ? undefined : `${method} ${path} has no body`;
  }
  return fieldsProblem(body ?? {}, form.body, '');
}

const batchMethods = ['GET', 'POST', 'PUT', 'DELETE'];
const batchFields = ['method', 'path', 'body'];

/**
 * What is wrong with a batch, or nothing: each of its requests is one of the app's that may be
 * batched, its path read in its one form as the server routes it.
 */
function batchProblem(forms, body) {
  if (!isObject(body) || !Object.keys(body).every((key) => key === 'requests')) {
    return 'a batch is an object of its requests';
  }
  const { requests } = body;
  if (!Array.isArray(requests) || requests.length === 0) return 'requests is a list of requests';
  for (const [index, request] of requests.entries()) {
    const name = `requests[${index}]`;
    if (!isObject(request)) return `${name} is an object`;
    const extra = Object.keys(request).find((key) => !batchFields.includes(key));
    if (extra !== undefined) return `${name}.${extra} is no field of it`;
    if (!batchMethods.includes(request.method)) return `${name}.method is GET, POST, PUT or DELETE`;
    const path = typeof request.path === 'string' ? addressInOneForm(request.path) : undefined;
    if (path === undefined || !/^\/parse\/[^?#]*$/.test(path)) {
      return `${name}.path is a path of Parse, without a query`;
    }
    if (request.body !== undefined && !isObject(request.body)) return `${name}.body is an object`;
    const { method } = request;
    const search = new URLSearchParams();
    const problem = parseRequestProblem(forms, { method, path, search, body: request.body }, true);
    if (problem) return `${name}: ${problem}`;
  }
  return undefined;
}
