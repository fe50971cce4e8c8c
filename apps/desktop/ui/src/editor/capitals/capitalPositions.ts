/**
 * The memory of the automatic-capital plug-ins: the positions they capitalised and the positions
 * the writer declined (by undoing or retyping a capital), so that a declined letter is never
 * capitalised again.
 *
 * After every change the positions move with the text. A capitalised position that still holds a
 * capital stays capitalised, otherwise it becomes declined (Undo gave the small letter back); a
 * declined position is kept while it holds the small letter.
 */

import type { Node } from "prosemirror-model";
import { closeHistory } from "prosemirror-history";
import type { EditorState, PluginKey, Transaction } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { touchedSpan } from "../plugins/touchedElements";

/** Capitalised and declined positions (document positions of the letters). */
export interface CapitalPositions {
  capitalised: readonly number[];
  declined: readonly number[];
}

/** Nothing capitalised or declined. */
export const noCapitalPositions: CapitalPositions = { capitalised: [], declined: [] };

/** The meta a capitalising transaction carries: the position it capitalised. */
interface CapitalisedMeta {
  capitalised: number;
}

/** The character (one code point) at `pos`, or the empty text. */
export function characterAt(doc: Node, pos: number): string {
  if (pos < 0 || pos >= doc.content.size) return "";
  const text = doc.textBetween(pos, Math.min(pos + 2, doc.content.size));
  const first = text.codePointAt(0);
  return first === undefined ? "" : String.fromCodePoint(first);
}

/**
 * The positions after `tr`: moved with the text, then, where `tr` changed the text at them,
 * checked with `isCapital` and `isSmall` against the new document; a capitalising transaction adds
 * its position. A letter the change left alone keeps its state: the checks would read every
 * capital made since the script was opened, on every keystroke.
 */
export function applyCapitalPositions(
  tr: Transaction,
  value: CapitalPositions,
  key: PluginKey,
  isCapital: (character: string) => boolean,
  isSmall: (character: string) => boolean,
): CapitalPositions {
  const meta = tr.getMeta(key) as CapitalisedMeta | undefined;
  if (!tr.docChanged && !meta) return value;
  // Association to the right: text typed just before a letter pushes it along.
  const map = (pos: number) => tr.mapping.map(pos, 1);
  const span = tr.docChanged ? touchedSpan([tr]) : null;
  // A letter is read as up to two units (a surrogate pair) from its position.
  const untouched = (pos: number) => span === null || pos + 2 <= span.newFrom || pos >= span.newTo;
  const capitalised = new Set<number>();
  const declined = new Set<number>();
  for (const pos of value.capitalised.map(map)) {
    if (untouched(pos) || isCapital(characterAt(tr.doc, pos))) capitalised.add(pos);
    else declined.add(pos);
  }
  for (const pos of value.declined.map(map)) {
    if (untouched(pos) || isSmall(characterAt(tr.doc, pos))) declined.add(pos);
  }
  if (meta) capitalised.add(meta.capitalised);
  return {
    capitalised: [...capitalised],
    declined: [...declined].filter((pos) => !capitalised.has(pos)),
  };
}

/**
 * Inserts the typed text as usual, then, as a separate undo step, replaces the `length` units at
 * `at` with `capital` and records the position under `key`. One Undo thus gives back exactly the
 * small letter. The capital keeps the caret in view as the typed text does: a transaction that
 * does not scroll has the view hold the scroll position instead, which WebKit (without native
 * scroll anchoring) pays for with a hit test every few pixels down the window.
 */
export function typeThenCapitalise(
  view: EditorView,
  typed: Transaction,
  at: number,
  length: number,
  capital: string,
  key: PluginKey,
): void {
  view.dispatch(typed);
  const state: EditorState = view.state;
  const meta: CapitalisedMeta = { capitalised: at };
  const tr = closeHistory(state.tr.insertText(capital, at, at + length))
    .setMeta(key, meta)
    .scrollIntoView();
  view.dispatch(tr);
}
