// The forms of the values that the Parse server reads from a request: typed values, operations on
// fields and the constraints of a query. The server itself finds a value of another form only as
// it builds an object or SQL from it, and then fails as if the fault were its own.

const isObject = (value) => typeof value === 'object' && value !== null && !Array.isArray(value);
const isText = (value) => typeof value === 'string';
const ownEntry = (table, key) => (Object.hasOwn(table, key) ? table[key] : undefined);

/** What a typed value (`__type`) of each kind must hold for the server to read it. */
const typedValues = {
  Pointer: (value) => isText(value.className) && value.className !== '' && isText(value.objectId),
};

/** Whether a value, and every value within it, has a form that the server reads. */
export function isReadable(value) {
  if (Array.isArray(value)) return value.every(isReadable);
  if (!isObject(value)) return true;
  const fits = ownEntry(typedValues, value.__type);
  return (fits?.(value) ?? true) && Object.values(value).every(isReadable);
}

/** The types of field that each operation changes; a removal (`Delete`) changes any. */
const operationTargets = {
  Increment: ['Number'],
  Add: ['Array'],
  AddUnique: ['Array'],
  Remove: ['Array'],
  AddRelation: ['Relation'],
  RemoveRelation: ['Relation'],
  Batch: ['Relation'],
};

/**
 * Whether each operation of a write's `data` ({field: {__op, ...}}) is one that the server knows
 * and changes a field of a type that it takes. `typeOf` gives the declared type of a field; a
 * field that has none is the schema's to refuse.
 */
export function operationsFit(data, typeOf) {
  return Object.entries(isObject(data) ? data : {}).every(([field, value]) => {
    if (!isObject(value) || value.__op === undefined || value.__op === 'Delete') return true;
    const targets = ownEntry(operationTargets, value.__op);
    if (targets === undefined) return false;
    const type = typeOf(field);
    return type === undefined || targets.includes(type);
  });
}

/** No class holds a place, and the database has no geometry: these ask for places. */
const placeOperators = new Set([
  '$nearSphere',
  '$within',
  '$geoWithin',
  '$geoIntersects',
  '$maxDistance',
  '$maxDistanceInRadians',
  '$maxDistanceInMiles',
  '$maxDistanceInKilometers',
]);
const isPointer = (value) => isObject(value) && value.__type === 'Pointer' && isReadable(value);

/** A field's constraint: a value, or operators each with its argument. */
function isConstraint(value) {
  if (!isObject(value) || value.__type !== undefined) return isReadable(value);
  return Object.entries(value).every(
    ([operator, argument]) => !placeOperators.has(operator) && isReadable(argument),
  );
}

/**
 * Whether the constraints of a query (`where`) have the form that the server builds a query of:
 * `$and`, `$or` and `$nor` each a list of queries, `$relatedTo` an object's pointer and a key,
 * and each field's constraint readable. What the server checks itself, it is left to.
 */
export function isQuery(where) {
  if (!isObject(where)) return false;
  return Object.entries(where).every(([key, value]) => {
    if (['$and', '$or', '$nor'].includes(key))
      return Array.isArray(value) && value.length > 0 && value.every(isQuery);
    if (key === '$relatedTo')
      return isObject(value) && isPointer(value.object) && isText(value.key);
    return isConstraint(value);
  });
}
