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
import { PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import type { EditorProps, EditorView } from "prosemirror-view";
import { touchedSpan } from "../plugins/touchedElements";
import { unobservedByView } from "../prosemirrorInternals";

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
function characterAt(doc: Node, pos: number): string {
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

/** What a typed transaction asks its plug-in to capitalise once it is applied. */
interface CapitalRequest {
  key: PluginKey;
  at: number;
  length: number;
  capital: string;
}

const capitalRequestKey = new PluginKey<CapitalRequest>("capitalRequest");

/** Where typed text puts a capital: `capital` over the `length` small letters at `at`. */
interface Capitalisation {
  at: number;
  length: number;
  capital: string;
}

/**
 * The props of an automatic-capital plug-in under `key`: `capitalFor` answers where typing
 * `text` over `from`–`to` puts a capital, or null. A key about to type such a text is typed by
 * the editor, capital included (`typeCapitalisedAtCaret`); otherwise the capital follows the text
 * the browser typed (`typeThenCapitalise`).
 */
export function capitalProps(
  key: PluginKey,
  capitalFor: (state: EditorState, from: number, to: number, text: string) => Capitalisation | null,
): EditorProps {
  return {
    handleTextInput(view, from, to, text, deflt) {
      const capitalisation = capitalFor(view.state, from, to, text);
      if (!capitalisation) return false;
      typeThenCapitalise(view, deflt(), capitalisation, key);
      return true;
    },
    handleDOMEvents: {
      beforeinput(view, event) {
        const text = typedAtCaret(view, event);
        if (text === null) return false;
        const { from, to } = view.state.selection;
        const capitalisation = capitalFor(view.state, from, to, text);
        if (!capitalisation || !typeCapitalisedAtCaret(view, text, capitalisation, key)) {
          return false;
        }
        event.preventDefault();
        return true;
      },
    },
  };
}

/**
 * Inserts the typed text as usual, then, as a separate undo step, puts the capital over the small
 * letters (a position after the typing) and records the position under `key`. One Undo thus gives
 * back exactly the small letter. The capital is appended to the typed transaction by the plug-in's
 * `appendTransaction` (`appendCapital`), so the view is drawn once for both.
 *
 * The capital also goes straight into the text node the browser just typed into, so that
 * ProseMirror finds the node already showing what it would write: were ProseMirror to set the
 * node's text itself, the caret inside it would be reset and written back, and writing a
 * selection costs the browser a whole layout and a selection update. Anything unexpected (a
 * composition, letters that are not in a text node, other letters there) leaves the node to
 * ProseMirror.
 */
function typeThenCapitalise(
  view: EditorView,
  typed: Transaction,
  capitalisation: Capitalisation,
  key: PluginKey,
): void {
  const { at, length, capital } = capitalisation;
  if (!view.composing && typed.doc.textBetween(at, at + length).toLocaleUpperCase() === capital) {
    const place = typedTextAt(view, at);
    if (place) unobserved(view, () => capitaliseInNode(place.node, place.offset, length, capital));
  }
  dispatchCapitalised(view, typed, capitalisation, key);
}

/** `typed` with the capital it asks its plug-in (`key`) to append, dispatched. */
function dispatchCapitalised(
  view: EditorView,
  typed: Transaction,
  capitalisation: Capitalisation,
  key: PluginKey,
): void {
  const request: CapitalRequest = { key, ...capitalisation };
  view.dispatch(typed.setMeta(capitalRequestKey, request));
}

/**
 * Puts `capital` over the `length` small letters at `offset` of `node`, answering whether they
 * were there. Inserting before deleting keeps a caret right after the letters where it is (a live
 * range is moved by the insertion, then back by the deletion).
 */
function capitaliseInNode(node: Text, offset: number, length: number, capital: string): boolean {
  const small = offset < 0 ? "" : node.data.slice(offset, offset + length);
  if (small === capital || small.toLocaleUpperCase() !== capital) return false;
  node.insertData(offset, capital);
  node.deleteData(offset + capital.length, length);
  return true;
}

/**
 * Runs `edit`, a change to text the view drew that the transaction dispatched next makes too,
 * unseen by the view's DOM observer. Seen, it would come back to the view after the transaction:
 * ProseMirror would read the range again, find nothing new and redraw every element of the
 * script, holding the scroll position with hit tests down the window, once more for the key.
 */
function unobserved<T>(view: EditorView, edit: () => T): T {
  return unobservedByView(view, edit);
}

/**
 * The text node and offset of position `at`, as drawn before the typed text is. Letters just
 * typed at the end of a text node are not drawn for ProseMirror yet, so for them the node is
 * found from the letter before.
 */
function typedTextAt(view: EditorView, at: number): { node: Text; offset: number } | null {
  try {
    const { node, offset } = view.domAtPos(at);
    if (node instanceof Text) return { node, offset };
    const before = view.domAtPos(at - 1);
    if (before.node instanceof Text) return { node: before.node, offset: before.offset + 1 };
  } catch {
    // a position ProseMirror cannot place in the drawing
  }
  return null;
}

/**
 * The text a key is about to type at a collapsed caret (`beforeinput` of one typed character,
 * outside a composition), or null.
 */
function typedAtCaret(view: EditorView, event: Event): string | null {
  if (!(event instanceof InputEvent) || event.inputType !== "insertText" || view.composing) {
    return null;
  }
  const text = event.data;
  if (!text || [...text].length !== 1 || !view.state.selection.empty) return null;
  return text;
}

/**
 * Types `text` at the caret with the capital already made, before the browser types it: the
 * browser then lays the change out once, instead of once for the typed letter and again for the
 * capital. The text goes straight into the caret's text node, so that ProseMirror finds the node
 * as it would draw it and neither the text nor the caret is written back; the capital is the
 * same separate undo step as after typed text. The small letters are before the caret or (for the
 * typed letter itself) at it. Answers false, having changed nothing, where the caret is not
 * inside a text node ProseMirror drew there; the key is then left to the browser.
 */
function typeCapitalisedAtCaret(
  view: EditorView,
  text: string,
  capitalisation: Capitalisation,
  key: PluginKey,
): boolean {
  const { at, length, capital } = capitalisation;
  const { from } = view.state.selection;
  const caret = view.dom.ownerDocument.getSelection();
  const node = caret?.anchorNode;
  if (!caret?.isCollapsed || !(node instanceof Text) || capital.length !== length) return false;
  const offset = caret.anchorOffset;
  // A letter before the caret in the same node, to insert after (see below).
  if (offset < 1 || (at < from && at + length > from)) return false;
  try {
    if (view.posAtDOM(node, offset) !== from) return false;
  } catch {
    return false;
  }
  const typed = at === from ? capital : text;
  const typedInNode = unobserved(view, () => {
    if (at < from && !capitaliseInNode(node, offset - (from - at), length, capital)) return false;
    // Inserted at the caret the text would stay after it; inserted after the letter before it,
    // with that letter again, and the old copy of the letter deleted, the caret follows the text.
    const before = node.data.slice(offset - 1, offset);
    node.insertData(offset - 1, before + typed);
    node.deleteData(offset + typed.length, 1);
    return true;
  });
  if (!typedInNode) return false;
  dispatchCapitalised(
    view,
    view.state.tr.insertText(text, from).scrollIntoView(),
    capitalisation,
    key,
  );
  return true;
}

/**
 * The capital asked for under `key` by one of `transactions`, as its own undo step. It keeps the
 * caret in view as the typed text does: a transaction that does not scroll has the view hold the
 * scroll position instead, which WebKit (without native scroll anchoring) pays for with a hit test
 * every few pixels down the window.
 */
export function appendCapital(
  transactions: readonly Transaction[],
  state: EditorState,
  key: PluginKey,
): Transaction | null {
  const index = transactions.findIndex((tr) => tr.getMeta(capitalRequestKey)?.key === key);
  if (index < 0) return null;
  const request = transactions[index]!.getMeta(capitalRequestKey) as CapitalRequest;
  let at = request.at;
  for (const later of transactions.slice(index + 1)) at = later.mapping.map(at, 1);
  const end = at + request.length;
  if (end > state.doc.content.size) return null;
  const small = state.doc.textBetween(at, end);
  if (small.toLocaleUpperCase() !== request.capital || small === request.capital) return null;
  const meta: CapitalisedMeta = { capitalised: at };
  return closeHistory(state.tr.insertText(request.capital, at, end))
    .setMeta(key, meta)
    .scrollIntoView();
}
