/**
 * The page grid of the user interface's pagination, the twin of the native page geometry: rows of
 * 12 pt below the top margin, columns of 7.2 pt, the layout of every element type, the fixed
 * columns of dual dialogue and the rows a picture takes. Both sides use the same constants and
 * compute in the same order, so they count the same rows.
 */

import { elementTypes, type ElementType } from "../model/elementTypes";
import {
  formatColumns,
  resolveElementFormat,
  type Alignment,
  type ElementFormats,
} from "../model/elementFormats";

/** Width of one character of script text, in points. */
export const charWidthPt = 7.2;

/** The most rows a page is given, whatever its margins. */
const maxRowsPerPage = 10_000;

/** The page height in inches from which rows are counted: 11 for Letter, 841.89 / 72 for A4. */
export function pageHeightInches(pageSize: string): number {
  return pageSize === "a4" ? 841.89 / 72 : 11;
}

/** The paper width in points: 612 for Letter, 595.28 for A4. */
function paperWidthPt(pageSize: string): number {
  return pageSize === "a4" ? 595.28 : 612;
}

/** Rows between the top and bottom margins (54 for Letter with 1-inch margins), at least 1. */
export function rowsPerPage(pageSize: string, top: number, bottom: number): number {
  const rows = Math.floor(((pageHeightInches(pageSize) - top - bottom) * 72) / 12 + 0.000000001);
  if (!(rows >= 1)) return 1;
  return Math.min(rows, maxRowsPerPage);
}

/** The rows content may fill: two fewer when scenes are split, and then never below 3. */
export function usableRows(rows: number, splitScenes: boolean): number {
  return splitScenes ? Math.max(rows - 2, 3) : rows;
}

/** The measures of one element type on the page. */
export interface ElementLayout {
  alignment: Alignment;
  /** Right edge of right-aligned text, in points. */
  rightX: number;
  columns: number;
  spaceBefore: number;
  spaceAfter: number;
  /** Blank rows between the lines of one element. */
  blankRows: number;
  /** Left edge of the column, in points. */
  indent: number;
  uppercase: boolean;
  startsNewPage: boolean;
}

/** The layouts of all fourteen types. */
export type ElementLayouts = Readonly<Record<ElementType, ElementLayout>>;

/** The layout of every type for a page size and the document's overrides. */
export function elementLayouts(pageSize: string, formats?: ElementFormats): ElementLayouts {
  const layouts = {} as Record<ElementType, ElementLayout>;
  for (const type of elementTypes) {
    const format = resolveElementFormat(
      { page_size: pageSize === "a4" ? "a4" : "letter", element_formats: formats },
      type,
    );
    const columns = formatColumns(format);
    const indent = format.left_indent * 72;
    layouts[type] = {
      alignment: format.alignment,
      rightX: columns * charWidthPt + indent,
      columns,
      spaceBefore: format.space_before,
      spaceAfter: format.space_after,
      blankRows: format.line_spacing === 0 ? 0 : format.line_spacing - 1,
      indent,
      uppercase: format.uppercase,
      startsNewPage: format.starts_new_page,
    };
  }
  return layouts;
}

/** Rows that must still fit below an element's first line for it to start on a page. */
export function keepWithRows(type: ElementType): number {
  if (type === "scene_heading" || type === "new_act") return 2;
  return type === "character" ? 1 : 0;
}

/** The side of a dual-dialogue pair an element stands on. */
export type DualColumn = "left" | "right";

/** x and columns of an element type in a dual-dialogue side. */
export function dualMeasure(type: ElementType, side: DualColumn): { x: number; columns: number } {
  const base = side === "right" ? 316.8 : 108;
  if (type === "character") return { x: base + 50.4, columns: 20 };
  if (type === "parenthetical") return { x: base + 21.6, columns: 22 };
  return { x: base, columns: 27 };
}

/** x of "(CONTINUED)": 11 columns left of a point one inch from the paper's right edge. */
export function continuedFootX(pageSize: string): number {
  return paperWidthPt(pageSize) - 72 - 79.2;
}

/** True for the types that show a picture. */
export function showsPicture(type: ElementType): boolean {
  return type === "action" || type === "shot" || type === "general_text" || type === "centered";
}

// A length the document cannot mean (not finite, zero or negative) counts as 0. Lengths are
// rounded to single precision first, as the native side reads them.
function usableLength(inches: number | undefined): number {
  const value = Math.fround(inches ?? 0);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** Rows a picture of `heightIn` inches asks for: tenths of a row rounded, then whole rows. */
export function wantedPictureRows(heightIn: number | undefined): number {
  const tenths = Math.round(usableLength(heightIn) * 6 * 10);
  return Math.max(1, Math.ceil(tenths / 10));
}

/** Rows granted to a picture: min(wanted, max(1, usable − the element's text lines)). */
export function grantedPictureRows(wanted: number, usable: number, textLines: number): number {
  return Math.min(wanted, Math.max(1, usable - textLines));
}

/** A picture as drawn in `granted` rows: its size in points and the x of its left edge. */
export function pictureBox(
  layout: ElementLayout,
  image: { width?: number; height?: number },
  granted: number,
): { width: number; height: number; x: number } {
  const width = usableLength(image.width) * 72;
  const height = usableLength(image.height) * 72;
  const field = layout.columns * charWidthPt;
  let scale = Math.min(1, granted / wantedPictureRows(image.height));
  if (width > 0) scale = Math.min(scale, field / width);
  const drawn = width * scale;
  const x =
    layout.alignment === "left"
      ? layout.indent
      : layout.alignment === "right"
        ? layout.rightX - drawn
        : layout.indent + (field - drawn) / 2;
  return { width: drawn, height: height * scale, x };
}
