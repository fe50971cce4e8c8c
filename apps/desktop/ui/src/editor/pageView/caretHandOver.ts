/**
 * The caret hand-over of a two-page spread column: its document holds every page, but the other
 * column's pages are hidden (the page-break plug-in lists their ranges). When the caret would
 * enter or jump over a hidden range, the column reports the position so that the other column can
 * take the focus there.
 */

import { Plugin, type EditorState } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { pageBreaksKey } from "./pageBreaks";
import type { HiddenRange } from "./spreadPages";

/** Called with a document position in a hidden range and the direction of travel. */
export type HiddenCaretHandler = (pos: number, direction: 1 | -1) => void;

/** The keys after which a caret that jumped over a hidden range is handed over. */
const pageJumpKeys: readonly string[] = ["ArrowUp", "ArrowDown", "PageUp", "PageDown"];

function hiddenOf(state: EditorState): readonly HiddenRange[] {
  return pageBreaksKey.getState(state)?.hidden ?? [];
}

const inside = (ranges: readonly HiddenRange[], pos: number) =>
  ranges.some((range) => pos >= range.from && pos < range.to);

/** The position just past the caret's element (down) or just before it (up), or null. */
function arrowTarget(state: EditorState, key: string): number | null {
  const { $head, empty } = state.selection;
  if (!empty || $head.depth < 1) return null;
  if (key === "ArrowDown" && $head.parentOffset === $head.parent.content.size) {
    return $head.after(1) + 1;
  }
  if (key === "ArrowUp" && $head.parentOffset === 0) return $head.before(1) - 1;
  return null;
}

/** The hidden range the caret jumped over between `from` and `to`, as a hand-over target. */
function jumpedOver(
  ranges: readonly HiddenRange[],
  from: number,
  to: number,
): { pos: number; direction: 1 | -1 } | null {
  for (const range of ranges) {
    if (from < range.from && to >= range.to) return { pos: range.from, direction: 1 };
    if (from >= range.to && to < range.from) return { pos: range.to - 1, direction: -1 };
  }
  return null;
}

/** The hand-over plug-in; `onHiddenCaret` is asked on every use. */
export function caretHandOver(onHiddenCaret: () => HiddenCaretHandler | undefined): Plugin {
  let lastKey: string | null = null;
  return new Plugin({
    props: {
      handleKeyDown(view, event) {
        lastKey = event.key;
        const handler = onHiddenCaret();
        if (!handler || (event.key !== "ArrowDown" && event.key !== "ArrowUp")) return false;
        if (event.shiftKey || event.altKey || event.ctrlKey || event.metaKey) return false;
        const ranges = hiddenOf(view.state);
        if (ranges.length === 0) return false;
        const target = arrowTarget(view.state, event.key);
        if (target === null || target < 0 || target > view.state.doc.content.size) return false;
        if (!inside(ranges, target)) return false;
        handler(target, event.key === "ArrowDown" ? 1 : -1);
        return true;
      },
    },
    view: () => ({
      update(view: EditorView, previous: EditorState) {
        const key = lastKey;
        lastKey = null;
        const handler = onHiddenCaret();
        const ranges = hiddenOf(view.state);
        if (!handler || ranges.length === 0 || !view.hasFocus()) return;
        const head = view.state.selection.head;
        const before = previous.selection.head;
        if (inside(ranges, head)) {
          const direction = head >= before ? 1 : -1;
          queueMicrotask(() => handler(head, direction));
          return;
        }
        if (view.state.doc !== previous.doc || key === null || !pageJumpKeys.includes(key)) return;
        const jump = jumpedOver(ranges, before, head);
        if (jump) queueMicrotask(() => handler(jump.pos, jump.direction));
      },
    }),
  });
}
