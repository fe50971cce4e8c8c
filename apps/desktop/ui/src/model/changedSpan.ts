/**
 * Where two versions of a sequence differ, found by identity from both ends: an edit keeps the
 * items before and after the part it replaced as the very same objects (ProseMirror's children,
 * elements converted once per node), so what is derived from a long script can be carried over and
 * only the replaced part read again.
 */

/** Items `[from, endOld)` of the old sequence became items `[from, endNew)` of the new one. */
export interface ChangedSpan {
  from: number;
  endOld: number;
  endNew: number;
}

/** The span of `after` that differs from `before`. */
export function changedSpan<T>(before: ArrayLike<T>, after: ArrayLike<T>): ChangedSpan {
  const shorter = Math.min(before.length, after.length);
  let from = 0;
  while (from < shorter && before[from] === after[from]) from += 1;
  let endOld = before.length;
  let endNew = after.length;
  while (endOld > from && endNew > from && before[endOld - 1] === after[endNew - 1]) {
    endOld -= 1;
    endNew -= 1;
  }
  return { from, endOld, endNew };
}
