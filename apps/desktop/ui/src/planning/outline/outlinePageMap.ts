/**
 * `outlinePageMap`: the outline laid over the paginated script. Page positions count from 1 at
 * the top of page 1; a row r of page p is at p + r / rowsPerPage. The map answers from the
 * pagination taken when it was built.
 */

import type { OutlineItem, ScreenplayElement } from "../../model/document";
import type { ElementFormats } from "../../model/elementFormats";
import { trimWhiteSpace } from "../../model/unicodeText";
import { paginateScript, type PaginationOptions } from "../../pagination";
import { isSceneOrActElement, outlineItemPositions } from "./outlinePlacement";
import { scriptRows } from "../../pagination/sceneStatistics";

/** One placed item with its pages. */
export interface OutlineRow {
  item: OutlineItem;
  start: number;
  end: number;
  firstPage: number;
  lastPage: number;
  eighths: number;
  scenes: number;
  from: number;
  to: number;
  /** The item's goal begins at or after the end of the written script. */
  planned: boolean;
}

/** One scene of the script's strip. */
export interface OutlineScene {
  id: string;
  index: number;
  end: number;
  heading: string;
  preview: string;
  from: number;
  to: number;
}

/** The outline over the pages of the script. */
export interface OutlinePageMap {
  rows: OutlineRow[];
  scenes: OutlineScene[];
  pageCount: number;
  endPage: number;
  pageOf(index: number): number;
  startNear(page: number): number;
  endNear(page: number): number;
}

/** How far a preferred element may lie from the target and still win, in pages. */
const preferWithin = 0.4;
const sixteenth = 1 / 16;

/**
 * The index whose position is nearest to `target`, or the nearest preferred one when that lies
 * within 0.4 page. With `forward`, the scan stops at the first index above 0 past target + 1/16.
 */
export function snapToElement(
  count: number,
  target: number,
  position: (i: number) => number,
  preferred: (i: number) => boolean,
  forward: boolean,
): number {
  let nearest = 0;
  let nearestGap = Infinity;
  let best = -1;
  let bestGap = Infinity;
  for (let i = 0; i < count; i += 1) {
    const p = position(i);
    if (forward && i > 0 && p > target + sixteenth) break;
    const gap = Math.abs(p - target);
    if (gap < nearestGap) {
      nearest = i;
      nearestGap = gap;
    }
    if (gap < bestGap && preferred(i)) {
      best = i;
      bestGap = gap;
    }
  }
  return best >= 0 && bestGap <= preferWithin ? best : nearest;
}

function previewOf(lines: readonly ScreenplayElement[]): string {
  const filled = lines.filter((line) => trimWhiteSpace(line.text) !== "");
  const line = filled.find((candidate) => candidate.type === "action") ?? filled[0];
  return line ? trimWhiteSpace(line.text) : "";
}

/** The outline `items` placed on the pages of `elements` as they print. */
export function outlinePageMap(
  elements: readonly ScreenplayElement[],
  items: readonly OutlineItem[],
  pageSize: string,
  formats?: ElementFormats,
  options: PaginationOptions = {},
): OutlinePageMap {
  const count = elements.length;
  const rows = scriptRows(paginateScript(elements, pageSize, options, formats));
  const perPage = rows.rowsPerPage;
  const rowOf = (i: number) => (i >= count ? rows.endRow : rows.rowOf(i));
  const pageOf = (i: number) => 1 + rowOf(i) / perPage;
  const endPage = pageOf(count);

  const headingsBefore: number[] = [0];
  elements.forEach((element, i) =>
    headingsBefore.push(headingsBefore[i]! + (element.type === "scene_heading" ? 1 : 0)),
  );
  const outlineRows = outlineItemPositions(elements, items).map(({ item: at, start, end }) => {
    const item = items[at]!;
    const startRow = rowOf(start);
    const endRow = Math.max(startRow, rowOf(end));
    const firstPage = start < count ? rows.pageOfStart(start) : 1;
    const goalFrom = item.goal?.from;
    return {
      item,
      start,
      end,
      firstPage,
      lastPage: Math.max(firstPage, Math.ceil(endRow / perPage)),
      eighths: Math.max(1, Math.round(((endRow - startRow) / perPage) * 8)),
      scenes: headingsBefore[end]! - headingsBefore[start]!,
      from: 1 + startRow / perPage,
      to: 1 + endRow / perPage,
      planned: typeof goalFrom === "number" && goalFrom >= endPage - sixteenth,
    };
  });

  const scenes: OutlineScene[] = [];
  elements.forEach((element, n) => {
    if (element.type !== "scene_heading") return;
    let end = n + 1;
    while (end < count && !isSceneOrActElement(elements[end])) end += 1;
    const omitted = element.omitted_scene;
    const lines = omitted ? (omitted.elements ?? []) : elements.slice(n + 1, end);
    scenes.push({
      id: element.id,
      index: n,
      end,
      heading: (omitted ? omitted.text : element.text).toLocaleUpperCase(),
      preview: previewOf(lines),
      from: pageOf(n),
      to: pageOf(end),
    });
  });

  const opensScene = (i: number) => isSceneOrActElement(elements[i]);
  return {
    rows: outlineRows,
    scenes,
    pageCount: rows.pageCount,
    endPage,
    pageOf,
    startNear: (page) => snapToElement(count, page, pageOf, opensScene, false),
    endNear: (page) =>
      snapToElement(
        count,
        page,
        (i) => pageOf(i + 1),
        (i) => i === count - 1 || opensScene(i + 1),
        true,
      ),
  };
}
