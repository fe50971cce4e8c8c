/**
 * Tab and Shift+Tab on the focused board: they choose the next or previous beat in reading
 * order (top to bottom, then left to right), so that the board's keys act on a beat picked
 * without the mouse. Past the last beat (or before the first) the key is not the board's, and
 * focus moves on out of the canvas as usual.
 */

import type { Beat } from "../model/document";

/** The beats in reading order: by their top edge, then by their left edge. */
function readingOrder(beats: readonly Beat[]): Beat[] {
  return [...beats].sort((a, b) => a.y - b.y || a.x - b.x);
}

/**
 * The beat Tab (or Shift+Tab, `back`) chooses after `selection` among `beats`, or null when the
 * key leaves the board. With no single beat chosen, Tab starts at the first and Shift+Tab at
 * the last.
 */
export function tabTarget(
  beats: readonly Beat[],
  selection: readonly string[],
  back: boolean,
): Beat | null {
  const order = readingOrder(beats);
  const at = selection.length === 1 ? order.findIndex((beat) => beat.id === selection[0]) : -1;
  const next = at === -1 ? (back ? order.length - 1 : 0) : at + (back ? -1 : 1);
  return order[next] ?? null;
}
