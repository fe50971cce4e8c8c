/**
 * The paginator's reading of the elements after an edit, made from the reading before it: the
 * elements the edit left as they were (the same objects) keep their prepared form, and returning
 * speakers and dual sides are worked out again only from the scene heading before the edit to
 * the one after it, since both start afresh at every scene heading.
 */

import { pairDualDialogue, returningSpeakerFlags } from "../model/cues";
import { prepareElements, type PaginationElement } from "./lineLayout";
import { elementReading, type ElementReading, type PaginationOptions } from "./paginate";

const hasLocks = (element: PaginationElement | undefined) =>
  element?.page_locks !== undefined && element.page_locks.length > 0;

/**
 * A reading after an edit, and the stretch `[from, to)` of its elements read again: those before
 * it are read as before, those after it as the earlier reading's last ones.
 */
interface EditedReading {
  reading: ElementReading;
  from: number;
  to: number;
}

/** The reading of `elements` in full, all of them read again. */
function readAgain(
  elements: readonly PaginationElement[],
  options: PaginationOptions,
): EditedReading {
  return { reading: elementReading(elements, options), from: 0, to: elements.length };
}

/**
 * The reading of `elements` under `options`, given `before` (the reading of `earlier`, under
 * the same options).
 */
export function editedReading(
  earlier: readonly PaginationElement[],
  before: ElementReading,
  elements: readonly PaginationElement[],
  options: PaginationOptions,
): EditedReading {
  const n = earlier.length;
  const m = elements.length;
  if (m === 0) return readAgain(elements, options);
  let first = 0;
  while (first < n && first < m && earlier[first] === elements[first]) first += 1;
  let tail = 0;
  while (tail < n - first && tail < m - first && earlier[n - 1 - tail] === elements[m - 1 - tail]) {
    tail += 1;
  }
  // Page locks that fall past an element's end move on to the next one, and the last element
  // keeps them: near locks the edited stretch is prepared with the whole script.
  for (let i = Math.max(0, first - 1); i <= m - tail && i < m; i += 1) {
    if (hasLocks(elements[i])) return readAgain(elements, options);
  }
  for (let i = Math.max(0, first - 1); i <= n - tail && i < n; i += 1) {
    if (hasLocks(earlier[i])) return readAgain(elements, options);
  }
  const delta = m - n;
  const prepared = before.prepared
    .slice(0, first)
    .concat(prepareElements(elements.slice(first, m - tail)), before.prepared.slice(n - tail));

  // From the last scene heading before the edit to the first one at or after its end: a heading
  // ends every speech and pair before it, in both readings.
  let from = Math.max(0, first - 1);
  while (from > 0 && prepared[from]!.type !== "scene_heading") from -= 1;
  let to = m - tail;
  while (to < m && prepared[to]!.type !== "scene_heading") to += 1;
  const scenes = prepared.slice(from, Math.min(m, to + 1));
  const returning =
    options.returning_speaker === false
      ? scenes.map(() => false)
      : returningSpeakerFlags(scenes.map((e) => ({ type: e.type, text: e.display })));
  const sides = pairDualDialogue(scenes.map((e) => ({ type: e.type, dual_dialogue: e.dual })));
  // The earlier list where the stretch read again left it as it was: a keystroke keeps it.
  const spliced = <T>(values: readonly T[], fresh: readonly T[]): readonly T[] => {
    const part = fresh.slice(0, to - from);
    if (delta === 0 && part.every((value, i) => value === values[from + i])) return values;
    return values.slice(0, from).concat(part, values.slice(to - delta));
  };
  return {
    reading: {
      prepared,
      returning: spliced(before.returning, returning),
      sides: spliced(before.sides, sides),
      // No element read again holds or held a lock (those read the whole script again).
      locks: before.locks,
    },
    from,
    to,
  };
}
