// Where menus and popups go: kept 8 pixels inside the window, flipped to the other side of the
// point (or line) that opens them when there is no room, and submenus opened beside the entry
// that opens them, on the side where they fit.

/** Distance a menu keeps from the window's edges, in CSS pixels. */
export const menuMargin = 8;

/** The width taken for a submenu before it is measured: the sheet's minimum menu width. */
const submenuWidth = 210;

/** A point in window coordinates, in CSS pixels. */
export interface MenuPoint {
  left: number;
  top: number;
}

/**
 * The top-left corner of a panel of `width` by `height` asked for at (`x`, `y`) in a window of
 * `windowWidth` by `windowHeight`: moved inside the window's margin, and stuck to the left or top
 * margin when the panel is larger than the window.
 */
export function clampMenuPosition(
  x: number,
  y: number,
  width: number,
  height: number,
  windowWidth: number,
  windowHeight: number,
): MenuPoint {
  return {
    left: Math.max(menuMargin, Math.min(x, windowWidth - width - menuMargin)),
    top: Math.max(menuMargin, Math.min(y, windowHeight - height - menuMargin)),
  };
}

/**
 * The start of a panel of `size` along one axis of a window `limit` long: at `preferred` when the
 * panel then ends within the margin, else at `flipped` (on the other side of what opened it) moved
 * back inside the window, and never before the margin.
 */
export function flipAlong(preferred: number, flipped: number, size: number, limit: number): number {
  if (preferred + size <= limit - menuMargin) return Math.max(menuMargin, preferred);
  return Math.max(menuMargin, Math.min(flipped, limit - size - menuMargin));
}

/**
 * The top-left corner of a menu of `width` by `height` opened at the point (`x`, `y`) in a window
 * of `windowWidth` by `windowHeight`: below and right of the point where it fits, else ending at
 * `above` (the point itself, or the top of the line when the point is the bottom of a caret, so
 * that the menu leaves the line uncovered) or left of the point, always inside the window's margin.
 */
export function menuPositionAt(
  x: number,
  y: number,
  width: number,
  height: number,
  windowWidth: number,
  windowHeight: number,
  above = y,
): MenuPoint {
  return {
    left: flipAlong(x, x - width, width, windowWidth),
    top: flipAlong(y, above - height, height, windowHeight),
  };
}

/** Where a menu is opened: a point, and the top of the line it stands under, if any. */
export interface MenuOpening {
  x: number;
  y: number;
  above?: number;
}

/** Places a shown menu (position: fixed) opened at `point` in the current window. */
export function placeMenuAt(menu: HTMLElement, point: MenuOpening): void {
  const { width, height } = menu.getBoundingClientRect();
  const { left, top } = menuPositionAt(
    point.x,
    point.y,
    width,
    height,
    window.innerWidth,
    window.innerHeight,
    point.above,
  );
  menu.style.left = `${left}px`;
  menu.style.top = `${top}px`;
}

/** The edges of the entry that opens a submenu, as getBoundingClientRect gives them. */
interface EntryEdges {
  left: number;
  right: number;
  top: number;
}

/**
 * The requested corner of a submenu opened from `entry`: to the right of it when a submenu of
 * `submenuWidth` fits there within the margin, else to the left; 6 pixels above the entry's top
 * so that the submenu's first row lines up with the entry.
 */
export function submenuCorner(entry: EntryEdges, windowWidth: number): { x: number; y: number } {
  const fitsRight = entry.right + 2 + submenuWidth <= windowWidth - menuMargin;
  return {
    x: fitsRight ? entry.right + 2 : entry.left - submenuWidth - 2,
    y: entry.top - 6,
  };
}
