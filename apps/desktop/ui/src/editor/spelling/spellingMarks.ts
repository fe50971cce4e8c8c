/**
 * The spelling marks of a document, kept element by element.
 *
 * Each top-level element has its record: the underlines drawn, and two undrawn lists of the words
 * whose verdict can still change without the element being edited: words the service has not
 * answered yet, and words left unchecked because a cue names them (at least those that would
 * otherwise be underlined or waiting; a correct word that becomes a name stays unmarked either
 * way). Records hold offsets within their element, so an edit replaces only the records of the
 * elements it changed; an answer touches only the records with waiting words, and a cue name that
 * comes or goes only the records holding that word. The drawn set is put together from the
 * records' own sets (elementDecorationSet.ts), so every step costs no more than the script's
 * length; after an edit that changed no cue name the other elements' sets are carried over.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import type { DecorationSet } from "prosemirror-view";
import { touchedElements } from "../plugins/touchedElements";
import { elementDecorationSet, replacedElementSets } from "./elementDecorationSet";
import {
  checkElement,
  recheckElement,
  spellingOf,
  type ElementSpelling,
  type WordMark,
} from "./elementSpelling";
import type { SpellingService } from "./spellingService";
import { characterNameWords } from "./spellingWords";

/**
 * The marks of a document: the underlines drawn, one record per top-level element in order, and,
 * for each cue name word, the number of cues holding it.
 */
export interface SpellingMarks {
  errors: DecorationSet;
  elements: readonly ElementSpelling[];
  names: ReadonlyMap<string, number>;
}

/** The name words of one element: those of its text when it is a cue. */
function cueWords(node: Node): Set<string> | null {
  return node.attrs.elementType === "character" ? characterNameWords([node.textContent]) : null;
}

/** The drawn underlines of `elements`, the records of `doc`'s elements. */
function drawnErrors(doc: Node, elements: readonly ElementSpelling[]): DecorationSet {
  return elementDecorationSet(doc, (index) => elements[index]!.underlines);
}

/** Every mark of `doc`, checked from scratch; unknown words go to `pending`. */
export function checkAllMarks(
  doc: Node,
  service: SpellingService,
  pending: Set<string>,
): SpellingMarks {
  const names = new Map<string, number>();
  doc.forEach((node) => {
    for (const word of cueWords(node) ?? []) names.set(word, (names.get(word) ?? 0) + 1);
  });
  const elements: ElementSpelling[] = [];
  doc.forEach((node) => elements.push(checkElement(node, service, names, pending)));
  return { errors: drawnErrors(doc, elements), elements, names };
}

/**
 * `names` after the cues among `removed` went and those among `added` came, and the words that
 * came or went.
 */
function updatedNames(
  names: ReadonlyMap<string, number>,
  removed: readonly Node[],
  added: readonly Node[],
): { names: ReadonlyMap<string, number>; changed: Set<string> } {
  const delta = new Map<string, number>();
  for (const [nodes, step] of [
    [removed, -1],
    [added, 1],
  ] as const) {
    for (const node of nodes) {
      for (const word of cueWords(node) ?? []) delta.set(word, (delta.get(word) ?? 0) + step);
    }
  }
  const changed = new Set<string>();
  let next: Map<string, number> | null = null;
  for (const [word, step] of delta) {
    if (step === 0) continue;
    next ??= new Map(names);
    const before = names.get(word) ?? 0;
    const after = before + step;
    if (after > 0) next.set(word, after);
    else next.delete(word);
    if (before > 0 !== after > 0) changed.add(word);
  }
  return { names: next ?? names, changed };
}

/** Whether one of the name words in `changed` decides a mark of `element`. */
function nameDecides(element: ElementSpelling, changed: ReadonlySet<string>): boolean {
  const decided = ({ key }: WordMark) =>
    changed.has(key) || (key.endsWith("'s") && changed.has(key.slice(0, -2)));
  return (
    element.errors.some(decided) || element.waiting.some(decided) || element.named.some(decided)
  );
}

/**
 * `marks` after `tr`: the records of unchanged elements kept, changed elements checked again,
 * and, when a cue name word came or went, the elements holding that word.
 */
export function updateMarks(
  marks: SpellingMarks,
  tr: Transaction,
  service: SpellingService,
  pending: Set<string>,
): SpellingMarks {
  const changed = tr.docChanged ? touchedElements([tr], tr.before, tr.doc) : null;
  if (!changed) return marks;
  const doc = tr.doc;
  const removed: Node[] = [];
  for (let i = changed.from; i < changed.oldTo; i += 1) removed.push(tr.before.child(i));
  const added: Node[] = [];
  for (let i = changed.from; i < changed.newTo; i += 1) added.push(doc.child(i));
  const names = updatedNames(marks.names, removed, added);
  const check = (index: number) => checkElement(doc.child(index), service, names.names, pending);
  // Elements edited one for one under the same cue names are checked where the edit reached.
  const oneForOne = names.changed.size === 0 && removed.length === added.length;
  const edited = (index: number) =>
    oneForOne
      ? recheckElement(
          tr.before.child(index),
          doc.child(index),
          marks.elements[index]!,
          service,
          names.names,
          pending,
        )
      : check(index);
  const elements = marks.elements.slice(0, changed.from).concat(
    added.map((_node, i) => edited(changed.from + i)),
    marks.elements.slice(changed.oldTo),
  );
  if (names.changed.size > 0) {
    elements.forEach((element, index) => {
      const edited = index >= changed.from && index < changed.newTo;
      if (!edited && nameDecides(element, names.changed)) elements[index] = check(index);
    });
    return { errors: drawnErrors(doc, elements), elements, names: names.names };
  }
  // Only the edited elements changed: the others' underlines are carried over, not gathered anew.
  const errors = replacedElementSets(
    marks.errors,
    tr.before,
    doc,
    changed,
    (index) => elements[index]!.underlines,
  );
  return { errors, elements, names: names.names };
}

/** `marks` with the waiting words the service has answered since moved to the underlines. */
export function answeredMarks(
  marks: SpellingMarks,
  doc: Node,
  service: SpellingService,
): SpellingMarks {
  let elements: ElementSpelling[] | null = null;
  for (let index = 0; index < marks.elements.length; index += 1) {
    const element = marks.elements[index]!;
    if (element.waiting.length === 0) continue;
    const waiting = element.waiting.filter((mark) => service.isMisspelled(mark.word) === undefined);
    if (waiting.length === element.waiting.length) continue;
    const misspelt = element.waiting.filter((mark) => service.isMisspelled(mark.word) === true);
    const errors = [...element.errors, ...misspelt].sort((a, b) => a.from - b.from);
    elements ??= marks.elements.slice();
    elements[index] = spellingOf(doc.child(index), errors, waiting, element.named);
  }
  if (!elements) return marks;
  return { ...marks, errors: drawnErrors(doc, elements), elements };
}
