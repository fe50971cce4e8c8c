// The ribbon's Cut, Copy and Paste. Inside the desktop program Paste reads the system clipboard
// through the host (its web view does not let pages read the clipboard), so the button pastes
// what Ctrl/⌘ V would, text copied in any program included. In a browser it asks the browser,
// which may refuse; the writer is then told to use the keys, which always work.

import { shortcutKeys } from "../../kit/keyboardShortcuts";
import { hostAvailable, readClipboardText } from "../../app/host";
import type { ScriptCommands } from "./scriptCommands";

/** The status when the browser refuses to let the page read the clipboard. */
const pasteRefusedText = `The browser does not let Brevane read the clipboard. Press ${shortcutKeys("paste")} to paste.`;

/** The status when the clipboard cannot be read or written for another reason. */
const clipboardFailedText = (operation: "cut" | "copy" | "paste", error: string) =>
  `Clipboard ${operation} is unavailable here: ${error}. Use ${shortcutKeys(operation)} instead.`;

function errorText(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason);
}

function refusedByBrowser(reason: unknown): boolean {
  return reason instanceof DOMException && reason.name === "NotAllowedError";
}

/** What the clipboard buttons need from the frame. */
interface ClipboardContext {
  hasEditor: () => boolean;
  script: ScriptCommands;
  status: (message: string) => void;
}

/** Runs the button of `operation` on the script editor. */
export async function runClipboard(
  context: ClipboardContext,
  operation: "cut" | "copy" | "paste",
): Promise<void> {
  const { script, status } = context;
  if (!context.hasEditor()) return;
  try {
    if (operation === "paste") {
      const text = hostAvailable()
        ? await readClipboardText()
        : await navigator.clipboard.readText();
      if (text) script.pasteText(text);
      else script.focus();
      return;
    }
    const text = script.selectedText();
    if (text === "") return;
    await navigator.clipboard.writeText(text);
    if (operation === "cut") script.deleteSelection();
    else script.focus();
  } catch (reason) {
    status(
      operation === "paste" && refusedByBrowser(reason)
        ? pasteRefusedText
        : clipboardFailedText(operation, errorText(reason)),
    );
    script.focus();
  }
}
