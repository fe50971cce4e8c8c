// The frame's one Beat Board history and its routes, kept for the life of the App. A load
// clears the history (its states belong to the board as it was); entering the Beat Board drops
// the editor-step markers, since the editor may have taken unmarked steps since (typing in the
// script) and an old marker would undo the wrong thing.

import { useEffect, useRef, useState } from "react";
import { AppUndoHistory } from "../../kit/undoHistory";
import type { BeatBoard } from "../../model/document";
import type { AppStore } from "../app/appState";
import { createUndoRouting, type UndoEditor, type UndoRouting } from "./undoRouting";

/** The stored board as the document keeps it: compacted, or absent. */
export type StoredBoard = BeatBoard | undefined;

/** What `useAppUndo` answers: the history board changes record into, and the routes. */
export interface AppUndo extends UndoRouting {
  history: AppUndoHistory<StoredBoard>;
}

/** What the frame gives the routes. */
export interface AppUndoOptions {
  store: AppStore;
  editor: () => UndoEditor | null;
  /** The workspace view, read at each Undo or Redo. */
  view: () => string;
}

/** The App's undo history and routes over `store`. */
export function createAppUndo({ store, editor, view }: AppUndoOptions): AppUndo {
  const history = new AppUndoHistory<StoredBoard>();
  const routing = createUndoRouting<StoredBoard>({
    history,
    editor,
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
  return { history, ...routing };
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
  useEffect(() => undo.history.clear(), [undo, editorGeneration]);
  useEffect(() => {
    if (currentView === "beatBoard") undo.history.forgetOther();
  }, [undo, currentView]);
  return undo;
}
