/**
 * The spelling of one element: its words checked from scratch, or, after an edit inside it, only
 * the words the edit can have changed.
 *
 * A word's verdict reads the word and the two characters on each side of it (wordVerdict), and
 * where a word starts and ends depends on the characters next to it; so a word whose span with
 * two characters either side lies in the text the edit left alone, before or after it, keeps its
 * verdict, only moved by the change in length. Only the words between are found and checked
 * again, which keeps a keystroke in a long paragraph from checking every word of it. Scene
 * headings read their whole text (the times of day after the last separator) and are checked in
 * full.
 */

import type { Node } from "prosemirror-model";
import { Decoration, DecorationSet } from "prosemirror-view";
import { isElementType, type ElementType } from "../../model/elementTypes";
import type { SpellingService } from "./spellingService";
import {
  inWord,
  straightenApostrophes,
  wordsBetween,
  wordVerdict,
  type NameWords,
} from "./spellingWords";

/** A checked word of an element: its offsets in the element's text, the word and its key. */
export interface WordMark {
  from: number;
  to: number;
  word: string;
  key: string;
}

/** The spelling of one element; offsets count from the start of its text. */
export interface ElementSpelling {
  /** The misspelt words, in order. */
  errors: readonly WordMark[];
  /** The words without a verdict yet, in order. */
  waiting: readonly WordMark[];
  /** The words left unchecked because a cue names them, in order. */
  named: readonly WordMark[];
  /** `errors` as underlines, built against the element. */
  underlines: DecorationSet;
}

const errorAttrs = { class: "tovikcheck-error" };

/** The record of an element without marks, shared by all of them. */
const unmarked: ElementSpelling = {
  errors: [],
  waiting: [],
  named: [],
  underlines: DecorationSet.empty,
};

/** The characters on each side of a word that its verdict reads. */
const context = 2;

/** The lists of an element's marks while they are being gathered. */
interface MarkLists {
  errors: WordMark[];
  waiting: WordMark[];
  named: WordMark[];
}

function sameMarks(a: readonly WordMark[], b: readonly WordMark[]): boolean {
  return (
    a.length === b.length &&
    a.every(
      (mark, i) => mark.from === b[i]!.from && mark.to === b[i]!.to && mark.word === b[i]!.word,
    )
  );
}

/**
 * The record of `lists` for `node`, sharing one record when all are empty; the underlines of
 * `previous` are kept when its errors are the same.
 */
function elementSpelling(
  node: Node,
  lists: MarkLists,
  previous?: ElementSpelling,
): ElementSpelling {
  const { errors, waiting, named } = lists;
  if (errors.length === 0 && waiting.length === 0 && named.length === 0) return unmarked;
  const underlines =
    previous && sameMarks(previous.errors, errors)
      ? previous.underlines
      : DecorationSet.create(
          node,
          errors.map(({ from, to, word, key }) =>
            Decoration.inline(from, to, errorAttrs, { word, key }),
          ),
        );
  return { errors, waiting, named, underlines };
}

/** `errors`, `waiting` and `named` as a record of `node` (the answers of the service moved in). */
export function spellingOf(
  node: Node,
  errors: readonly WordMark[],
  waiting: readonly WordMark[],
  named: readonly WordMark[],
): ElementSpelling {
  return elementSpelling(node, { errors: [...errors], waiting: [...waiting], named: [...named] });
}

function typeOf(node: Node): ElementType {
  return isElementType(node.attrs.elementType) ? node.attrs.elementType : "action";
}

/** Files a checked word (named, or as the service answers it) in `lists`. */
function fileMark(
  lists: MarkLists,
  mark: WordMark,
  named: boolean,
  service: SpellingService,
  pending: Set<string>,
): void {
  if (named) {
    lists.named.push(mark);
    return;
  }
  const misspelt = service.isMisspelled(mark.word);
  if (misspelt === undefined) {
    pending.add(mark.word);
    lists.waiting.push(mark);
  } else if (misspelt) {
    lists.errors.push(mark);
  }
}

