/**
 * The numbers behind the scenes panel: a row's label and, while a row is dragged, where it would
 * land and how far the rows it passes slide to open the gap.
 */

import type { SceneEntry } from "../../model/sceneNumbers";

/** A row's place inside the list: its top and height in pixels. */
export interface RowBox {
  top: number;
  height: number;
}

/** The number a row shows: the scene's number, else its position padded to two digits. */
export function sceneRowLabel(scene: Pick<SceneEntry, "number">, position: number): string {
  return scene.number ?? String(position + 1).padStart(2, "0");
}

/** The dragged row's top kept between minus half its height and the last row's bottom less half. */
export function clampDraggedTop(rows: readonly RowBox[], from: number, top: number): number {
  const height = rows[from]?.height ?? 0;
  const last = rows[rows.length - 1];
  const bottom = last ? last.top + last.height : 0;
  return Math.min(Math.max(top, -height / 2), bottom - height / 2);
}

/** The new position: the number of other rows whose middle lies above the dragged row's middle. */
export function sceneDropIndex(rows: readonly RowBox[], from: number, draggedTop: number): number {
  const middle = draggedTop + (rows[from]?.height ?? 0) / 2;
  let count = 0;
  rows.forEach((row, i) => {
    if (i !== from && row.top + row.height / 2 < middle) count += 1;
  });
  return count;
}

/**
 * How far row `i` slides while row `from` waits to drop at `to`: by the dragged row's height,
 * up for the rows it passes downwards, down for those it passes upwards.
 */
export function sceneRowShift(i: number, from: number, to: number, height: number): number {
  if (from < to && i > from && i <= to) return -height;
  if (to < from && i >= to && i < from) return height;
  return 0;
}
