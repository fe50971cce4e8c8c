/**
 * The named methods through which the application drives the script editor: ribbon commands,
 * panels, dialogs and collaboration call these instead of reaching into the view. Every method
 * does nothing (false, an empty result or a zero status) while there is no view.
 */

import { redo, undo } from "prosemirror-history";
import { TextSelection, type Command, type EditorState } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import {
  findNextCommand,
  findStatus,
  replaceAllCommand,
  replaceCommand,
  scrollMatchIntoView,
  setFindQuery,
  type FindQuery,
  type FindStatus,
} from "./find/findPlugin";
import type { EmbeddedImage } from "../model/document";
import { elementPosition } from "./elementPosition";
import { addNoteCommand } from "./notes/notesPlugin";
import { addCharacterProfile, renameCharacter } from "./scenes/characterCommands";
import { toggleOmittedScene } from "./scenes/sceneCommands";
import { currentPage, goToPage, placeCaretNear } from "./pageView/pageGapClicks";
import { insertPicture, type PictureSize } from "./pictures/pictureCommands";
import { markRevisedRange } from "./revisions/revisionMarks";

/**
 * Whether each command would apply now, asked without applying it: a ribbon enables a control
 * when its command answers true.
 */
interface ScriptEditorDryRun {
  undo(): boolean;
  redo(): boolean;
  insertImage(picture: EmbeddedImage): boolean;
  toggleOmitScene(index: number): boolean;
  replaceSelection(expected: string): boolean;
  addNote(): boolean;
  renameCharacter(oldKey: string, newName: string): boolean;
  findNext(direction: 1 | -1): boolean;
}

/** The methods of a mounted script editor. */
export interface ScriptEditorHandle {
  /** The dry runs of the commands below; all false while there is no view. */
  can: ScriptEditorDryRun;
  undo(): boolean;
  redo(): boolean;
  /** Puts `picture` at the caret at its first size; false for a picture without pixel sizes. */
  insertImage(picture: EmbeddedImage): boolean;
  placeCaretNear(x: number, y: number, extend?: boolean): boolean;
  goToPage(index: number): boolean;
  currentPage(): number;
  /** Omits or restores scene `index`; with a revision pass what changes is marked with it. */
  toggleOmitScene(index: number, pass?: number): boolean;
  selectElement(id: string): boolean;
  selectAt(index: number, offset: number): boolean;
  replaceSelection(expected: string, replacement: string): boolean;
  addNote(): string | null;
  renameCharacter(oldKey: string, newName: string, options?: { mentions?: boolean }): boolean;
  /** Types `text` in place of the selection, caret after it, in view; false for "" or no view. */
  insertText(text: string): boolean;
  /** Adds a character profile for `name`; false when it is empty or one of its key exists. */
  addCharacter(name: string): boolean;
  find(query: FindQuery | null): FindStatus;
  findNext(direction: 1 | -1): FindStatus;
  /** Replaces the selected match and selects the next; only goes to the next when none is. */
  replace(text: string): FindStatus;
  replaceAll(text: string): number;
  findStatus(): FindStatus;
  view(): EditorView | null;
  subscribe(listener: (state: EditorState) => void): () => void;
  focus(): void;
}

/** What the handle needs from the component. */
interface HandleHost {
  /** The view, holding the whole script. */
  view(): EditorView | null;
  /** The view as drawn now, for reading only: while a long script opens, its first pages. */
  shownView?(): EditorView | null;
  /** The size an inserted or pasted picture starts with. */
  pictureSize(picture: EmbeddedImage): PictureSize;
  subscribe(listener: (state: EditorState) => void): () => void;
}

/**
 * Scrolls element `id`'s block to the middle and flashes it: a ring and background in
 * "--bv-flash" fading out.
 */
function flashElement(view: EditorView, id: string): void {
  const block = [...view.dom.querySelectorAll<HTMLElement>("[data-element-id]")].find(
    (element) => element.dataset.elementId === id,
  );
  if (!block) return;
  block.scrollIntoView?.({ block: "center", behavior: "smooth" });
  const color =
    getComputedStyle(block).getPropertyValue("--bv-flash").trim() || "rgba(245, 158, 11, 0.35)";
  block.animate?.(
    [
      { boxShadow: `0 0 0 4px ${color}`, backgroundColor: color },
      { boxShadow: "0 0 0 4px transparent", backgroundColor: "transparent" },
    ],
    { duration: 1800, delay: 250, easing: "ease-out" },
  );
}

/** True when `picture` has finite, positive pixel sizes; without them it has no ratio. */
function hasPixelSizes(picture: EmbeddedImage): boolean {
  const { pixel_width: w, pixel_height: h } = picture;
  return w > 0 && h > 0 && Number.isFinite(w) && Number.isFinite(h);
}

