/**
 * Scene numbers: filling in automatic numbers, cleaning typed numbers, handing plain numbers back
 * to automatic numbering, renumbering with letter labels (12A or A12), and the scene list.
 *
 * The functions take the stored numbers of the scene headings in script order, null where a
 * heading has none. Counting runs on decimal digit strings rather than numbers, so that a scene
 * numbered with twenty digits continues exactly as on the native side instead of turning into
 * "1e+21".
 */

import { changedSpan } from "./changedSpan";
import type { ScreenplayElement } from "./document";
import { letterLabel } from "./pageLabels";
import { trimWhiteSpace } from "./unicodeText";

/** The text an omitted scene's heading shows in the scene's place. */
export const omittedText = "OMITTED";

/** The value of the first run of ASCII digits in a scene number, or null when it has none. */
export function firstNumberIn(number: string): number | null {
  const digits = /[0-9]+/.exec(number);
  return digits ? Number(digits[0]) : null;
}

/** One more than a run of decimal digits, as decimal digits without leading zeros. */
function incrementDigits(digits: string): string {
  const trimmed = digits.replace(/^0+/, "");
  const out = trimmed.split("");
  let i = out.length - 1;
  while (i >= 0 && out[i] === "9") {
    out[i] = "0";
    i -= 1;
  }
  if (i < 0) return `1${out.join("")}`;
  out[i] = String(Number(out[i]) + 1);
  return out.join("");
}

/**
 * The numbers to show: a stored number stays as it is and sets the count to its first run of
 * digits (12A and A12 both set 12; a number without digits leaves the count alone); a heading
 * without one gets the count plus one when `automatic` is on, and stays without otherwise.
 */
export function fillSceneNumbers(
  numbers: readonly (string | null)[],
  automatic: boolean,
): (string | null)[] {
  let count = "0";
  return numbers.map((number) => {
    if (number != null) {
      const digits = /[0-9]+/.exec(number);
      if (digits) count = digits[0];
      return number;
    }
    if (!automatic) return null;
    count = incrementDigits(count);
    return count;
  });
}

/** The numbers with every plain decimal number given back to automatic numbering (null). */
export function dropAutoSceneNumbers(numbers: readonly (string | null)[]): (string | null)[] {
  return numbers.map((number) => (number != null && /^[0-9]+$/.test(number) ? null : number));
}

/** A typed scene number cleaned: no white space, capitals, at most 16 characters; null if empty. */
export function normalizeSceneNumber(text: string): string | null {
  const cleaned = Array.from(text.replace(/\p{White_Space}/gu, "").toUpperCase())
    .slice(0, 16)
    .join("");
  return cleaned === "" ? null : cleaned;
}

/** The letters of a zero-based index: 0 A, 25 Z, 26 AA, 27 AB. */
export function lettersFor(index: number): string {
  return letterLabel(Math.floor(index) + 1);
}

/** The zero-based index of capital letters (A 0, AA 26); −1 for the empty text. */
export function letterIndex(letters: string): number {
  let value = 0;
  for (const letter of letters) value = value * 26 + (letter.charCodeAt(0) - 64);
  return value - 1;
}

/**
 * The first label made by `make` from index `from` on that is not in `used`, with the index that
 * made it. The label is added to `used`.
 */
function nextUnusedLabel(
  make: (index: number) => string,
  from: number,
  used: Set<string>,
): { label: string; index: number } {
  let index = from;
  while (used.has(make(index))) index += 1;
  const label = make(index);
  used.add(label);
  return { label, index };
}

/**
 * `count` labels continuing `previous` with letters: 12 gives 12A, 12B, …; 12B gives 12C, ….
 * The number is split into its part up to the last digit and its trailing capital letters.
 */
function labelsAfter(previous: string, count: number, used: Set<string>): string[] {
  const lastDigit = previous.search(/[0-9][^0-9]*$/);
  const base = previous.slice(0, lastDigit + 1);
  const tail = previous.slice(lastDigit + 1);
  const letters = /^[A-Z]*$/.test(tail) ? tail : "";
  const labels: string[] = [];
  let index = letterIndex(letters) + 1;
  for (let k = 0; k < count; k += 1) {
    const next = nextUnusedLabel((i) => base + lettersFor(i), index, used);
    labels.push(next.label);
    index = next.index + 1;
  }
  return labels;
}

