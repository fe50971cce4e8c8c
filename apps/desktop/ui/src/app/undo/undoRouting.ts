// Where each Undo and Redo of the frame goes: the Beat Board's own history (interleaved with the
// outline steps taken on the board), the script's history (the editor's steps and the settings
// steps beside them), or the focused text field.

import type { AppUndoHistory, UndoDirection } from "../../kit/undoHistory";

/** The status texts of the undo routes. */
export const undoMessages = {
  nothingOnBoard: {
    undo: "Nothing to undo on the Beat Board.",
    redo: "Nothing to redo on the Beat Board.",
  },
  nothingInScript: {
    undo: "Nothing to undo in the script.",
    redo: "Nothing to redo in the script.",
  },
  outline: { undo: "Undid the outline change.", redo: "Redid the outline change." },
} as const;

/** The editor operations the routes use. */
export interface UndoEditor {
  undo(): boolean;
  redo(): boolean;
}

/** What the routes read and change; `S` is the stored board. */
export interface UndoRoutingHost<S> {
  history: AppUndoHistory<S>;
  /** The script editor, or null while there is none. */
  editor(): UndoEditor | null;
  /** Takes back or restores a settings step when it goes before the editor's; else false. */
  settingsStep?(direction: UndoDirection): boolean;
  /** The current view of the workspace. */
  view(): string;
  /** The element that has the keyboard focus. */
  focused(): Element | null;
  /** The document's stored board (undefined when absent). */
  board(): S;
  /** Stores `board` as the document's board without recording it. */
  setBoard(board: S): void;
  status(message: string): void;
  /** Runs the web view's own edit command on the focused field. */
  fieldCommand(direction: UndoDirection): void;
}

/** The three routes of the frame. */
export interface UndoRouting {
  /** The ribbon's and title bar's Undo and Redo. */
  undoRedo(direction: UndoDirection): void;
  /** The Beat Board's own Undo and Redo. */
  boardUndoRedo(direction: UndoDirection): void;
  /** The index cards' Undo and Redo: the editor's, with a message when it has nothing. */
  scriptUndoRedo(direction: UndoDirection): void;
  /** One step of the script's history: what it took, or null when there was nothing. */
  scriptStep(direction: UndoDirection): "settings" | "editor" | null;
}

/** True for an input or a textarea, which undo their own typing. */
function isTextField(element: Element | null): boolean {
  return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement;
}

/** The routes over `host`. */
export function createUndoRouting<S>(host: UndoRoutingHost<S>): UndoRouting {
  const scriptStep = (direction: UndoDirection): "settings" | "editor" | null => {
    if (host.settingsStep?.(direction)) return "settings";
    const editor = host.editor();
    if (!editor) return null;
    return (direction === "undo" ? editor.undo() : editor.redo()) ? "editor" : null;
  };

  const boardUndoRedo = (direction: UndoDirection) => {
    const { history } = host;
    if (history.next(direction) === "other") {
      history.takeOther(direction);
      if (scriptStep(direction) === "editor") host.status(undoMessages.outline[direction]);
      return;
    }
    const current = host.board();
    const answer = direction === "undo" ? history.undo(current) : history.redo(current);
    if (answer) host.setBoard(answer.state);
    else host.status(undoMessages.nothingOnBoard[direction]);
  };

  return {
    boardUndoRedo,
    scriptStep,
    undoRedo(direction) {
      const view = host.view();
      if (view === "titlePage" || (view === "beatBoard" && isTextField(host.focused()))) {
        host.fieldCommand(direction);
      } else if (view === "beatBoard") {
        boardUndoRedo(direction);
      } else {
        scriptStep(direction);
      }
    },
    scriptUndoRedo(direction) {
      if (!scriptStep(direction)) host.status(undoMessages.nothingInScript[direction]);
    },
  };
}
