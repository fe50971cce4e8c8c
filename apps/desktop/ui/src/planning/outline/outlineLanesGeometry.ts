/**
 * The outline editor's geometry: how many pages the lanes show, the scale limits, the ruler's
 * label step and the spans a drag produces. Positions count pages from 1; x = (p − 1) × scale.
 */

import type { PageGoal } from "../../model/document";
import type { OutlineRow } from "./outlinePageMap";
import { formatPageLength, formatPageSpan, roundToEighths } from "../../model/pageSpans";

/** The largest scale, in pixels per page. */
export const maxScale = 320;
/** The smallest scale, in pixels per page. */
const minScale = 2;
/** The shortest span an end drag leaves, in pages. */
const shortestSpan = 0.125;
/** How far the pointer moves before a press becomes a drag, in pixels. */
export const dragThreshold = 3;

/** Pages the lanes show: up to the target, the script's end or the furthest goal, whichever is last. */
export function pagesShown(targetPages: number, endPage: number, furthestEnd: number): number {
  return Math.max(targetPages + 1, endPage + 0.5, furthestEnd + 1) - 1;
}

/** The scale that fits the pages into the visible width (never measured below 200 pixels). */
export function fitScale(visibleWidth: number, pages: number): number {
  const width = Math.max(200, visibleWidth);
  return Math.max(minScale, (width - 8) / Math.max(pages, 1e-9));
}

/** A requested scale limited to [min(fit, 320), 320]; "fit" when barely above the fit. */
export function limitScale(requested: number, fit: number): number | "fit" {
  const scale = Math.min(maxScale, Math.max(Math.min(fit, maxScale), requested));
  return scale <= fit + 0.01 ? "fit" : scale;
}

/** Every how many pages the ruler carries a label at `scale` pixels per page. */
export function rulerLabelStep(scale: number): number {
  if (scale >= 36) return 1;
  if (scale >= 18) return 2;
  if (scale >= 7) return 5;
  if (scale >= 3.5) return 10;
  return 20;
}

/** What a bar shows: the goal when the item has one, else its written span. */
export function itemBarSpan(row: Pick<OutlineRow, "item" | "from" | "to">): PageGoal {
  return row.item.goal ?? { from: row.from, to: row.to };
}

/** The bar's span text: written pages, and the goal when it has one. */
export function itemSpanText(row: OutlineRow): string {
  const pages =
    row.firstPage === row.lastPage ? `p. ${row.firstPage}` : `pp. ${row.firstPage}–${row.lastPage}`;
  const written = `written ${pages} · ${formatPageLength(row.to - row.from)}`;
  const goal = row.item.goal;
  if (!goal) return written;
  return row.planned
    ? `Goal ${formatPageSpan(goal)} · not written yet`
    : `Goal ${formatPageSpan(goal)} · ${written}`;
}

/** Which part of a bar a drag moves. */
export type DragMode = "move" | "start" | "end";

/** The span after dragging `mode` of `span` by `pages` pages, in eighths. */
export function draggedSpan(span: PageGoal, mode: DragMode, pages: number): PageGoal {
  if (mode === "move") {
    const from = Math.max(1, roundToEighths(span.from + pages));
    return { from, to: from + (span.to - span.from) };
  }
  if (mode === "start") {
    const from = Math.min(span.to - shortestSpan, Math.max(1, roundToEighths(span.from + pages)));
    return { from, to: span.to };
  }
  return {
    from: span.from,
    to: Math.max(span.from + shortestSpan, roundToEighths(span.to + pages)),
  };
}

/** The lane and page under a screen point, from the lanes marked with their level and scale. */
export function outlineLaneAtPoint(
  root: ParentNode,
  x: number,
  y: number,
): { level: number; page: number } | null {
  for (const lane of root.querySelectorAll<HTMLElement>("[data-outline-level]")) {
    const box = lane.getBoundingClientRect();
    if (y < box.top || y >= box.bottom || x < box.left || x >= box.right) continue;
    const scale = Number(lane.dataset.outlineScale) || 1;
    return {
      level: Number(lane.dataset.outlineLevel),
      page: Math.max(1, 1 + (x - box.left) / scale),
    };
  }
  return null;
}