/**
 * `count` labels leading into `next` with letters: 2 gives A2, B2, …; B2 gives C2, …. The number is
 * split into its leading capital letters and the rest.
 */
function labelsBefore(next: string, count: number, used: Set<string>): string[] {
  const letters = /^[A-Z]*/.exec(next)?.[0] ?? "";
  const rest = next.slice(letters.length);
  const labels: string[] = [];
  let index = letterIndex(letters) + 1;
  for (let k = 0; k < count; k += 1) {
    const label = nextUnusedLabel((i) => lettersFor(i) + rest, index, used);
    labels.push(label.label);
    index = label.index + 1;
  }
  return labels;
}

/** How `renumberScenes` numbers the scenes. */
export interface RenumberOptions {
  /** The first scene to number (0 by default). */
  fromIndex?: number;
  /** The number of that scene when all are numbered afresh (1 by default). */
  start?: number;
  /** Keep every existing number and fill only the gaps with letter labels. */
  keepExisting?: boolean;
  /** "1A" continues the number before a gap (12A), "A2" leads into the one after it (A13). */
  scheme?: "1A" | "A2";
}

/**
 * The scene numbers after renumbering from `fromIndex` on.
 *
 * Without `keepExisting`, or when no scene from there on has a number, the scenes get start,
 * start + 1, …. Otherwise every number stays and each run of unnumbered scenes gets letter labels
 * from its neighbours (by the scheme), never one already in use anywhere in the list.
 */
export function renumberScenes(
  numbers: readonly (string | null)[],
  options: RenumberOptions = {},
): (string | null)[] {
  const total = numbers.length;
  const from = Math.min(Math.max(Math.trunc(options.fromIndex ?? 0) || 0, 0), total);
  const start = Math.max(Math.trunc(options.start ?? 1) || 0, 0);
  const result = numbers.slice();
  const plain = (k: number) => String(start + (k - from));
  const anyNumbered = numbers.slice(from).some((number) => number != null);
  if (!options.keepExisting || !anyNumbered) {
    for (let k = from; k < total; k += 1) result[k] = plain(k);
    return result;
  }
  const used = new Set(numbers.filter((number): number is string => number != null));
  const continuePrevious = (options.scheme ?? "1A") === "1A";
  let k = from;
  while (k < total) {
    if (numbers[k] != null) {
      k += 1;
      continue;
    }
    let end = k;
    while (end < total && numbers[end] == null) end += 1;
    const previous = k > 0 ? numbers[k - 1] : null;
    const next = end < total ? numbers[end] : null;
    let labels: string[];
    if (previous != null && (continuePrevious || next == null)) {
      labels = labelsAfter(previous, end - k, used);
    } else if (next != null) {
      labels = labelsBefore(next, end - k, used);
    } else {
      labels = [];
      for (let i = k; i < end; i += 1) labels.push(plain(i));
    }
    labels.forEach((label, i) => (result[k + i] = label));
    k = end;
  }
  return result;
}

/** One scene of the scene list. */
export interface SceneEntry {
  id: string;
  label: string;
  omitted?: true;
  number?: string;
  numberStored?: boolean;
  color?: string;
  act?: { id: string; label: string };
}

/**
 * The lists made of each elements array, without and with automatic numbers: the panels, the
 * ribbon and the reports all list the scenes of the same script after each keystroke.
 */
const listed = new WeakMap<readonly ScreenplayElement[], [SceneList | null, SceneList | null]>();

type SceneList = readonly Readonly<SceneEntry>[];

/**
 * The scene list: one entry per scene heading in script order, omitted scenes included (labelled
 * with the heading they replaced), with the numbers `fillSceneNumbers` gives and the act a scene
 * opens. The list is made once per elements array and shared, hence read-only.
 */
