/**
 * Notes ("TovikNotes") in the editor: `tovik_note` marks over the text they comment on, a marker
 * at the start of each note, the commands that add, change, remove and select notes, and the
 * notes at the caret.
 *
 * A note may cover several runs in several elements; all runs share the mark's id, so every
 * command works on all ranges of a note at once. Notes are never pasted: a copied note would be a
 * second note with the same id.
 */

import { Fragment, Slice, type Mark, type Node } from "prosemirror-model";
import {
  Plugin,
  PluginKey,
  TextSelection,
  type Command,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import { markAnchor } from "../markAnchor";
import { touchedElements } from "../plugins/touchedElements";

/** The notes plug-in's state: the focused note and the decorations. */
interface NotesState {
  focused: string | null;
  decorations: DecorationSet;
}

/** The notes plug-in's key. */
export const notesKey = new PluginKey<NotesState>("tovikNotes");

/** The attributes of a note a command may change. */
export interface NoteChanges {
  text?: string;
  color?: string | null;
  resolved?: boolean;
}

/** One run of a note: its mark and its document range. */
interface NoteRange {
  mark: Mark;
  from: number;
  to: number;
}

/** Every run of every note, in document order, grouped by note id. */
function noteRanges(doc: Node): Map<string, NoteRange[]> {
  const notes = new Map<string, NoteRange[]>();
  doc.descendants((node, pos) => {
    if (!node.isText) return true;
    for (const mark of node.marks) {
      if (mark.type.name !== "tovik_note") continue;
      const id = String(mark.attrs.id);
      const list = notes.get(id) ?? [];
      const last = list[list.length - 1];
      if (last && last.to === pos && last.mark.eq(mark)) last.to = pos + node.nodeSize;
      else list.push({ mark, from: pos, to: pos + node.nodeSize });
      notes.set(id, list);
    }
    return false;
  });
  return notes;
}

/** The range a new note covers: a selection holding text, else the caret's non-empty element. */
function noteTarget(state: EditorState): { from: number; to: number } | null {
  const { selection, doc } = state;
  if (!selection.empty) {
    return doc.textBetween(selection.from, selection.to) === "" ? null : selection;
  }
  const parent = selection.$head.parent;
  if (parent.content.size === 0) return null;
  const start = selection.$head.start();
  return { from: start, to: start + parent.content.size };
}

/** The note mark type of `state`'s schema. */
function noteType(state: EditorState) {
  return state.schema.marks.tovik_note!;
}

/** Adds a note `id` over the selection (or the caret's element) and focuses it. */
export function addNoteCommand(id: string, color = "yellow"): Command {
  return (state, dispatch) => {
    const target = noteTarget(state);
    if (!target) return false;
    if (dispatch) {
      const mark = noteType(state).create({ id, text: "", color, resolved: false });
      const tr = state.tr.addMark(target.from, target.to, mark);
      dispatch(tr.setMeta(notesKey, { focused: id }));
    }
    return true;
  };
}

/** Lays `changes` over every range of note `id`; not applicable when nothing differs. */
export function updateNoteCommand(id: string, changes: NoteChanges): Command {
  return (state, dispatch) => {
    const ranges = noteRanges(state.doc).get(id);
    if (!ranges) return false;
    const old = ranges[0]!.mark.attrs;
    const attrs = { ...old, ...changes };
    if (attrs.text === old.text && attrs.color === old.color && attrs.resolved === old.resolved) {
      return false;
    }
    if (dispatch) {
      const tr = state.tr;
      for (const range of ranges) {
        tr.removeMark(range.from, range.to, range.mark);
        tr.addMark(
          range.from,
          range.to,
          noteType(state).create({ ...range.mark.attrs, ...changes }),
        );
      }
      dispatch(tr);
    }
    return true;
  };
}

/** Removes every range of note `id`; not applicable when the note has none. */
export function deleteNoteCommand(id: string): Command {
  return (state, dispatch) => {
    const ranges = noteRanges(state.doc).get(id);
    if (!ranges) return false;
    if (dispatch) {
      const tr = state.tr;
      for (const range of ranges) tr.removeMark(range.from, range.to, range.mark);
      dispatch(tr);
    }
    return true;
  };
}

/** Selects note `id` from its first run to its last, focuses it and scrolls it into view. */
export function selectNoteCommand(id: string): Command {
  return (state, dispatch) => {
    const ranges = noteRanges(state.doc).get(id);
    if (!ranges) return false;
    if (dispatch) {
      const from = ranges[0]!.from;
      const to = ranges[ranges.length - 1]!.to;
      const tr = state.tr.setSelection(TextSelection.create(state.doc, from, to));
      dispatch(tr.setMeta(notesKey, { focused: id }).scrollIntoView());
    }
    return true;
  };
}

/** A transaction making `id` (or nothing) the focused note, kept out of the undo history. */
export function focusNote(tr: Transaction, id: string | null): Transaction {
  return tr.setMeta(notesKey, { focused: id }).setMeta("addToHistory", false);
}

/** The focused note's id, or null. */
export function focusedNoteId(state: EditorState): string | null {
  return notesKey.getState(state)?.focused ?? null;
}

/**
 * The ids of the notes at the caret (its marks and the next character's) or on any text of the
 * selection, each once.
 */
export function activeNoteIds(state: EditorState): string[] {
  const ids = new Set<string>();
  const add = (marks: readonly Mark[]) => {
    for (const mark of marks) if (mark.type.name === "tovik_note") ids.add(String(mark.attrs.id));
  };
  const { selection, doc } = state;
  if (selection.empty) {
    add(selection.$head.marks());
    add(selection.$head.nodeAfter?.marks ?? []);
  } else {
    doc.nodesBetween(selection.from, selection.to, (node) => {
      if (node.isText) add(node.marks);
    });
  }
  return [...ids];
}

/** The marker drawn at the start of a note; a press opens the note without moving the caret. */
function noteMarker(mark: Mark, onOpen: (id: string) => void): HTMLElement {
  const { id, color, resolved, text } = mark.attrs;
  const marker = document.createElement("span");
  marker.className = resolved === true ? "tovik-note-marker is-resolved" : "tovik-note-marker";
  marker.contentEditable = "false";
  marker.setAttribute("role", "button");
  marker.setAttribute("aria-label", "Open TovikNote");
  if (typeof color === "string" && color.startsWith("#")) {
    marker.style.setProperty("--note-color", color);
  } else {
    marker.dataset.noteColor = typeof color === "string" ? color : "yellow";
  }
  const trimmed = String(text ?? "").trim();
  marker.title = trimmed === "" ? "TovikNote (empty). Click to write it." : `TovikNote: ${trimmed}`;
  marker.addEventListener("mousedown", (event) => {
    event.preventDefault();
    onOpen(String(id));
  });
  return marker;
}

function noteDecorations(
  doc: Node,
  focused: string | null,
  onOpen: () => (id: string) => void,
): DecorationSet {
  const decorations: Decoration[] = [];
  for (const [id, ranges] of noteRanges(doc)) {
    const { mark, from } = ranges[0]!;
    const { color, resolved, text } = mark.attrs;
    decorations.push(
      Decoration.widget(from, () => noteMarker(mark, (noteId) => onOpen()(noteId)), {
        side: -1,
        marks: [],
        ignoreSelection: true,
        key: ["note", id, color, resolved, text].join("-"),
      }),
    );
    const $from = doc.resolve(from);
    decorations.push(Decoration.node($from.before(1), $from.after(1), markAnchor));
    if (id === focused) {
      for (const range of ranges) {
        decorations.push(Decoration.inline(range.from, range.to, { class: "is-note-focused" }));
      }
    }
  }
  return decorations.length > 0 ? DecorationSet.create(doc, decorations) : DecorationSet.empty;
}

/** True when `node` holds text with a note mark. */
function holdsNote(node: Node): boolean {
  let found = false;
  node.descendants((child) => {
    if (child.marks.some((mark) => mark.type.name === "tovik_note")) found = true;
    return !found;
  });
  return found;
}

/**
 * True when `tr` touched an element holding a note, before or after: elsewhere the notes keep
 * their runs and their drawing only moves with the text.
 */
function touchesNotes(tr: Transaction): boolean {
  const change = touchedElements([tr], tr.before, tr.doc);
  if (change === null) return false;
  for (let i = change.from; i < change.oldTo; i += 1)
    if (holdsNote(tr.before.child(i))) return true;
  for (let i = change.from; i < change.newTo; i += 1) if (holdsNote(tr.doc.child(i))) return true;
  return false;
}

/** `fragment` with every note mark removed, at any depth. */
function withoutNotes(fragment: Fragment): Fragment {
  const children: Node[] = [];
  fragment.forEach((node) => {
    const marks = node.marks.filter((mark) => mark.type.name !== "tovik_note");
    children.push(
      node.isText ? node.mark(marks) : node.copy(withoutNotes(node.content)).mark(marks),
    );
  });
  return Fragment.fromArray(children);
}

/** The notes plug-in; `onOpen` gives the host's callback that opens a note. */
export function notesPlugin(onOpen: () => (id: string) => void): Plugin<NotesState> {
  return new Plugin<NotesState>({
    key: notesKey,
    state: {
      init: (_config, state) => ({
        focused: null,
        decorations: noteDecorations(state.doc, null, onOpen),
      }),
      apply(tr, old, _before, after) {
        const meta = tr.getMeta(notesKey) as { focused: string | null } | undefined;
        const focused = meta ? meta.focused : old.focused;
        if (!tr.docChanged && focused === old.focused) return old;
        if (focused === old.focused && !touchesNotes(tr)) {
          return { focused, decorations: old.decorations.map(tr.mapping, after.doc) };
        }
        return { focused, decorations: noteDecorations(after.doc, focused, onOpen) };
      },
    },
    props: {
      decorations: (state) => notesKey.getState(state)?.decorations,
      transformPasted: (slice) =>
        new Slice(withoutNotes(slice.content), slice.openStart, slice.openEnd),
    },
  });
}
