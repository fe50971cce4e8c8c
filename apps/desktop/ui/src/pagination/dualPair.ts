/**
 * Dual dialogue in the user interface's paginator: two speeches laid out side by side and
 * placed as one block that never breaks.
 */

import type { LineItem } from "./lineLayout";
import { appendElementLines } from "./lineLayout";
import type { DualColumn } from "./pageGeometry";
import {
  applyPageLocks,
  finishElement,
  gapBefore,
  gapBetween,
  pageHasContent,
  placeLine,
  startNewPage,
  takeLocks,
  type PaginationState,
} from "./paginationState";

function layOutDualSide(
  state: PaginationState,
  from: number,
  to: number,
  side: DualColumn,
): { lines: LineItem[]; rows: number } {
  const lines: LineItem[] = [];
  for (let k = from; k < to; k += 1) {
    const gap =
      k === from ? 0 : gapBetween(state, state.elements[k - 1]!.type, state.elements[k]!.type);
    appendElementLines(state, k, 0, null, 0, gap, side, lines);
  }
  let rows = 0;
  for (const line of lines) rows += line.gap + 1;
  return { lines, rows };
}

// Two speeches side by side, never broken; false when the pair is too tall for a page.
export function placeDualPair(
  state: PaginationState,
  left: number,
  right: number,
  end: number,
): boolean {
  const leftSide = layOutDualSide(state, left, right, "left");
  const rightSide = layOutDualSide(state, right, end, "right");
  const rows = Math.max(leftSide.rows, rightSide.rows);
  if (rows + (state.splitScenes ? 2 : 0) > state.usable) return false;
  const labels = [...leftSide.lines, ...rightSide.lines].flatMap((line) => takeLocks(line));
  if (labels.length > 0) applyPageLocks(state, labels, state.inScene);
  const gap = pageHasContent(state) ? gapBefore(state, "character") : 0;
  if (state.row + gap + rows > state.usable) startNewPage(state, state.inScene);
  else state.row += gap;
  const top = state.row;
  for (const side of [leftSide.lines, rightSide.lines]) {
    let t = top;
    side.forEach((line, j) => {
      if (j > 0) t += line.gap;
      state.row = t;
      placeLine(state, line);
      t += 1;
    });
  }
  state.row = top + rows;
  state.dualDialogues.push({
    left,
    right,
    end,
    leftRows: leftSide.rows,
    rightRows: rightSide.rows,
  });
  finishElement(state, state.elements[end - 1]!.type);
  return true;
}