export function collectScenes(
  elements: readonly ScreenplayElement[],
  automatic = false,
): SceneList {
  const made = listed.get(elements) ?? [null, null];
  const slot = automatic ? 1 : 0;
  const recent = recentLists[slot];
  if (!made[slot]) {
    made[slot] =
      recent.find((r) => keptOver(r.elements, elements))?.list ??
      sharedList(recent, freshList(elements, automatic));
    recent.unshift({ elements: elements.slice(), list: made[slot] });
    recent.length = Math.min(recent.length, keptLists);
  }
  listed.set(elements, made);
  return made[slot];
}

function freshList(elements: readonly ScreenplayElement[], automatic: boolean): SceneList {
  return Object.freeze(sceneList(elements, automatic).map((entry) => Object.freeze(entry)));
}

/**
 * The lists made last for each slot, newest first, each with a copy of the elements it was made
 * of. Several are kept: the editor's elements and the stored document's are different objects
 * holding the same script, and views list the scenes of both after each keystroke.
 */
const recentLists: [ListedFrom[], ListedFrom[]] = [[], []];
const keptLists = 4;

interface ListedFrom {
  elements: readonly ScreenplayElement[];
  list: SceneList;
}

/** Scene headings and acts make the list; no other element changes it. */
const listsScenes = (element: ScreenplayElement) =>
  element.type === "scene_heading" || element.type === "new_act";

/**
 * True when `elements` differ from `before` only in elements that neither are nor were a scene
 * heading or an act, so that the list made of `before` is theirs too: after a keystroke only the
 * span the edit replaced is looked at.
 */
function keptOver(
  before: readonly ScreenplayElement[],
  elements: readonly ScreenplayElement[],
): boolean {
  const { from, endOld, endNew } = changedSpan(before, elements);
  for (let i = from; i < endOld; i += 1) if (listsScenes(before[i]!)) return false;
  for (let i = from; i < endNew; i += 1) if (listsScenes(elements[i]!)) return false;
  return true;
}

/** A kept list equal to `list`, else `list`: the same list lets the views given it skip comparing it. */
function sharedList(recent: readonly ListedFrom[], list: SceneList): SceneList {
  return recent.find((r) => sameList(r.list, list))?.list ?? list;
}

/** Lists are equal entry by entry. */
function sameList(a: SceneList, b: SceneList): boolean {
  return a.length === b.length && a.every((entry, i) => sameEntry(entry, b[i]!));
}

function sameEntry(a: Readonly<SceneEntry>, b: Readonly<SceneEntry>): boolean {
  return (
    a.id === b.id &&
    a.label === b.label &&
    a.omitted === b.omitted &&
    a.number === b.number &&
    a.numberStored === b.numberStored &&
    a.color === b.color &&
    a.act?.id === b.act?.id &&
    a.act?.label === b.act?.label
  );
}

function sceneList(elements: readonly ScreenplayElement[], automatic: boolean): SceneEntry[] {
  const headings = elements.filter((element) => element.type === "scene_heading");
  const numbers = fillSceneNumbers(
    headings.map((heading) => heading.scene_number ?? null),
    automatic,
  );
  const scenes: SceneEntry[] = [];
  let act: { id: string; label: string } | null = null;
  for (const element of elements) {
    if (element.type === "new_act") {
      act = { id: element.id, label: trimWhiteSpace(element.text) || "Untitled act" };
      continue;
    }
    if (element.type !== "scene_heading") continue;
    const omitted = element.omitted_scene != null;
    const heading = omitted ? (element.omitted_scene?.text ?? "") : element.text;
    const entry: SceneEntry = {
      id: element.id,
      label: trimWhiteSpace(heading) || "Untitled scene",
    };
    if (omitted) entry.omitted = true;
    const number = numbers[scenes.length];
    if (number != null) {
      entry.number = number;
      entry.numberStored = element.scene_number != null;
    }
    if (element.scene_color != null) entry.color = element.scene_color;
    if (act) entry.act = act;
    act = null;
    scenes.push(entry);
  }
  return scenes;
}