/** Replaces the selection with `replacement` when its text is `expected` (blanks around aside). */
function replaceSelectionCommand(expected: string, replacement: string): Command {
  return (state, dispatch) => {
    const { from, to } = state.selection;
    if (state.doc.textBetween(from, to, "\n").trim() !== expected.trim()) return false;
    dispatch?.(state.tr.insertText(replacement, from, to));
    return true;
  };
}

/** The handle over `host`. */
export function createScriptEditorHandle(host: HandleHost): ScriptEditorHandle {
  const exec = (command: Command, focus = false): boolean => {
    const view = host.view();
    if (!view) return false;
    const applied = command(view.state, view.dispatch, view);
    if (focus) view.focus();
    return applied;
  };
  const shown = () => (host.shownView ?? host.view)();
  const dry = (command: Command): boolean => {
    const view = shown();
    return view ? command(view.state, undefined, view) : false;
  };
  const status = (): FindStatus => {
    const view = shown();
    return view ? findStatus(view.state) : { count: 0, current: -1 };
  };
  const caretTo = (index: number, offset: number | null): boolean => {
    const view = host.view();
    if (!view || index < 0 || index >= view.state.doc.childCount) return false;
    const pos = elementPosition(view.state.doc, index);
    const node = view.state.doc.child(index);
    const at = Math.min(Math.max(offset ?? node.content.size, 0), node.content.size);
    // Focus first: the view scrolls to a selection only while it holds the page's selection.
    view.focus();
    const selection = TextSelection.create(view.state.doc, pos + 1 + at);
    view.dispatch(view.state.tr.setSelection(selection).scrollIntoView());
    flashElement(view, String(node.attrs.id));
    return true;
  };
  return {
    can: {
      undo: () => dry(undo),
      redo: () => dry(redo),
      insertImage: (picture) =>
        hasPixelSizes(picture) && dry(insertPicture(picture, host.pictureSize(picture))),
      toggleOmitScene: (index) => dry(toggleOmittedScene(index)),
      replaceSelection: (expected) => dry(replaceSelectionCommand(expected, "")),
      addNote: () => dry(addNoteCommand("")),
      renameCharacter: (oldKey, newName) => dry(renameCharacter(oldKey, newName)),
      findNext: (direction) => dry(findNextCommand(direction)),
    },
    undo: () => exec(undo),
    redo: () => exec(redo),
    insertImage: (picture) =>
      hasPixelSizes(picture) && exec(insertPicture(picture, host.pictureSize(picture)), true),
    placeCaretNear: (x, y, extend = false) => {
      const view = host.view();
      return view ? placeCaretNear(view, x, y, extend) : false;
    },
    goToPage: (index) => {
      const view = host.view();
      return view ? goToPage(view, index) : false;
    },
    currentPage: () => {
      const view = host.view();
      return view ? currentPage(view.state) : 0;
    },
    toggleOmitScene: (index, pass) =>
      exec(
        toggleOmittedScene(
          index,
          pass === undefined
            ? undefined
            : (tr, from, to) => markRevisedRange(tr, { from, to }, pass),
        ),
      ),
    selectElement: (id) => {
      const view = host.view();
      if (!view) return false;
      let index = -1;
      view.state.doc.forEach((node, _pos, i) => {
        if (node.attrs.id === id) index = i;
      });
      return caretTo(index, null);
    },
    selectAt: (index, offset) => caretTo(index, offset),
    replaceSelection: (expected, replacement) =>
      exec(replaceSelectionCommand(expected, replacement), true),
    addNote: () => {
      const id = crypto.randomUUID();
      return exec(addNoteCommand(id)) ? id : null;
    },
    renameCharacter: (oldKey, newName, options) => exec(renameCharacter(oldKey, newName, options)),
    insertText: (text) =>
      text !== "" &&
      exec((state, dispatch) => {
        dispatch?.(state.tr.insertText(text).scrollIntoView());
        return true;
      }, true),
    addCharacter: (name) => exec(addCharacterProfile(name)),
    find: (query) => {
      const view = host.view();
      if (view) view.dispatch(setFindQuery(view.state.tr, query));
      return status();
    },
    findNext: (direction) => {
      if (exec(findNextCommand(direction))) scrollMatchIntoView(host.view()!);
      return status();
    },
    replace: (text) => {
      if (exec(replaceCommand(text))) scrollMatchIntoView(host.view()!);
      return status();
    },
    replaceAll: (text) => {
      let count = 0;
      exec(replaceAllCommand(text, (n) => (count = n)));
      return count;
    },
    findStatus: status,
    view: () => host.view(),
    subscribe: (listener) => host.subscribe(listener),
    focus: () => shown()?.focus(),
  };
}
