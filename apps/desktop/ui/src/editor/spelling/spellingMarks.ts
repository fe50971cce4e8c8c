/**
 * The spelling marks of a document, kept up to date element by element.
 *
 * Besides the underlines drawn, two undrawn sets remember the words whose verdict can still
 * change without their element being edited: words the service has not answered yet, and words
 * left unchecked because a cue names them (at least those that would otherwise be underlined or
 * waiting; a correct word that becomes a name stays unmarked either way). An answer then touches only the waiting words, and a
 * cue name that comes or goes only the elements holding that word; other elements are checked
 * again only when an edit touches them.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { changedElements } from "../changedElements";
import type { SpellingService } from "./spellingService";
import { characterNameWords, findWords, straightenApostrophes, wordVerdict } from "./spellingWords";

/** The marks of a document; `names` counts, for each cue name word, the cues holding it. */
export interface SpellingMarks {
  errors: DecorationSet;
  waiting: DecorationSet;
  named: DecorationSet;
  names: ReadonlyMap<string, number>;
}

/** What a mark remembers: the word as checked and its lower-case form. */
interface MarkSpec {
  word: string;
  key: string;
}

const errorAttrs = { class: "tovikcheck-error" };

function errorMark(from: number, to: number, spec: MarkSpec): Decoration {
  return Decoration.inline(from, to, errorAttrs, spec);
}

/** The name words of one element: those of its text when it is a cue. */
function cueWords(node: Node): Set<string> | null {
  return node.attrs.elementType === "character" ? characterNameWords([node.textContent]) : null;
}

interface ElementMarks {
  errors: Decoration[];
  waiting: Decoration[];
  named: Decoration[];
}

/** Adds the marks of the element `node` at `pos` to `into`; unknown words go to `pending`. */
function markElement(
  node: Node,
  pos: number,
  service: SpellingService,
  names: ReadonlyMap<string, number>,
  pending: Set<string>,
  into: ElementMarks,
): void {
  const type: ElementType = isElementType(node.attrs.elementType)
    ? node.attrs.elementType
    : "action";
  const text = node.textContent;
  for (const found of findWords(text)) {
    const verdict = wordVerdict(found, text, type, names);
    if (verdict === "skip") continue;
    const word = straightenApostrophes(found.word);
    const spec: MarkSpec = { word, key: verdict.key };
    const from = pos + 1 + found.from;
    const to = pos + 1 + found.to;
    if (verdict.named) {
      into.named.push(Decoration.inline(from, to, {}, spec));
      continue;
    }
    const misspelt = service.isMisspelled(word);
    if (misspelt === undefined) {
      pending.add(word);
      into.waiting.push(Decoration.inline(from, to, {}, spec));
    } else if (misspelt) {
      into.errors.push(errorMark(from, to, spec));
    }
  }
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
  const found: ElementMarks = { errors: [], waiting: [], named: [] };
  doc.forEach((node, pos) => markElement(node, pos, service, names, pending, found));
  return {
    errors: DecorationSet.create(doc, found.errors),
    waiting: DecorationSet.create(doc, found.waiting),
    named: DecorationSet.create(doc, found.named),
    names,
  };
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

/** Whether a mark's word is decided by one of the name words in `changed`. */
function nameDecides(spec: MarkSpec, changed: ReadonlySet<string>): boolean {
  return changed.has(spec.key) || (spec.key.endsWith("'s") && changed.has(spec.key.slice(0, -2)));
}

/** The marks of one state being rebuilt in some elements. */
class MarkRebuild {
  private readonly found: ElementMarks = { errors: [], waiting: [], named: [] };
  private readonly stale: ElementMarks = { errors: [], waiting: [], named: [] };

  constructor(
    private readonly marks: SpellingMarks,
    private readonly doc: Node,
    private readonly service: SpellingService,
    private readonly pending: Set<string>,
  ) {}

  /** Checks the elements `from` up to (not including) `to`, the first one at `pos`, again. */
  recheck(from: number, to: number, pos: number): void {
    let end = pos;
    for (let index = from; index < to; index += 1) {
      const node = this.doc.child(index);
      markElement(node, end, this.service, this.marks.names, this.pending, this.found);
      end += node.nodeSize;
    }
    for (const set of ["errors", "waiting", "named"] as const) {
      this.stale[set].push(...this.marks[set].find(pos, end));
    }
  }

  result(): SpellingMarks {
    // Adding walks the whole document, so a set whose marks came out the same is kept.
    const set = (name: keyof ElementMarks) =>
      sameMarks(this.stale[name], this.found[name])
        ? this.marks[name]
        : this.marks[name].remove(this.stale[name]).add(this.doc, this.found[name]);
    return {
      errors: set("errors"),
      waiting: set("waiting"),
      named: set("named"),
      names: this.marks.names,
    };
  }
}

function sameMarks(a: readonly Decoration[], b: readonly Decoration[]): boolean {
  if (a.length !== b.length) return false;
  const key = (mark: Decoration) => {
    const spec = mark.spec as MarkSpec;
    return `${mark.from} ${mark.to} ${spec.word} ${spec.key}`;
  };
  const seen = new Set(a.map(key));
  return b.every((mark) => seen.has(key(mark)));
}

/**
 * `marks` after `tr`: the marks of unchanged elements moved along, changed elements checked
 * again, and, when a cue name word came or went, the elements holding that word.
 */
export function updateMarks(
  marks: SpellingMarks,
  tr: Transaction,
  service: SpellingService,
  pending: Set<string>,
): SpellingMarks {
  const doc = tr.doc;
  const moved: SpellingMarks = {
    errors: marks.errors.map(tr.mapping, doc),
    waiting: marks.waiting.map(tr.mapping, doc),
    named: marks.named.map(tr.mapping, doc),
    names: marks.names,
  };
  const changed = changedElements(tr);
  if (!changed) return moved;
  const removed: Node[] = [];
  for (let i = changed.from; i < changed.oldTo; i += 1) removed.push(tr.before.child(i));
  const added: Node[] = [];
  for (let i = changed.from; i < changed.to; i += 1) added.push(doc.child(i));
  const names = updatedNames(marks.names, removed, added);
  const rebuild = new MarkRebuild({ ...moved, names: names.names }, doc, service, pending);
  rebuild.recheck(changed.from, changed.to, changed.fromPos);
  if (names.changed.size > 0) {
    const starts = new Set<number>();
    for (const set of [moved.errors, moved.waiting, moved.named]) {
      for (const mark of set.find(undefined, undefined, (spec: MarkSpec) =>
        nameDecides(spec, names.changed),
      )) {
        if (mark.from < changed.fromPos || mark.to > changed.toPos) {
          starts.add(doc.resolve(mark.from).before(1));
        }
      }
    }
    for (const start of starts) {
      const index = doc.resolve(start).index(0);
      rebuild.recheck(index, index + 1, start);
    }
  }
  return rebuild.result();
}

/** `marks` with the waiting words the service has answered since moved to the underlines. */
export function answeredMarks(
  marks: SpellingMarks,
  doc: Node,
  service: SpellingService,
): SpellingMarks {
  const answered = marks.waiting.find(
    undefined,
    undefined,
    (spec: MarkSpec) => service.isMisspelled(spec.word) !== undefined,
  );
  if (answered.length === 0) return marks;
  const errors = answered
    .filter((mark) => service.isMisspelled((mark.spec as MarkSpec).word))
    .map((mark) => errorMark(mark.from, mark.to, mark.spec as MarkSpec));
  return {
    ...marks,
    errors: marks.errors.add(doc, errors),
    waiting: marks.waiting.remove(answered),
  };
}
