/**
 * The named methods through which the application drives the script editor: ribbon commands,
 * panels, dialogs and collaboration call these instead of reaching into the view. Every method
 * does nothing (false, an empty result or a zero status) while there is no view.
 */

import { redo, undo } from "prosemirror-history";
import { TextSelection, type Command, type EditorState } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { pageBreakCommand, removePageBreak } from "./commands/elementSplit";
import type { NextElementRule } from "./commands/caretElement";
import { insertElementAfter, setElementType } from "./commands/elementType";
import {
  changeCaseCommand,
  setColorMark,
  toggleStyleMark,
  type CaseMode,
} from "./commands/textFormat";
import { toggleDualDialogue } from "./commands/dualDialogue";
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
import type { ElementType } from "../model/elementTypes";
import {
  addNoteCommand,
  deleteNoteCommand,
  focusNote,
  selectNoteCommand,
  updateNoteCommand,
  type NoteChanges,
} from "./notes/notesPlugin";
import {
  addCharacterProfile,
  goToCharacter,
  removeCharacterProfile,
  renameCharacter,
  updateCharacterProfile,
  type CharacterProfile,
} from "./scenes/characterCommands";
import {
  currentSceneIndex,
  deleteSceneCommand,
  insertSceneCommand,
  isSceneOmitted,
  moveSceneCommand,
  sceneNumbers,
  setSceneNumbersCommand,
  toggleOmittedScene,
  updateSceneHeadings,
  type NewScene,
  type SceneChanges,
} from "./scenes/sceneCommands";
import { editCurrentSceneNumber, type EditSceneNumber } from "./scenes/sceneNumberEditing";
import { currentPage, goToPage, placeCaretNear } from "./pageView/pageGapClicks";
import { insertPicture, removePicture, type PictureSize } from "./pictures/pictureCommands";
import { hasPageLocks, lockPagesCommand, unlockPagesCommand } from "./revisions/pageLocks";
import {
  clearRevisionsCommand,
  hasRevisionMarks,
  markElementsCommand,
  markRevisedCommand,
  markRevisedRange,
  revisionRunCounts,
  type ClearRevisions,
} from "./revisions/revisionMarks";
import { copySelection, pastePlainText } from "./spelling/SpellingMenu";
import { thesaurusTarget } from "./spelling/spellCheckPlugin";

/** The methods of a mounted script editor. */
export interface ScriptEditorHandle {
  undo(): boolean;
  redo(): boolean;
  setType(type: ElementType): boolean;
  insertElement(type: ElementType): boolean;
  insertPageBreak(): boolean;
  removePageBreak(): boolean;
  run(command: Command, focus?: boolean): boolean;
  cut(): void;
  copy(): void;
  paste(): void;
  selectAll(): boolean;
  changeCase(mode: CaseMode): boolean;
  toggleStyle(name: string): boolean;
  setColor(kind: "color" | "highlight", color: string | null): boolean;
  toggleDualDialogue(): boolean;
  /** Puts `picture` at the caret at its first size; false for a picture without pixel sizes. */
  insertImage(picture: EmbeddedImage): boolean;
  removeImage(): boolean;
  markRevised(set: number, keep?: readonly number[]): boolean;
  clearRevisions(which: ClearRevisions): boolean;
  hasRevisions(set?: number | null): boolean;
  revisionCounts(set?: number | null): { marks: number; elements: number };
  markElements(ids: readonly string[], set: number, clear?: boolean): boolean;
  lockPages(): boolean;
  unlockPages(): boolean;
  hasPageLocks(): boolean;
  placeCaretNear(x: number, y: number, extend?: boolean): boolean;
  goToPage(index: number): boolean;
  currentPage(): number;
  /** Omits or restores scene `index`; with a revision pass what changes is marked with it. */
  toggleOmitScene(index: number, pass?: number): boolean;
  isSceneOmitted(index: number): boolean;
  moveScene(from: number, to: number): boolean;
  sceneNumbers(): (string | null)[];
  setSceneNumbers(numbers: readonly (string | null | undefined)[]): boolean;
  currentSceneIndex(): number;
  editCurrentSceneNumber(): boolean;
  insertScene(index: number, scene: NewScene): boolean;
  updateScenes(ids: readonly string[], changes: SceneChanges): boolean;
  deleteScene(index: number): boolean;
  selectElement(id: string): boolean;
  selectAt(index: number, offset: number): boolean;
  selectThesaurusWord(): string;
  replaceSelection(expected: string, replacement: string): boolean;
  insertText(text: string): boolean;
  addNote(): string | null;
  updateNote(id: string, changes: NoteChanges): boolean;
  deleteNote(id: string): boolean;
  selectNote(id: string): boolean;
  focusNote(id: string | null): void;
  updateCharacter(key: string, name: string, changes: Partial<CharacterProfile>): boolean;
  addCharacter(name: string): boolean;
  removeCharacter(key: string): boolean;
  renameCharacter(oldKey: string, newName: string, options?: { mentions?: boolean }): boolean;
  goToCharacter(key: string): boolean;
  find(query: FindQuery | null): FindStatus;
  findNext(direction: 1 | -1): FindStatus;
  replace(text: string): FindStatus;
  replaceAll(text: string): number;
  findStatus(): FindStatus;
  view(): EditorView | null;
  subscribe(listener: (state: EditorState) => void): () => void;
  focus(): void;
}

