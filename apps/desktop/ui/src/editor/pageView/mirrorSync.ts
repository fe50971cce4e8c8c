/**
 * Keeping a mirror editor in step with the main script editor. The main editor owns the document
 * and its undo history: an edit made in a mirror is replayed on the main view step by step (so
 * the main history records it as its own), and every new main state is copied back into each
 * mirror as one replace of the range that differs.
 */

import type { Node } from "prosemirror-model";
import { Selection, type EditorState, type Transaction } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";

/** Transaction meta (true) of a transaction that only copies the other side's document. */
export const mirrorSyncMeta = "brevane-mirror-sync";

/** Metas of a mirror transaction that the main editor's plug-ins and history read. */
const carriedMetas = ["uiEvent", "paste", "composition", "addToHistory"] as const;

/** True when `tr` only copies the other side's document and must not be sent back. */
export function isMirrorSync(tr: Transaction): boolean {
  return tr.getMeta(mirrorSyncMeta) === true;
}

/**
 * A transaction on `state` that turns its document into `target` by replacing the middle that
 * differs, or null when the two are equal. It carries the sync meta and stays out of the history.
 */
export function mirrorDiff(state: EditorState, target: Node): Transaction | null {
  const { doc } = state;
  const start = doc.content.findDiffStart(target.content);
  if (start === null) return null;
  const end = doc.content.findDiffEnd(target.content);
  let endA = end?.a ?? doc.content.size;
  let endB = end?.b ?? target.content.size;
  // Repeated content lets the two searches pass each other; move both ends past the overlap.
  const overlap = start - Math.min(endA, endB);
  if (overlap > 0) {
    endA += overlap;
    endB += overlap;
  }
  const tr = state.tr.replace(start, endA, target.slice(start, endB));
  return tr.setMeta(mirrorSyncMeta, true).setMeta("addToHistory", false);
}

/** `selection` rebuilt against `doc`, or null when its positions no longer fit. */
function selectionIn(doc: Node, selection: Selection): Selection | null {
  try {
    return Selection.fromJSON(doc, selection.toJSON());
  } catch {
    return null;
  }
}

/**
 * Sends the edit `tr` (applied to a mirror whose document was `before`) to the main view: its
 * steps replayed when the main document was still `before`, else one replace of the differing
 * range up to `after`, which the main history also records.
 */
export function sendEditToMain(main: EditorView, tr: Transaction, before: Node, after: Node) {
  if (main.state.doc.eq(before)) {
    const replay = main.state.tr;
    const applied = tr.steps.every((step) => !replay.maybeStep(step).failed);
    if (applied) {
      for (const name of carriedMetas) {
        const value: unknown = tr.getMeta(name);
        if (value !== undefined) replay.setMeta(name, value);
      }
      main.dispatch(replay);
      return;
    }
  }
  const diff = mirrorDiff(main.state, after);
  if (diff) main.dispatch(diff.setMeta(mirrorSyncMeta, false).setMeta("addToHistory", true));
}

/** Copies the mirror's selection onto the main view when the documents are equal. */
export function sendSelectionToMain(main: EditorView, mirror: EditorState): void {
  if (!main.state.doc.eq(mirror.doc) || main.state.selection.eq(mirror.selection)) return;
  const selection = selectionIn(main.state.doc, mirror.selection);
  if (!selection) return;
  main.dispatch(main.state.tr.setSelection(selection).setMeta("addToHistory", false));
}

/**
 * The transaction that brings `mirror` to the main state's document, or null when it is there
 * already; with `takeSelection` it also takes the main editor's selection.
 */
export function syncFromMain(
  mirror: EditorState,
  main: EditorState,
  takeSelection: boolean,
): Transaction | null {
  const tr = mirrorDiff(mirror, main.doc);
  if (!tr) return null;
  if (takeSelection) {
    const selection = selectionIn(tr.doc, main.selection);
    if (selection) tr.setSelection(selection);
  }
  return tr;
}
