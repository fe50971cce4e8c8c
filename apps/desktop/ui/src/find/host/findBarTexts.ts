// The find bar's texts and its opener's state: the count label, the Replace All report, and what
// each Ctrl/⌘ F or Ctrl/⌘ H asks of the bar.

import type { FindStatus } from "../../editor/find/findPlugin";
import type { EditorView } from "prosemirror-view";

/** The longest selection that becomes the search text when the bar opens. */
const longestInitialText = 80;

/** The label beside the find field: empty, "No results", "3 of 12" or "12 found". */
export function findCountLabel(text: string, status: FindStatus): string {
  if (text === "") return "";
  if (status.count === 0) return "No results";
  if (status.current >= 0) return `${status.current + 1} of ${status.count}`;
  return `${status.count} found`;
}

/** The status line after Replace All replaced `count` matches of `text`. */
export function replaceAllMessage(text: string, count: number): string {
  if (count === 0) return `"${text}" is not in the script.`;
  const noun = count === 1 ? "match" : "matches";
  return `Replaced ${count} ${noun} of "${text}". Undo puts them all back.`;
}

/** What the opener asks of the bar; a new token makes an open bar take the focus again. */
export interface FindBarRequest {
  replace: boolean;
  token: number;
  text: string;
}

/** The request after Ctrl/⌘ F (`replace` false) or Ctrl/⌘ H over `current` (null when closed). */
export function openFindBar(
  current: FindBarRequest | null,
  replace: boolean,
  text: string,
): FindBarRequest {
  return {
    replace: replace || (current?.replace ?? false),
    token: (current?.token ?? 0) + 1,
    text,
  };
}

/**
 * The search text a newly asked bar starts with: the editor's selection while the editor has
 * the focus (elements joined with blanks), when it is 1 to 80 characters without a line break;
 * else empty.
 */
export function findBarInitialText(view: EditorView | null): string {
  if (!view?.hasFocus()) return "";
  const { from, to, empty } = view.state.selection;
  if (empty) return "";
  const text = view.state.doc.textBetween(from, to, " ");
  if (text.length > longestInitialText || /[\r\n]/.test(text)) return "";
  return text;
}