/** Checks the words of `text` that start at `from` or later and before `until`. */
function checkWords(
  lists: MarkLists,
  text: string,
  type: ElementType,
  range: { from: number; until: number },
  names: NameWords,
  service: SpellingService,
  pending: Set<string>,
): void {
  for (const found of wordsBetween(text, range.from, range.until)) {
    const verdict = wordVerdict(found, text, type, names);
    if (verdict === "skip") continue;
    const word = straightenApostrophes(found.word);
    const mark = { from: found.from, to: found.to, word, key: verdict.key };
    fileMark(lists, mark, verdict.named, service, pending);
  }
}

/** The element `node` checked against `names`; unknown words go to `pending`. */
export function checkElement(
  node: Node,
  service: SpellingService,
  names: NameWords,
  pending: Set<string>,
): ElementSpelling {
  const lists: MarkLists = { errors: [], waiting: [], named: [] };
  const text = node.textContent;
  const range = { from: 0, until: text.length };
  checkWords(lists, text, typeOf(node), range, names, service, pending);
  return elementSpelling(node, lists);
}

/** The marks of `old` in order of position, each with whether a cue name left it unchecked. */
function marksInOrder(old: ElementSpelling): { mark: WordMark; named: boolean }[] {
  const all = [
    ...old.errors.map((mark) => ({ mark, named: false })),
    ...old.waiting.map((mark) => ({ mark, named: false })),
    ...old.named.map((mark) => ({ mark, named: true })),
  ];
  return all.sort((a, b) => a.mark.from - b.mark.from);
}

/**
 * The spelling of `node`, the element `before` became by an edit, from `old`, the record of
 * `before`, when the cue names stayed the same: the words the edit cannot have changed are
 * carried over, the others checked again. Answers the same record as `checkElement`.
 */
export function recheckElement(
  before: Node,
  node: Node,
  old: ElementSpelling,
  service: SpellingService,
  names: NameWords,
  pending: Set<string>,
): ElementSpelling {
  const type = typeOf(node);
  if (type !== typeOf(before) || type === "scene_heading") {
    return checkElement(node, service, names, pending);
  }
  const was = before.textContent;
  const text = node.textContent;
  const shortest = Math.min(was.length, text.length);
  let prefix = 0;
  while (prefix < shortest && was.charCodeAt(prefix) === text.charCodeAt(prefix)) prefix += 1;
  let suffix = 0;
  while (
    suffix < shortest - prefix &&
    was.charCodeAt(was.length - 1 - suffix) === text.charCodeAt(text.length - 1 - suffix)
  ) {
    suffix += 1;
  }
  const shift = text.length - was.length;
  // Checked again: the words starting in [start, end) of the new text. Both ends lie past the
  // edit's reach and at a character no word holds, where every word of the text begins or ends.
  let start = Math.max(0, prefix - context);
  while (start > 0 && inWord(text, start - 1)) start -= 1;
  let end = Math.min(text.length, text.length - suffix + context);
  while (end < text.length && inWord(text, end)) end += 1;
  const lists: MarkLists = { errors: [], waiting: [], named: [] };
  const marks = marksInOrder(old);
  let at = 0;
  for (; at < marks.length && marks[at]!.mark.from < start; at += 1) {
    fileMark(lists, marks[at]!.mark, marks[at]!.named, service, pending);
  }
  checkWords(lists, text, type, { from: start, until: end }, names, service, pending);
  while (at < marks.length && marks[at]!.mark.from + shift < end) at += 1;
  for (; at < marks.length; at += 1) {
    const { mark, named } = marks[at]!;
    const moved = shift === 0 ? mark : { ...mark, from: mark.from + shift, to: mark.to + shift };
    fileMark(lists, moved, named, service, pending);
  }
  return elementSpelling(node, lists, old);
}
