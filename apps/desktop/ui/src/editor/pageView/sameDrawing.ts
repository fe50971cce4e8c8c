/**
 * Whether an edit leaves the page view's drawing as it was, but for positions: most keystrokes
 * change one element's text without moving a page break, and then the earlier decorations, moved
 * through the edit, and the earlier element attributes are what a fresh drawing would make.
 */

import type { Node } from "prosemirror-model";
import type { PaginationResult } from "../../pagination";
import { changedChildren } from "../changedChildren";

/**
 * True when `doc` has as many elements as `before`, every element the edit replaced keeps its
 * type and attributes (scene numbers, manual breaks and pictures are drawn from them), and
 * `pagination` matches `earlier` in everything the drawing reads.
 */
export function drawsTheSame(
  before: Node,
  earlier: PaginationResult,
  doc: Node,
  pagination: PaginationResult,
): boolean {
  const { from, endOld, endNew } = changedChildren(before, doc);
  if (endOld !== endNew) return false;
  for (let i = from; i < endNew; i += 1) {
    const old = before.child(i);
    const now = doc.child(i);
    if (old.type !== now.type || old.attrs !== now.attrs) return false;
  }
  return (
    earlier.pageCount === pagination.pageCount &&
    earlier.rowsPerPage === pagination.rowsPerPage &&
    earlier.lastPageRows === pagination.lastPageRows &&
    sameList(earlier.labels, pagination.labels, same) &&
    sameList(earlier.returningSpeakers, pagination.returningSpeakers, same) &&
    sameList(earlier.breaks, pagination.breaks, sameFields) &&
    sameList(earlier.dualDialogues, pagination.dualDialogues, sameFields) &&
    sameFields(earlier.imageRows, pagination.imageRows) &&
    sameFields(earlier.topSpace, pagination.topSpace)
  );
}

const same = (a: unknown, b: unknown) => a === b;

function sameList<T>(a: readonly T[], b: readonly T[], equal: (a: T, b: T) => boolean): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) if (!equal(a[i]!, b[i]!)) return false;
  return true;
}

/** Equal own fields; a field holding a list (a repeated cue's lines) is compared item by item. */
function sameFields(a: object, b: object): boolean {
  if (a === b) return true;
  const x = a as Record<string, unknown>;
  const y = b as Record<string, unknown>;
  const keys = Object.keys(x);
  if (keys.length !== Object.keys(y).length) return false;
  return keys.every((key) => {
    const u = x[key];
    const v = y[key];
    if (Array.isArray(u) && Array.isArray(v)) return sameList(u, v, same);
    return u === v && key in y;
  });
}
