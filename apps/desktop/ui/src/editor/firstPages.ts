/**
 * Opening a long script shows its first pages before the rest is built: the view starts on a
 * state whose document holds only the elements of the first pages (the same nodes as the whole
 * script's), and takes the whole script's state once that first frame has been painted. The page
 * count shown from the start is the whole script's.
 *
 * Nothing may change the document while the first pages show: the edit would stand for the
 * whole script. So any input, any transaction and any use of the view from outside (the editor's
 * handle) first puts the whole script in place; a transaction built on the first pages is then
 * carried over to it, which holds because the whole document starts with the same nodes.
 */

import { Fragment } from "prosemirror-model";
import { EditorState, Selection, type Transaction } from "prosemirror-state";
import {
  pageOptionsIn,
  paginationOf,
  type PageBreaksOptions,
  type PageOptionsConfig,
} from "./pageView/pageBreaks";
import { transactionMetas } from "./prosemirrorInternals";

/** Pages shown before the rest is built: more than any first screen holds, two-page spreads too. */
export const firstPageCount = 6;

/**
 * The state showing only the first pages of `whole`, or null when the script is no longer than
 * them (or has no pages). Its plug-ins are `whole`'s, started on the shorter document; its page
 * bands count the whole script's pages.
 */
export function firstPagesState(whole: EditorState): EditorState | null {
  const pagination = paginationOf(whole);
  if (!pagination || pagination.pageCount <= firstPageCount) return null;
  const cut = pagination.elementStarts.findIndex((start) => start.page >= firstPageCount);
  if (cut <= 0) return null;
  const nodes = [];
  for (let index = 0; index < cut; index += 1) nodes.push(whole.doc.child(index));
  const doc = whole.doc.copy(Fragment.fromArray(nodes));
  const options = pageOptionsIn(whole);
  const config: Parameters<typeof EditorState.create>[0] & PageOptionsConfig = {
    doc,
    selection: Selection.atStart(doc),
    plugins: whole.plugins,
    pageOptions: options ? withPageCount(options, pagination.pageCount) : undefined,
  };
  return EditorState.create(config);
}

/**
 * `tr`, built on the first pages, as a transaction of `whole`: the same steps, selection and
 * metadata. Null when a step does not apply to the whole document.
 */
export function carriedOver(tr: Transaction, whole: EditorState): Transaction | null {
  const next = whole.tr;
  for (const step of tr.steps) if (next.maybeStep(step).failed) return null;
  if (tr.selectionSet) next.setSelection(Selection.fromJSON(next.doc, tr.selection.toJSON()));
  if (tr.storedMarksSet) next.setStoredMarks(tr.storedMarks);
  for (const [key, value] of Object.entries(transactionMetas(tr))) {
    next.setMeta(key, value);
  }
  if (tr.scrolledIntoView) next.scrollIntoView();
  return next;
}

/** Room below the first pages for `pages` more, each a sheet and the gap after it. */
export const laterPagesStyle = (pages: number) =>
  `padding-bottom: calc(${pages} * (var(--page-height) + var(--page-gap)))`;

/** The events that put the whole script in the view before the editor handles them. */
export const wholeScriptEvents = [
  "keydown",
  "beforeinput",
  "mousedown",
  "paste",
  "drop",
  "compositionstart",
];

/** `options` with page bands counting `pages` pages, while the view shows only the first ones. */
export function withPageCount(options: PageBreaksOptions, pages: number | null): PageBreaksOptions {
  const { bands } = options;
  if (pages === null || !bands) return options;
  return { ...options, bands: (pageNumber, label) => bands(pageNumber, label, pages) };
}
