/**
 * The editor's own key bindings, and the base bindings behind them.
 *
 * A binding whose command does not apply passes the key on, so Backspace falls through to the
 * base key map unless a page break is to be removed, and Enter outside an element reaches the
 * base split. "Mod" is Ctrl, or Cmd on a Mac.
 */

import { baseKeymap, chainCommands } from "prosemirror-commands";
import { redo, undo } from "prosemirror-history";
import { keymap } from "prosemirror-keymap";
import type { Command, Plugin } from "prosemirror-state";
import { keymapName, shortcut } from "../kit/keyboardShortcuts";
import { shortcutElementTypes } from "../model/elementTypes";
import type { NextElementRule } from "./commands/caretElement";
import {
  pageBreakCommand,
  removePageBreakBackspace,
  splitElementCommand,
} from "./commands/elementSplit";
import { tabElementCommand } from "./commands/elementTab";
import { moveToDocumentEdge, setElementType } from "./commands/elementType";
import { toggleStyleMark } from "./commands/textFormat";

/** What the key map needs from its host. */
interface ScriptKeymapOptions {
  /** The element type Enter and Mod-Enter create after a given type (the current formats'). */
  nextElement: NextElementRule;
  /** Mod-Alt-t with a non-empty selection; answers whether the key was used. */
  onQuickTag?: () => boolean;
  /** Further Backspace handlers tried before the base behaviour (pictures, say). */
  backspace?: readonly Command[];
}

/** The key of a row of the shortcut table, which the dialog and the tooltips show. */
function tableKey(id: string): string {
  return keymapName(shortcut(id).presses[0]!);
}

/** The editor's own bindings as a command table. */
export function scriptKeyBindings(options: ScriptKeymapOptions): Record<string, Command> {
  const bindings: Record<string, Command> = {
    Enter: splitElementCommand(options.nextElement),
    [tableKey("pageBreak")]: pageBreakCommand(options.nextElement),
    Backspace: chainCommands(removePageBreakBackspace, ...(options.backspace ?? [])),
    Tab: tabElementCommand(options.nextElement),
    [tableKey("bold")]: toggleStyleMark("bold"),
    [tableKey("italic")]: toggleStyleMark("italic"),
    [tableKey("underline")]: toggleStyleMark("underline"),
    [tableKey("strikethrough")]: toggleStyleMark("strikethrough"),
    "Mod-z": undo,
    "Mod-y": redo,
    "Mod-Shift-z": redo,
    "Mod-Home": moveToDocumentEdge("start"),
    "Mod-End": moveToDocumentEdge("end"),
    "Mod-Shift-Home": moveToDocumentEdge("start", true),
    "Mod-Shift-End": moveToDocumentEdge("end", true),
    [tableKey("quickTag")]: (state) => !state.selection.empty && (options.onQuickTag?.() ?? false),
  };
  shortcutElementTypes.forEach((type, index) => {
    bindings[`Mod-Alt-${index + 1}`] = setElementType(type);
  });
  return bindings;
}

/** The editor's own key map plug-in. */
export function scriptKeymap(options: ScriptKeymapOptions): Plugin {
  return keymap(scriptKeyBindings(options));
}

/** The base key map of the platform, the last handler of a key. */
export function baseScriptKeymap(): Plugin {
  return keymap(baseKeymap);
}
