/**
 * The other writers' carets and selections in the script: a plug-in that keeps one record per
 * collaborator, maps it through every local change, and draws a tinted range and a caret bar
 * with a name flag. Positions come from the sender's document and are only clamped when drawn,
 * so a caret past the local end (the sender's copy is longer for a moment) sits at the end.
 * Colours reach the page through `style.setProperty` after the "#rrggbb" check, names as text.
 */

import {
  Plugin,
  PluginKey,
  Selection,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import type { Node } from "prosemirror-model";
import { Decoration, DecorationSet } from "prosemirror-view";
import { touchedSpan, type TouchedSpan } from "../editor/plugins/touchedElements";
import type { SessionEditor } from "./collabSteps";
import type { Participant } from "./peerMessages";
import { safeColor } from "../model/presenceIdentity";

/** A collaborator's caret: its participant record with the selection's two ends. */
export interface RemoteCursor extends Participant {
  anchor: number;
  head: number;
}

export interface RemoteCursorsState {
  cursors: ReadonlyMap<string, RemoteCursor>;
  decorations: DecorationSet;
  /** Where each collaborator's caret bar is drawn in the state's document. */
  carets: ReadonlyMap<string, number>;
}

type RemoteCursorMeta = { set: RemoteCursor } | { remove: string } | { clear: true };

export const remoteCursorsKey = new PluginKey<RemoteCursorsState>("remoteCursors");

/** The own caret leaves at most once per this many milliseconds. */
export const cursorThrottleMs = 60;

/** The plug-in; the session adds and removes it together with the collaboration plug-in. */
export function remoteCursorsPlugin(): Plugin<RemoteCursorsState> {
  return new Plugin<RemoteCursorsState>({
    key: remoteCursorsKey,
    state: {
      init: (_, state) => ({
        cursors: new Map(),
        decorations: DecorationSet.create(state.doc, []),
        carets: new Map(),
      }),
      apply(tr, value, _old, state) {
        const meta = tr.getMeta(remoteCursorsKey) as RemoteCursorMeta | undefined;
        // Without carets there is nothing to move or draw.
        if (!meta && (!tr.docChanged || value.cursors.size === 0)) return value;
        const cursors = new Map<string, RemoteCursor>();
        for (const [id, cursor] of value.cursors) cursors.set(id, mapCursor(cursor, tr));
        if (meta && "set" in meta) cursors.set(meta.set.id, meta.set);
        else if (meta && "remove" in meta) cursors.delete(meta.remove);
        else if (meta) cursors.clear();
        else if (caretsClearOf(touchedSpan([tr]), value, tr.before.content.size)) {
          // The bars move with the text the way their widgets (side 1) do.
          const carets = new Map<string, number>();
          for (const [id, caret] of value.carets) carets.set(id, tr.mapping.map(caret, 1));
          return { cursors, decorations: value.decorations.map(tr.mapping, state.doc), carets };
        }
        return drawCursors(cursors, state.doc);
      },
    },
    props: { decorations: (state) => remoteCursorsKey.getState(state)?.decorations },
  });
}

/** `cursor` moved with the document by `tr`; the same record when neither end moves. */
function mapCursor(cursor: RemoteCursor, tr: Transaction): RemoteCursor {
  if (!tr.docChanged) return cursor;
  const anchor = tr.mapping.map(cursor.anchor);
  const head = tr.mapping.map(cursor.head);
  return anchor === cursor.anchor && head === cursor.head ? cursor : { ...cursor, anchor, head };
}

/** The collaborators' records in the editor, or null while the plug-in is not attached. */
export function remoteCursorsOf(state: EditorState): ReadonlyMap<string, RemoteCursor> | null {
  return remoteCursorsKey.getState(state)?.cursors ?? null;
}

function dispatchMeta(editor: SessionEditor, meta: RemoteCursorMeta) {
  // Redrawing the carets writes the editor's selection into the page, as a change does.
  editor.takePendingSelection?.();
  editor.dispatch(editor.state.tr.setMeta(remoteCursorsKey, meta).setMeta("addToHistory", false));
}

/** Adds or replaces the caret of `cursor.id`, when the session's plug-ins are attached. */
export function setRemoteCursor(editor: SessionEditor, cursor: RemoteCursor): void {
  const state = remoteCursorsKey.getState(editor.state);
  if (state && !drawnAlready(state, cursor, editor.state.doc))
    dispatchMeta(editor, { set: cursor });
}

/**
 * True when `cursor` is a caret without a selection that the plug-in already holds and draws
 * where drawing it anew would put it: typically a collaborator's caret after their own typing,
 * which moved with the text before their `cursor` message came.
 */
function drawnAlready(state: RemoteCursorsState, cursor: RemoteCursor, doc: Node): boolean {
  const held = state.cursors.get(cursor.id);
  if (
    !held ||
    cursor.anchor !== cursor.head ||
    held.anchor !== cursor.anchor ||
    held.head !== cursor.head ||
    held.name !== cursor.name ||
    held.color !== cursor.color ||
    held.host !== cursor.host ||
    held.away !== cursor.away
  )
    return false;
  const caret = state.carets.get(cursor.id);
  const clamped = Math.max(0, Math.min(doc.content.size, cursor.head));
  return caret !== undefined && Selection.near(doc.resolve(clamped)).head === caret;
}

/** Removes the caret of `id` when the plug-in holds one. */
export function removeRemoteCursor(editor: SessionEditor, id: string): void {
  if (remoteCursorsOf(editor.state)?.has(id)) dispatchMeta(editor, { remove: id });
}

/** Removes every caret (the guest starts to rejoin). */
export function clearRemoteCursors(editor: SessionEditor): void {
  if ((remoteCursorsOf(editor.state)?.size ?? 0) > 0) dispatchMeta(editor, { clear: true });
}

/**
 * True when a change left every caret and selection with the text around it: then the drawn
 * carets only move with the text and need not be drawn again. `size` is the changed document's
 * size before the change.
 */
function caretsClearOf(
  span: TouchedSpan | null,
  { cursors, carets }: RemoteCursorsState,
  size: number,
): boolean {
  if (span === null) return true;
  for (const cursor of cursors.values()) {
    const caret = carets.get(cursor.id);
    if (caret === undefined) return false;
    if (Math.max(cursor.anchor, cursor.head) > size || Math.min(cursor.anchor, cursor.head) < 0)
      return false;
    const from = Math.min(cursor.anchor, cursor.head, caret) - 1;
    const to = Math.max(cursor.anchor, cursor.head, caret) + 1;
    if (span.oldFrom <= to && span.oldTo >= from) return false;
  }
  return true;
}

/** The plug-in's state for `cursors` on `doc`: their decorations and where their carets are. */
function drawCursors(cursors: ReadonlyMap<string, RemoteCursor>, doc: Node): RemoteCursorsState {
  const carets = new Map<string, number>();
  const decorations = remoteCursorDecorations(cursors.values(), doc, carets);
  return { cursors, decorations, carets };
}

/**
 * The tinted ranges and caret widgets of `cursors` on `doc`; `carets`, when given, receives each
 * caret's position.
 */
export function remoteCursorDecorations(
  cursors: Iterable<RemoteCursor>,
  doc: Node,
  carets?: Map<string, number>,
): DecorationSet {
  const size = doc.content.size;
  const clamp = (pos: number) => Math.max(0, Math.min(size, pos));
  const decorations: Decoration[] = [];
  for (const cursor of cursors) {
    const color = safeColor(cursor.color);
    const from = clamp(Math.min(cursor.anchor, cursor.head));
    const to = clamp(Math.max(cursor.anchor, cursor.head));
    if (to > from)
      decorations.push(
        Decoration.inline(from, to, {
          class: "bv-remote-selection",
          style: `--remote-color: ${color}`,
        }),
      );
    const caret = Selection.near(doc.resolve(clamp(cursor.head))).head;
    carets?.set(cursor.id, caret);
    decorations.push(
      Decoration.widget(caret, () => caretElement(cursor.name, color), {
        side: 1,
        ignoreSelection: true,
        key: `remote-caret-${cursor.id}-${color}-${cursor.name}`,
      }),
    );
  }
  return DecorationSet.create(doc, decorations);
}

function caretElement(name: string, color: string): HTMLElement {
  const caret = document.createElement("span");
  caret.className = "bv-remote-caret";
  caret.style.setProperty("--remote-color", color);
  caret.setAttribute("aria-hidden", "true");
  caret.contentEditable = "false";
  const flag = document.createElement("span");
  flag.className = "bv-remote-caret__name";
  flag.textContent = name;
  caret.append(flag);
  return caret;
}
