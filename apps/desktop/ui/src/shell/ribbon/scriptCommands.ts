// The ribbon's commands on the script: each runs one editor command on the mounted editor as one
// step of its history, gives the focus back to the script so that the writer's next keys land in
// the text, and answers whether the command applied.

import { selectAll } from "prosemirror-commands";
import type { Command } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { toggleDualDialogue } from "../../editor/commands/dualDialogue";
import { pageBreakCommand, removePageBreak } from "../../editor/commands/elementSplit";
import { insertElementAfter, setElementType } from "../../editor/commands/elementType";
import {
  changeCaseCommand,
  setColorMark,
  toggleStyleMark,
  type CaseMode,
  type StyleMarkName,
} from "../../editor/commands/textFormat";
import { insertOutlineItem } from "../../editor/outline/outlineCommands";
import { lockPagesCommand, unlockPagesCommand } from "../../editor/revisions/pageLocks";
import {
  clearRevisionsCommand,
  markRevisedCommand,
  type ClearRevisions,
} from "../../editor/revisions/revisionMarks";
import { currentSceneIndex, isSceneOmitted } from "../../editor/scenes/sceneCommands";
import { resolveElementFormat } from "../../model/elementFormats";
import type { ElementType } from "../../model/elementTypes";
import type { DocumentSettings } from "../../model/settings";

/** The editor commands the ribbon runs. */
export interface ScriptCommands {
  changeCase(kind: CaseMode): boolean;
  setType(type: ElementType): boolean;
  toggleStyle(style: StyleMarkName): boolean;
  setColor(kind: "color" | "highlight", color: string | null): boolean;
  toggleDualDialogue(): boolean;
  insertElement(type: ElementType): boolean;
  /** Removes the break that starts the caret's line, or breaks the page at the caret. */
  togglePageBreak(breakHere: boolean): boolean;
  selectAll(): boolean;
  addOutlineItem(level: number): boolean;
  markRevised(pass: number, issued: readonly number[]): boolean;
  clearRevisions(which: ClearRevisions): boolean;
  lockPages(): boolean;
  unlockPages(): boolean;
  /** The scene index at the caret, -1 outside any scene or without an editor. */
  currentSceneIndex(): number;
  isSceneOmitted(index: number): boolean;
  /** The selected text, elements joined by line breaks; "" without an editor. */
  selectedText(): string;
  deleteSelection(): boolean;
  pasteText(text: string): boolean;
  focus(): void;
}

/** The commands over the editor `handle` gives, with the element formats of `settings`. */
export function scriptCommands(
  handle: () => ScriptEditorHandle | null,
  settings: () => DocumentSettings,
): ScriptCommands {
  const view = (): EditorView | null => handle()?.view() ?? null;
  const run = (command: Command): boolean => {
    const v = view();
    if (!v) return false;
    const applied = command(v.state, v.dispatch, v);
    v.focus();
    return applied;
  };
  const nextElement = (type: ElementType) => resolveElementFormat(settings(), type).next_element;
  return {
    changeCase: (kind) => run(changeCaseCommand(kind)),
    setType: (type) => run(setElementType(type)),
    toggleStyle: (style) => run(toggleStyleMark(style)),
    setColor: (kind, color) => run(setColorMark(kind, color)),
    toggleDualDialogue: () => run(toggleDualDialogue),
    insertElement: (type) => run(insertElementAfter(type)),
    togglePageBreak: (breakHere) =>
      run(breakHere ? removePageBreak : pageBreakCommand(nextElement)),
    selectAll: () => run(selectAll),
    addOutlineItem: (level) => run(insertOutlineItem(crypto.randomUUID(), level)),
    markRevised: (pass, issued) => run(markRevisedCommand(pass, issued)),
    clearRevisions: (which) => run(clearRevisionsCommand(which)),
    lockPages: () => run(lockPagesCommand),
    unlockPages: () => run(unlockPagesCommand),
    currentSceneIndex: () => {
      const v = view();
      return v ? currentSceneIndex(v.state) : -1;
    },
    isSceneOmitted: (index) => {
      const v = view();
      return v ? isSceneOmitted(v.state, index) : false;
    },
    selectedText: () => {
      const v = view();
      if (!v) return "";
      const { from, to } = v.state.selection;
      return v.state.doc.textBetween(from, to, "\n");
    },
    deleteSelection: () =>
      run((state, dispatch) => {
        if (state.selection.empty) return false;
        dispatch?.(state.tr.deleteSelection().scrollIntoView());
        return true;
      }),
    pasteText: (text) => {
      const v = view();
      if (!v) return false;
      v.focus();
      return v.pasteText(text);
    },
    focus: () => view()?.focus(),
  };
}
