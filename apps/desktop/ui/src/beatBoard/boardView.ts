/**
 * The board's view: where the board's origin sits in the viewport and how far it is zoomed, and
 * the arithmetic of zooming about a point, fitting a rectangle and turning wheel events into
 * view changes. Board units are unzoomed screen pixels.
 */

import { rectCenter, type BoardPoint, type BoardRect } from "../model/boardRects";

/** The screen offset of the board's origin inside the viewport, and the zoom factor. */
export interface BoardView {
  x: number;
  y: number;
  zoom: number;
}

/** The size of the viewport in screen pixels. */
export interface ViewportSize {
  width: number;
  height: number;
}

export const minZoom = 0.1;
export const maxZoom = 3;
/** The zoom factor of one step of the zoom buttons and keys. */
export const zoomStep = 1.2;
/** The view of a board seen for the first time in a run. */
export const initialView: BoardView = { x: 80, y: 60, zoom: 1 };
/** The step of the grid, in board units. */
export const gridStep = 20;
/** Screen pixels a press travels before it becomes a drag. */
export const dragThreshold = 3;

function clampZoom(zoom: number): number {
  return Math.min(maxZoom, Math.max(minZoom, zoom));
}

/** The board point under a point given relative to the viewport's top-left corner. */
export function boardPointAt(view: BoardView, p: BoardPoint): BoardPoint {
  return { x: (p.x - view.x) / view.zoom, y: (p.y - view.y) / view.zoom };
}

/** Where a board point shows, relative to the viewport's top-left corner. */
export function screenPointOf(view: BoardView, p: BoardPoint): BoardPoint {
  return { x: p.x * view.zoom + view.x, y: p.y * view.zoom + view.y };
}

/**
 * The view zoomed by `factor` about `anchor` (relative to the viewport; its centre when absent),
 * so that the board point under the anchor stays where it is.
 */
export function zoomAbout(
  view: BoardView,
  factor: number,
  size: ViewportSize,
  anchor?: BoardPoint,
): BoardView {
  const zoom = clampZoom(view.zoom * factor);
  const r = zoom / view.zoom;
  const ax = anchor ? anchor.x : size.width / 2;
  const ay = anchor ? anchor.y : size.height / 2;
  return { zoom, x: ax - (ax - view.x) * r, y: ay - (ay - view.y) * r };
}

/** The size of a beat card's text at zoom 1 (`.beat-card__body` in beatBoard.css). */
const cardTextSize = 12;

/** The least zoom a fitted view takes: card text drawn at 11 pixels stays readable. */
const readableZoom = 11 / cardTextSize;

/**
 * The view that centres `target` with 80 pixels to spare on every side, zoomed at most
 * `largest` and at least `least` (or `largest`, when that is less). A target too large for the
 * least zoom is shown from its top or left edge, where it starts, instead of centred.
 *
 * The least zoom is `readableZoom` where the view shows a part of the board to work in; fitting
 * the whole board passes `minZoom`, because a writer who asks to see everything must see every
 * beat and group, however small their text then is.
 */
export function fitView(
  target: BoardRect,
  size: ViewportSize,
  largest = 1.25,
  least = readableZoom,
): BoardView {
  const across = (size.width - 160) / Math.max(target.width, 1);
  const down = (size.height - 160) / Math.max(target.height, 1);
  const zoom = clampZoom(Math.max(Math.min(across, down, largest), Math.min(least, largest)));
  const c = rectCenter(target);
  return {
    zoom,
    x: zoom > across ? 80 - target.x * zoom : size.width / 2 - c.x * zoom,
    y: zoom > down ? 80 - target.y * zoom : size.height / 2 - c.y * zoom,
  };
}

/** True when `target` lies wholly inside the viewport. */
export function rectVisible(view: BoardView, target: BoardRect, size: ViewportSize): boolean {
  const a = screenPointOf(view, target);
  const b = screenPointOf(view, { x: target.x + target.width, y: target.y + target.height });
  return a.x >= 0 && a.y >= 0 && b.x <= size.width && b.y <= size.height;
}

/** The view moved so that `target`'s centre is in the middle, at the same zoom. */
export function centreOn(view: BoardView, target: BoardRect, size: ViewportSize): BoardView {
  const c = rectCenter(target);
  return {
    zoom: view.zoom,
    x: size.width / 2 - c.x * view.zoom,
    y: size.height / 2 - c.y * view.zoom,
  };
}

/** What a wheel event carries, with its deltas in the event's own units. */
interface WheelInput {
  deltaX: number;
  deltaY: number;
  /** 0 pixels, 1 lines, 2 pages. */
  deltaMode: number;
  ctrlKey: boolean;
  metaKey: boolean;
  shiftKey: boolean;
  /** Relative to the viewport. */
  point: BoardPoint;
}

/** The view after a wheel event: a zoom about the pointer with Ctrl or Cmd (and pinches), else a pan. */
export function wheelView(view: BoardView, input: WheelInput, size: ViewportSize): BoardView {
  const scale = input.deltaMode === 1 ? 16 : input.deltaMode === 2 ? 400 : 1;
  let dx = input.deltaX * scale;
  let dy = input.deltaY * scale;
  if (input.ctrlKey || input.metaKey) {
    return zoomAbout(view, Math.exp(-dy * 0.0022), size, input.point);
  }
  if (input.shiftKey && dx === 0) {
    dx = dy;
    dy = 0;
  }
  return { ...view, x: view.x - dx, y: view.y - dy };
}

/** The tile of the dot grid in screen pixels: 20 board units, or 100 below half size. */
export function gridTile(zoom: number): number {
  return (zoom < 0.5 ? 100 : gridStep) * zoom;
}
