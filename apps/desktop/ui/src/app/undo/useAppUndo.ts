// The frame's one Beat Board history, the settings steps kept beside the script editor's history,
// and their routes, kept for the life of the App. A load clears both histories (their states
// belong to the document as it was); entering the Beat Board drops the editor-step markers, since
// the editor may have taken unmarked steps since (typing in the script) and an old marker would
// undo the wrong thing.

import { useEffect, useRef, useState } from "react";
import { AppUndoHistory, type UndoDirection } from "../../kit/undoHistory";
import type { BeatBoard } from "../../model/document";
import type { AppStore } from "../appState";
import {
  createSettingsUndo,
  type ContinuationSwitches,
  type SettingsUndo,
  type SettingsUndoEditor,
} from "./settingsUndo";
import { createUndoRouting, type UndoRouting } from "./undoRouting";

/** The stored board as the document keeps it: compacted, or absent. */
export type StoredBoard = BeatBoard | undefined;

/** What `useAppUndo` answers: the histories changes record into, and the routes. */
export interface AppUndo extends UndoRouting {
  history: AppUndoHistory<StoredBoard>;
  settings: SettingsUndo;
  /** Sets continuation switches of the open document as one undoable step. */
  changeSettings(change: Partial<ContinuationSwitches>): void;
}

/** What the frame gives the routes. */
export interface AppUndoOptions {
  store: AppStore;
  editor: () => SettingsUndoEditor | null;
  /** The workspace view, read at each Undo or Redo. */
  view: () => string;
}

/** The App's undo histories and routes over `store`. */
export function createAppUndo({ store, editor, view }: AppUndoOptions): AppUndo {
  const history = new AppUndoHistory<StoredBoard>();
  const settings = createSettingsUndo(store, editor);
  const routing = createUndoRouting<StoredBoard>({
    history,
    editor: () => settings.editor(),
    settingsStep: (direction) => settings.step(direction),
    view,
    focused: () => document.activeElement,
    board: () => store.get().document.project.beat_board,
    setBoard: (board) =>
      store.updateDocument((current) => {
        const { beat_board: _old, ...project } = current.project;
        return {
          ...current,
          project: board === undefined ? project : { ...project, beat_board: board },
        };
      }),
    status: (statusMessage) => store.set({ statusMessage }),
    fieldCommand: (direction) => document.execCommand(direction),
  });
  return {
    history,
    settings,
    ...routing,
    changeSettings(change) {
      settings.change(change);
      // On the Beat Board the board's Undo takes the change back in turn with its own steps.
      if (view() === "beatBoard") history.recordOther();
    },
  };
}

/** The direction of an Undo or Redo key (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z), else null. */
export function undoKeyDirection(key: KeyboardEvent): UndoDirection | null {
  if (!(key.ctrlKey || key.metaKey) || key.altKey) return null;
  const letter = key.key.toLowerCase();
  if (letter === "z") return key.shiftKey ? "redo" : "undo";
  return letter === "y" && !key.shiftKey ? "redo" : null;
}

/**
 * While settings steps are kept, sends the Undo and Redo that the script editors (the editor and
 * its page mirrors, in ".editor-mount") would take themselves through the script's route
 * instead, so that a settings step goes in its turn.
 */
function useScriptUndoKeys(undo: AppUndo): void {
  useEffect(() => {
    const take = (event: Event, direction: UndoDirection | null) => {
      if (direction === null || undo.settings.history.isEmpty()) return;
      const { target } = event;
      if (!(target instanceof Element) || !target.closest(".editor-mount")) return;
      event.preventDefault();
      event.stopPropagation();
      undo.scriptStep(direction);
    };
    const onKey = (event: KeyboardEvent) => take(event, undoKeyDirection(event));
    const onInput = (event: InputEvent) =>
      take(
        event,
        event.inputType === "historyUndo"
          ? "undo"
          : event.inputType === "historyRedo"
            ? "redo"
            : null,
      );
    window.addEventListener("keydown", onKey, true);
    window.addEventListener("beforeinput", onInput, true);
    return () => {
      window.removeEventListener("keydown", onKey, true);
      window.removeEventListener("beforeinput", onInput, true);
    };
  }, [undo]);
}

/**
 * The App's undo: created once; cleared when `editorGeneration` (raised by every load) changes;
 * its editor-step markers dropped each time `currentView` becomes the Beat Board, which is also
 * the view the routes read.
 */
export function useAppUndo(
  options: Omit<AppUndoOptions, "view">,
  editorGeneration: number,
  currentView: string,
): AppUndo {
  const viewNow = useRef(currentView);
  viewNow.current = currentView;
  const [undo] = useState(() => createAppUndo({ ...options, view: () => viewNow.current }));
  useEffect(() => {
    undo.history.clear();
    undo.settings.history.clear();
  }, [undo, editorGeneration]);
  useEffect(() => {
    if (currentView === "beatBoard") undo.history.forgetOther();
  }, [undo, currentView]);
  useScriptUndoKeys(undo);
  return undo;
}
