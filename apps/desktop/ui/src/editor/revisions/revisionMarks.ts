/**
 * Revision marks: while Revision Mode is on, the text a writer types, pastes or retypes gets the
 * open pass's `revision` mark within the edit's own transaction (and so is undone with it); the
 * commands mark and clear passes by hand and count what is marked.
 *
 * Only replace steps count as changed text, so styles and colours never mark anything; a type
 * change marks the retyped element whole. Undo, redo, collaborators' steps and the editor's own
 * maintenance transactions (`notARevisionMetaKey`) are never marked.
 */

import { isHistoryTransaction } from "prosemirror-history";
import type { Mark, Node } from "prosemirror-model";
import {
  Plugin,
  PluginKey,
  type Command,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import {
  AddMarkStep,
  AddNodeMarkStep,
  AttrStep,
  DocAttrStep,
  RemoveMarkStep,
  RemoveNodeMarkStep,
  ReplaceAroundStep,
  ReplaceStep,
  type Step,
} from "prosemirror-transform";
import { notARevisionMetaKey, remoteMetaKey } from "../meta";
import { openRevisionSet } from "../../model/revisions";
import type { Revisions } from "../../model/settings";
import type { ElementFormats } from "../../model/elementFormats";
import { paginationOf } from "../pageView/pageBreaks";
import { screenplaySchema } from "../schema";
import {
  RevisionLayer,
  revisionLines,
  revisionLinesAfter,
  revisionMarksByPage,
  type RevisionLine,
} from "./revisionLayer";

/** What the revision plug-in asks of its host. */
export interface RevisionMarksOptions {
  revisions?: Revisions | null;
  pageSize?: string;
  elementFormats?: ElementFormats;
}

/** The revision plug-in's key. */
export const revisionMarksKey = new PluginKey<RevisionLine[]>("brevane-revision-marks");

/** Meta value under `revisionMarksKey` asking for the margin marks to be drawn again. */
export const redrawRevisionsMeta = "redraw-revisions";

const revisionType = screenplaySchema.marks.revision!;

/** A range of document positions. */
interface TextRange {
  from: number;
  to: number;
}

function counts(tr: Transaction): boolean {
  return (
    !isHistoryTransaction(tr) &&
    tr.getMeta(notARevisionMetaKey) !== true &&
    tr.getMeta(remoteMetaKey) !== true
  );
}

/**
 * The text each counted transaction inserted, mapped to the batch's final document: the start
 * sticks to the right, the end to the left. A pure deletion gives an empty range.
 */
export function changedTextRanges(transactions: readonly Transaction[]): TextRange[] {
  const ranges: TextRange[] = [];
  transactions.forEach((tr, t) => {
    if (!counts(tr)) return;
    tr.steps.forEach((step, s) => {
      if (!(step instanceof ReplaceStep)) return;
      let from = step.from;
      let to = from + step.slice.size;
      const later = [tr.mapping.slice(s + 1), ...transactions.slice(t + 1).map((x) => x.mapping)];
      for (const mapping of later) {
        from = mapping.map(from, 1);
        to = mapping.map(to, -1);
      }
      ranges.push({ from, to: Math.max(from, to) });
    });
  });
  return ranges;
}

function typeById(doc: Node): Map<string, unknown> {
  const types = new Map<string, unknown>();
  doc.forEach((node) => {
    if (typeof node.attrs.id === "string") types.set(node.attrs.id, node.attrs.elementType);
  });
  return types;
}

/** Whether `step` adds a revision mark, as marking an edit does. */
const addsRevisionMark = (step: Step) =>
  step instanceof AddMarkStep && step.mark.type === revisionType;

/**
 * The whole text of every element that kept its id but changed its type, when a counted
 * transaction of the batch did more than replace text (the marks of an edit already marked do
 * not count, so that marking it again changes nothing).
 */
function retypedElementRanges(
  transactions: readonly Transaction[],
  before: Node,
  after: Node,
): TextRange[] {
  const retyping = transactions.some(
    (tr) =>
      counts(tr) &&
      tr.steps.some((step) => step.constructor !== ReplaceStep && !addsRevisionMark(step)),
  );
  if (!retyping) return [];
  const old = typeById(before);
  const ranges: TextRange[] = [];
  after.forEach((node, pos) => {
    const type = old.get(node.attrs.id);
    if (type === undefined || type === node.attrs.elementType || node.content.size === 0) return;
    ranges.push({ from: pos + 1, to: pos + 1 + node.content.size });
  });
  return ranges;
}

function unitsAt(text: string, offset: number): number {
  const unit = text.charCodeAt(offset);
  return unit >= 0xd800 && unit <= 0xdbff && offset + 1 < text.length ? 2 : 1;
}

/**
 * Marks `range` with pass `set`: the range itself, or for an empty range the character after it
 * in its element (before it at the element's end). An empty element gets nothing.
 */
export function markRevisedRange(tr: Transaction, range: TextRange, set: number): void {
  const mark = revisionType.create({ set });
  if (range.to > range.from) {
    tr.addMark(range.from, range.to, mark);
    return;
  }
  const $pos = tr.doc.resolve(range.from);
  if ($pos.depth < 1) return;
  const text = $pos.parent.textContent;
  if (text === "") return;
  const offset = $pos.parentOffset;
  const start = $pos.start();
  if (offset < text.length) {
    tr.addMark(start + offset, start + offset + unitsAt(text, offset), mark);
  } else {
    const before = offset >= 2 && unitsAt(text, offset - 2) === 2 ? 2 : 1;
    tr.addMark(start + offset - before, start + offset, mark);
  }
}

/**
 * Adds to `tr` itself (made on a document `before`) the marks of the text it changed. Marking
 * inside the edit, before it is applied, rather than in a transaction appended to it, spares every
 * plug-in a second round over each keystroke and keeps the marks in the edit's undo step.
 */
function markRevisedText(
  tr: Transaction,
  before: Node,
  revisions: Revisions | null | undefined,
): void {
  if (!tr.docChanged || !counts(tr)) return;
  const pass = revisions?.mode === true ? openRevisionSet(revisions) : null;
  // Without a pass, typed text only loses the marks it took over; when no step brought any in,
  // it has none to lose.
  if (pass === null && !tr.steps.some(mayAddRevisionMarks)) return;
  const changed = changedTextRanges([tr]);
  if (pass === null) {
    for (const range of changed) {
      if (range.to > range.from) tr.removeMark(range.from, range.to, revisionType);
    }
  } else {
    const retyped = retypedElementRanges([tr], before, tr.doc);
    for (const range of [...changed, ...retyped]) markRevisedRange(tr, range, pass.id);
  }
}

/** Whether `step` can leave revision marks where the document had none; unknown steps can. */
function mayAddRevisionMarks(step: Step): boolean {
  if (step instanceof ReplaceStep || step instanceof ReplaceAroundStep) {
    let found = false;
    step.slice.content.descendants((node) => {
      if (revisionType.isInSet(node.marks)) found = true;
      return !found;
    });
    return found;
  }
  if (step instanceof AddMarkStep || step instanceof AddNodeMarkStep)
    return step.mark.type === revisionType;
  return !(
    step instanceof RemoveMarkStep ||
    step instanceof RemoveNodeMarkStep ||
    step instanceof AttrStep ||
    step instanceof DocAttrStep
  );
}

/**
 * The revision plug-in: automatic marks after every edit, and the margin marks and page tints
 * drawn from its revision lines.
 */
export function revisionMarksPlugin(options: () => RevisionMarksOptions): Plugin<RevisionLine[]> {
  const linesOf = (doc: Node) => {
    const { pageSize, elementFormats } = options();
    return revisionLines(doc, pageSize ?? "letter", elementFormats);
  };
  return new Plugin<RevisionLine[]>({
    key: revisionMarksKey,
    state: {
      init: (_, state) => linesOf(state.doc),
      apply: (tr, lines, _old, state) => {
        if (tr.getMeta(revisionMarksKey) === redrawRevisionsMeta) return linesOf(state.doc);
        if (!tr.docChanged) return lines;
        // A document without revision marks keeps none unless a step brings some in.
        if (lines.length === 0 && !tr.steps.some(mayAddRevisionMarks)) return lines;
        const { pageSize, elementFormats } = options();
        return revisionLinesAfter(lines, tr, pageSize ?? "letter", elementFormats);
      },
    },
    // Every transaction the state applies, appended ones too, passes here first.
    filterTransaction: (tr, state) => {
      markRevisedText(tr, state.doc, options().revisions);
      return true;
    },
    view(view) {
      const layer = new RevisionLayer(view, () => {
        const { revisions } = options();
        const lines = revisionMarksKey.getState(view.state) ?? [];
        return {
          drawing: revisionMarksByPage(lines, paginationOf(view.state), revisions),
          marks: revisions?.marks !== false,
          pageColor: revisions?.page_color === true,
        };
      });
      return { update: () => layer.schedule(), destroy: () => layer.destroy() };
    },
  });
}

/** The pass of a text node's revision mark, or null. */
function passOf(marks: readonly Mark[]): number | null {
  const mark = revisionType.isInSet(marks);
  return mark ? (mark.attrs.set as number) : null;
}

/** The selection, or with an empty selection the whole text of the caret's element. */
function revisionTarget(state: EditorState): (TextRange & { whole: boolean }) | null {
  const { selection } = state;
  if (!selection.empty) return { from: selection.from, to: selection.to, whole: false };
  const $head = selection.$head;
  if ($head.depth < 1 || $head.parent.content.size === 0) return null;
  return { from: $head.start(), to: $head.end(), whole: true };
}

/** Marks the target with `set`; a whole element keeps the text of the passes in `keep`. */
export function markRevisedCommand(set: number, keep: readonly number[] = []): Command {
  return (state, dispatch) => {
    const target = revisionTarget(state);
    if (target === null) return false;
    if (!dispatch) return true;
    const tr = state.tr;
    const mark = revisionType.create({ set });
    if (!target.whole) tr.addMark(target.from, target.to, mark);
    else {
      state.doc.nodesBetween(target.from, target.to, (node, pos) => {
        if (!node.isText) return true;
        const pass = passOf(node.marks);
        if (pass === null || !keep.includes(pass)) tr.addMark(pos, pos + node.nodeSize, mark);
        return false;
      });
    }
    dispatch(tr.setMeta(notARevisionMetaKey, true));
    return true;
  };
}

/** Which revision marks `clearRevisionsCommand` removes. */
export type ClearRevisions =
  { kind: "selection"; kept: readonly number[] } | { kind: "pass"; set: number } | { kind: "all" };

/** Removes revision marks; applies only when something was removed. */
export function clearRevisionsCommand(which: ClearRevisions): Command {
  return (state, dispatch) => {
    let range: TextRange | null = { from: 0, to: state.doc.content.size };
    if (which.kind === "selection") range = revisionTarget(state);
    if (range === null) return false;
    const tr = state.tr;
    state.doc.nodesBetween(range.from, range.to, (node, pos) => {
      if (!node.isText) return true;
      const pass = passOf(node.marks);
      if (pass === null) return false;
      const removes =
        which.kind === "all" ||
        (which.kind === "pass" && pass === which.set) ||
        (which.kind === "selection" && !which.kept.includes(pass));
      if (removes) {
        const from = Math.max(pos, range!.from);
        const to = Math.min(pos + node.nodeSize, range!.to);
        tr.removeMark(from, to, revisionType);
      }
      return false;
    });
    if (!tr.docChanged) return false;
    dispatch?.(tr.setMeta(notARevisionMetaKey, true));
    return true;
  };
}

/** Runs of marked text (of pass `set`, or of any pass) and the elements holding them. */
export function revisionRunCounts(
  doc: Node,
  set: number | null = null,
): { marks: number; elements: number } {
  let marks = 0;
  let elements = 0;
  doc.forEach((element) => {
    let previous: number | null = null;
    let runs = 0;
    element.forEach((text) => {
      const pass = passOf(text.marks);
      const counted = pass !== null && (set === null || pass === set) ? pass : null;
      if (counted !== null && counted !== previous) runs += 1;
      previous = counted;
    });
    marks += runs;
    if (runs > 0) elements += 1;
  });
  return { marks, elements };
}

/** True when some text carries a revision mark (of pass `set` when given). */
export function hasRevisionMarks(doc: Node, set: number | null = null): boolean {
  return revisionRunCounts(doc, set).marks > 0;
}

/** Marks the whole text of the listed elements with `set`, or with `clear` removes that pass. */
export function markElementsCommand(ids: readonly string[], set: number, clear = false): Command {
  return (state, dispatch) => {
    const wanted = new Set(ids);
    const tr = state.tr;
    state.doc.forEach((node, pos) => {
      if (!wanted.has(node.attrs.id) || node.content.size === 0) return;
      const from = pos + 1;
      const to = from + node.content.size;
      if (!clear) tr.addMark(from, to, revisionType.create({ set }));
      else {
        node.forEach((text, offset) => {
          if (passOf(text.marks) === set) {
            tr.removeMark(from + offset, from + offset + text.nodeSize, revisionType);
          }
        });
      }
    });
    if (!tr.docChanged) return false;
    dispatch?.(tr.setMeta(notARevisionMetaKey, true));
    return true;
  };
}
