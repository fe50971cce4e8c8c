/**
 * Laying the elements the editor reports over the document's stored elements.
 *
 * The editor understands sixteen element keys; everything else a stored element holds (the kept
 * FDX data, keys of a newer build) must survive an edit even if the editor never saw it. The
 * merge keeps the stored element's keys in their stored order and lays the edited values over
 * them.
 *
 * The editor writes ranges and cues in one normal form (styles grouped by kind, touching runs
 * joined, a cue split into name and extensions). A stored element that says the same thing in
 * another form would change on every round trip although nobody touched it; so where the edited
 * value is exactly what the editor makes of the stored element, the stored form is kept.
 */

import { changedSpan } from "../../model/changedSpan";
import type { ScreenplayElement } from "../../model/document";
import { editorTextOf } from "../textPositions";
import { editorDocToElements } from "./fromEditor";
import { elementsToEditorDoc, knownElementKeys } from "./toEditor";

/** The optional keys the editor writes; one missing from the edited element was removed. */
const optionalKnownKeys = [...knownElementKeys].filter(
  (key) => key !== "id" && key !== "type" && key !== "text",
);

/**
 * Key groups whose stored form is kept when the editor only rewrote it into its normal form. A
 * cue's text and extensions are one group: the editor holds them as one line.
 */
const rangeGroups: readonly (readonly string[])[] = [["styles"], ["revisions"], ["tags"]];
const cueGroup: readonly string[] = ["text", "character_extensions"];

/** Structural equality of JSON values, key order ignored. */
export function sameJson(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const keysA = Object.keys(a);
  if (keysA.length !== Object.keys(b).length) return false;
  return keysA.every(
    (key) =>
      Object.hasOwn(b, key) &&
      sameJson((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]),
  );
}

function sameGroup(a: ScreenplayElement, b: ScreenplayElement, keys: readonly string[]): boolean {
  return keys.every((key) => sameJson(a[key], b[key]));
}

/**
 * Puts back the stored form of each key group the editor only normalised: the element shows the
 * same text with the same type, and the edited group equals the editor's reading of the stored
 * element.
 */
function keepStoredForms(
  stored: ScreenplayElement,
  edited: ScreenplayElement,
  merged: Record<string, unknown>,
): void {
  if (stored.type !== edited.type || editorTextOf(stored) !== editorTextOf(edited)) return;
  const groups = stored.type === "character" ? [cueGroup, ...rangeGroups] : rangeGroups;
  const differing = groups.filter((keys) => !sameGroup(stored, edited, keys));
  if (differing.length === 0) return;
  const [reading] = editorDocToElements(elementsToEditorDoc([stored]));
  for (const keys of differing) {
    if (!reading || !sameGroup(reading, edited, keys)) continue;
    for (const key of keys) {
      if (Object.hasOwn(stored, key)) merged[key] = stored[key];
      else delete merged[key];
    }
  }
}

/**
 * The merge that produced each result, by edited element. The editor hands out the same element
 * object for an unchanged element, so when the stored element is the very result of merging that
 * object before, merging again would give it back: the loop over a long script then costs a
 * look-up per element instead of a copy.
 */
const lastMerge = new WeakMap<ScreenplayElement, ScreenplayElement>();

/** `element` laid over the stored `previous` (see `mergeElementChanges`). */
function mergeOne(previous: ScreenplayElement | undefined, element: ScreenplayElement) {
  if (!previous) return { ...element };
  if (lastMerge.get(element) === previous) return previous;
  const merged: Record<string, unknown> = { ...previous, ...element };
  for (const key of optionalKnownKeys) {
    if (!Object.hasOwn(element, key)) delete merged[key];
  }
  keepStoredForms(previous, element, merged);
  lastMerge.set(element, merged as ScreenplayElement);
  return merged as ScreenplayElement;
}

/** The last merge: its edited list and the list it gave. */
let lastCall: { edited: readonly ScreenplayElement[]; result: ScreenplayElement[] } | null = null;

/**
 * The merge of `edited` over the result of the last merge, reading only the part of the list an
 * edit replaced; null when a replaced element's id was not among the elements it replaced.
 */
function mergeAfterLast(
  last: { edited: readonly ScreenplayElement[]; result: ScreenplayElement[] },
  edited: readonly ScreenplayElement[],
): ScreenplayElement[] | null {
  const { from, endOld, endNew } = changedSpan(last.edited, edited);
  const replaced = new Map<unknown, ScreenplayElement>();
  for (let index = from; index < endOld; index += 1) {
    const element = last.result[index]!;
    replaced.set(element.id, element);
  }
  const merged: ScreenplayElement[] = [];
  for (let index = from; index < endNew; index += 1) {
    const element = edited[index]!;
    const previous = replaced.get(element.id);
    if (!previous) return null;
    merged.push(mergeOne(previous, element));
  }
  // One array of the final length: the script is copied once per keystroke, not three times.
  const result = new Array<ScreenplayElement>(from + merged.length + last.result.length - endOld);
  for (let index = 0; index < from; index += 1) result[index] = last.result[index]!;
  for (let index = 0; index < merged.length; index += 1) result[from + index] = merged[index]!;
  for (let index = endOld; index < last.result.length; index += 1) {
    result[from + merged.length + index - endOld] = last.result[index]!;
  }
  return result;
}

/**
 * The document's new element list after an edit: one entry per edited element, in the edited
 * order. An element whose id was stored is the stored element with the edited keys laid over it
 * and the optional keys the edited element lacks removed; an element with a new id is taken as
 * edited. Stored elements the editor no longer has are gone. An element that comes out unchanged
 * may be the stored object itself. When `stored` is the list the last merge gave (typing), only
 * the part of the list the edit replaced is merged again.
 */
export function mergeElementChanges(
  stored: readonly ScreenplayElement[],
  edited: readonly ScreenplayElement[],
): ScreenplayElement[] {
  let result = lastCall?.result === stored ? mergeAfterLast(lastCall, edited) : null;
  if (!result) {
    const byId = new Map<unknown, ScreenplayElement>();
    for (const element of stored) byId.set(element.id, element);
    result = edited.map((element) => mergeOne(byId.get(element.id), element));
  }
  lastCall = { edited: edited.slice(), result };
  return result;
}