/** What the handle needs from the component. */
export interface HandleHost {
  view(): EditorView | null;
  nextElement: NextElementRule;
  /** The size an inserted or pasted picture starts with. */
  pictureSize(picture: EmbeddedImage): PictureSize;
  onEditSceneNumber(): EditSceneNumber | undefined;
  subscribe(listener: (state: EditorState) => void): () => void;
}

/**
 * Scrolls element `id`'s block to the middle and flashes it: a ring and background in
 * "--bv-flash" fading out.
 */
export function flashElement(view: EditorView, id: string): void {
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

/** The handle over `host`. */
export function createScriptEditorHandle(host: HandleHost): ScriptEditorHandle {
  const exec = (command: Command, focus = false): boolean => {
    const view = host.view();
    if (!view) return false;
    const applied = command(view.state, view.dispatch, view);
    if (focus) view.focus();
    return applied;
  };
  const status = (): FindStatus => {
    const view = host.view();
    return view ? findStatus(view.state) : { count: 0, current: -1 };
  };
  const caretTo = (index: number, offset: number | null): boolean => {
    const view = host.view();
    if (!view || index < 0 || index >= view.state.doc.childCount) return false;
    let pos = 0;
    for (let i = 0; i < index; i += 1) pos += view.state.doc.child(i).nodeSize;
    const node = view.state.doc.child(index);
    const at = Math.min(Math.max(offset ?? node.content.size, 0), node.content.size);
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, pos + 1 + at)));
    view.focus();
    flashElement(view, String(node.attrs.id));
    return true;
  };
  return {
    undo: () => exec(undo),
    redo: () => exec(redo),
    setType: (type) => exec(setElementType(type), true),
    insertElement: (type) => exec(insertElementAfter(type), true),
    insertPageBreak: () => exec(pageBreakCommand(host.nextElement), true),
    removePageBreak: () => exec(removePageBreak, true),
    run: exec,
    cut: () => {
      const view = host.view();
      if (view) void copySelection(view, true).then(() => view.focus());
    },
    copy: () => {
      const view = host.view();
      if (view) void copySelection(view, false).then(() => view.focus());
    },
    paste: () => {
      const view = host.view();
      if (view) void pastePlainText(view).then(() => view.focus());
    },
    selectAll: () =>
      exec((state, dispatch) => {
        const end = state.doc.content.size - 1;
        dispatch?.(state.tr.setSelection(TextSelection.create(state.doc, 1, end)));
        return true;
      }, true),
    changeCase: (mode) => exec(changeCaseCommand(mode), true),
    toggleStyle: (name) => exec(toggleStyleMark(name), true),
    setColor: (kind, color) => exec(setColorMark(kind, color), true),
    toggleDualDialogue: () => exec(toggleDualDialogue, true),
    insertImage: (picture) => {
      // Without its pixel sizes a picture has no ratio, and its size would not be a number.
      const { pixel_width: w, pixel_height: h } = picture;
      if (!(w > 0 && h > 0 && Number.isFinite(w) && Number.isFinite(h))) return false;
      return exec(insertPicture(picture, host.pictureSize(picture)), true);
    },
    removeImage: () => exec(removePicture, true),
    markRevised: (set, keep) => exec(markRevisedCommand(set, keep), true),
    clearRevisions: (which) => exec(clearRevisionsCommand(which), which.kind === "selection"),
    hasRevisions: (set) => {
      const view = host.view();
      return view ? hasRevisionMarks(view.state.doc, set ?? null) : false;
    },
    revisionCounts: (set) => {
      const view = host.view();
      return view ? revisionRunCounts(view.state.doc, set ?? null) : { marks: 0, elements: 0 };
    },
    markElements: (ids, set, clear) => exec(markElementsCommand(ids, set, clear)),
    lockPages: () => exec(lockPagesCommand),
    unlockPages: () => exec(unlockPagesCommand),
    hasPageLocks: () => {
      const view = host.view();
      return view ? hasPageLocks(view.state.doc) : false;
    },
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
    isSceneOmitted: (index) => {
      const view = host.view();
      return view ? isSceneOmitted(view.state, index) : false;
    },
    moveScene: (from, to) => exec(moveSceneCommand(from, to)),
    sceneNumbers: () => {
      const view = host.view();
      return view ? sceneNumbers(view.state) : [];
    },
    setSceneNumbers: (numbers) => exec(setSceneNumbersCommand(numbers)),
    currentSceneIndex: () => {
      const view = host.view();
      return view ? currentSceneIndex(view.state) : -1;
    },
    editCurrentSceneNumber: () => {
      const view = host.view();
      return view ? editCurrentSceneNumber(view, host.onEditSceneNumber()) : false;
    },
    insertScene: (index, scene) => exec(insertSceneCommand(index, scene)),
    updateScenes: (ids, changes) => exec(updateSceneHeadings(ids, changes)),
    deleteScene: (index) => exec(deleteSceneCommand(index)),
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
    selectThesaurusWord: () => {
      const view = host.view();
      const target = view ? thesaurusTarget(view.state) : null;
      if (!view || !target) return "";
      view.dispatch(
        view.state.tr.setSelection(TextSelection.create(view.state.doc, target.from, target.to)),
      );
      return target.word;
    },
    replaceSelection: (expected, replacement) =>
      exec((state, dispatch) => {
        const { from, to } = state.selection;
        if (state.doc.textBetween(from, to, "\n").trim() !== expected.trim()) return false;
        dispatch?.(state.tr.insertText(replacement, from, to));
        return true;
      }, true),
    insertText: (text) =>
      exec((state, dispatch) => {
        if (text === "") return false;
        dispatch?.(state.tr.insertText(text));
        return true;
      }, true),
    addNote: () => {
      const id = crypto.randomUUID();
      return exec(addNoteCommand(id)) ? id : null;
    },
    updateNote: (id, changes) => exec(updateNoteCommand(id, changes)),
    deleteNote: (id) => exec(deleteNoteCommand(id)),
    selectNote: (id) => exec(selectNoteCommand(id), true),
    focusNote: (id) => {
      const view = host.view();
      if (view) view.dispatch(focusNote(view.state.tr, id));
    },
    updateCharacter: (key, name, changes) => exec(updateCharacterProfile(key, name, changes)),
    addCharacter: (name) => exec(addCharacterProfile(name)),
    removeCharacter: (key) => exec(removeCharacterProfile(key)),
    renameCharacter: (oldKey, newName, options) => exec(renameCharacter(oldKey, newName, options)),
    goToCharacter: (key) => exec(goToCharacter(key), true),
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
      if (exec(replaceCommand(text)) && findStatus(host.view()!.state).current >= 0) {
        scrollMatchIntoView(host.view()!);
      }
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
    focus: () => host.view()?.focus(),
  };
}
