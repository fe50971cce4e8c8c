// Equality of props by value, for memo() on components whose data is worked out afresh on every
// render of the frame (scene lists, ribbon state): a keystroke that changes none of it then
// leaves them unrendered.

function isPlain(value: object): boolean {
  if (Array.isArray(value)) return true;
  const prototype: unknown = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

/**
 * True when `a` and `b` hold the same values: arrays and plain objects compared key by key,
 * everything else (functions, maps, class instances) by identity. Fits memo() as its comparison.
 */
export function sameProps(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (!isPlain(a) || !isPlain(b) || Array.isArray(a) !== Array.isArray(b)) return false;
  // Arrays by index: `Object.keys` would build two lists of index names on every keystroke.
  if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (!sameProps(a[i], b[i])) return false;
    return true;
  }
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every(
    (key) =>
      Object.hasOwn(b, key) &&
      sameProps((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]),
  );
}
