/**
 * Element formats in the user interface: the built-in format of every element type per page size,
 * the one rule that lays a document's override over it, the overrides the Elements Settings dialog
 * stores, and the style properties of the editor page.
 *
 * Indents are inches from the left edge of the page, spacing counts blank lines, and the text face
 * has ten characters per inch. The same rule runs on the native side; both are checked against
 * tests/fixtures/shared/model/element_formats.json.
 */

import { elementTypes, isElementType, nextElementType, type ElementType } from "./elementTypes";
import type { PageSize } from "./settings";

/** Alignment of the text within its column. */
export type Alignment = "left" | "center" | "right";

/** The twelve format keys, in their fixed order. */
const elementFormatKeys = [
  "left_indent",
  "right_indent",
  "alignment",
  "space_before",
  "space_after",
  "uppercase",
  "bold",
  "italic",
  "underline",
  "starts_new_page",
  "line_spacing",
  "next_element",
] as const;

/** The format actually used for a type: every key present. */
export interface ResolvedElementFormat {
  left_indent: number;
  right_indent: number;
  alignment: Alignment;
  space_before: number;
  space_after: number;
  uppercase: boolean;
  bold: boolean;
  italic: boolean;
  underline: boolean;
  starts_new_page: boolean;
  /** 1 single, 2 double, 3 triple. */
  line_spacing: number;
  next_element: ElementType;
}

/**
 * A stored override: any format key may be absent (the built-in value applies), and keys this
 * build does not know are kept as they came.
 */
export type ElementFormat = Partial<ResolvedElementFormat> & { [key: string]: unknown };

/** The settings' `element_formats`: overrides by type name. */
export type ElementFormats = Partial<Record<ElementType, ElementFormat>>;

/** The part of the document settings the formats read. Page sizes other than "a4" are Letter. */
export interface ElementFormatSettings {
  page_size?: PageSize | string;
  element_formats?: ElementFormats;
}

const maxSpacing = 9;

/** The page width in inches: 8.5 for Letter, 595.28 / 72 for A4. */
export function pageWidthInches(pageSize: PageSize | string): number {
  return pageSize === "a4" ? 595.28 / 72 : 8.5;
}

type BuiltIn = [
  left: number | "transition",
  right: number | "edge",
  alignment: Alignment,
  before: number,
  after: number,
];
type Flag = "uppercase" | "bold" | "italic" | "underline" | "starts_new_page";

// "edge" is the right edge of the text area, the page width less one inch; "transition" is the
// left end of the 2.4-inch column that ends there. Only these depend on the page size.
const builtIns: Readonly<Record<ElementType, [BuiltIn, Flag[]]>> = {
  scene_heading: [
    [1.5, "edge", "left", 2, 1],
    ["uppercase", "bold"],
  ],
  action: [[1.5, "edge", "left", 1, 1], []],
  character: [[3.5, 6.3, "left", 2, 0], ["uppercase"]],
  dialogue: [[2.5, 6.0, "left", 0, 1], []],
  parenthetical: [[3.0, 5.4, "left", 0, 0], []],
  transition: [["transition", "edge", "right", 2, 1], ["uppercase"]],
  shot: [
    [1.5, "edge", "left", 2, 1],
    ["uppercase", "bold"],
  ],
  general_text: [[1.5, "edge", "left", 1, 1], []],
  new_act: [
    [1.5, "edge", "center", 0, 1],
    ["uppercase", "bold", "underline", "starts_new_page"],
  ],
  end_of_act: [
    [1.5, "edge", "center", 2, 1],
    ["uppercase", "bold", "underline"],
  ],
  lyrics: [[2.5, 6.0, "left", 0, 1], ["italic"]],
  centered: [[1.5, "edge", "center", 1, 1], []],
  script_title: [[1.5, "edge", "center", 2, 1], ["uppercase"]],
  end_of_script: [
    [1.5, "edge", "center", 2, 1],
    ["uppercase", "underline"],
  ],
};

/** The built-in format of `type` on `pageSize`. */
export function defaultElementFormat(
  type: ElementType,
  pageSize: PageSize | string,
): ResolvedElementFormat {
  const [[left, right, alignment, before, after], flags] = builtIns[type];
  const edge = pageWidthInches(pageSize) - 1;
  return {
    left_indent: left === "transition" ? edge - 2.4 : left,
    right_indent: right === "edge" ? edge : right,
    alignment,
    space_before: before,
    space_after: after,
    uppercase: flags.includes("uppercase"),
    bold: flags.includes("bold"),
    italic: flags.includes("italic"),
    underline: flags.includes("underline"),
    starts_new_page: flags.includes("starts_new_page"),
    line_spacing: 1,
    next_element: nextElementType(type),
  };
}

function numberOr(value: unknown, fallback: number): number {
  return typeof value === "number" && Number.isFinite(value) ? value : fallback;
}

function flagOr(value: unknown, fallback: boolean): boolean {
  return typeof value === "boolean" ? value : fallback;
}

function isAlignment(value: unknown): value is Alignment {
  return value === "left" || value === "center" || value === "right";
}

/**
 * The format of `type` for a document: the built-in one with the document's override laid over
 * it. The column is clamped into the page and kept at least one inch wide, spacing to at most 9
 * lines and line spacing into [1, 3]. Values of the wrong kind count as absent.
 */
export function resolveElementFormat(
  settings: ElementFormatSettings,
  type: ElementType,
): ResolvedElementFormat {
  const pageSize = settings.page_size === "a4" ? "a4" : "letter";
  const base = defaultElementFormat(type, pageSize);
  const o = settings.element_formats?.[type];
  if (!o) return base;

  // Right first, against the page width itself; then left inside [0, right − 1]; then right
  // again so the column is at least one inch wide.
  let right = Math.min(numberOr(o.right_indent, base.right_indent), pageWidthInches(pageSize));
  const left = Math.max(Math.min(numberOr(o.left_indent, base.left_indent), right - 1), 0);
  right = Math.max(right, left + 1);
  return {
    left_indent: left,
    right_indent: right,
    alignment: isAlignment(o.alignment) ? o.alignment : base.alignment,
    space_before: Math.min(numberOr(o.space_before, base.space_before), maxSpacing),
    space_after: Math.min(numberOr(o.space_after, base.space_after), maxSpacing),
    uppercase: flagOr(o.uppercase, base.uppercase),
    bold: flagOr(o.bold, base.bold),
    italic: flagOr(o.italic, base.italic),
    underline: flagOr(o.underline, base.underline),
    starts_new_page: flagOr(o.starts_new_page, base.starts_new_page),
    line_spacing: Math.min(3, Math.max(1, numberOr(o.line_spacing, 1))),
    next_element: isElementType(o.next_element) ? o.next_element : base.next_element,
  };
}

/** The resolved format of each of the fourteen types. */
export function allElementFormats(
  settings: ElementFormatSettings,
): Record<ElementType, ResolvedElementFormat> {
  return Object.fromEntries(
    elementTypes.map((type) => [type, resolveElementFormat(settings, type)]),
  ) as Record<ElementType, ResolvedElementFormat>;
}

/**
 * Characters per line of a column: (right − left) × 10 rounded down after a tolerance of 1e-6
 * (so 1.2 to 4.3 in is 31, although the product comes out just below 31), at least 1.
 */
export function formatColumns(
  format: Pick<ResolvedElementFormat, "left_indent" | "right_indent">,
): number {
  return Math.max(1, Math.floor((format.right_indent - format.left_indent) * 10 + 0.000001));
}

/** The width handed to the word wrapper for a column count. */
export function wrapLimit(columns: number): number {
  return columns + 1;
}

/** Numbers are equal when they differ by less than 1e-9; anything else when strictly equal. */
function formatValuesEqual(a: unknown, b: unknown): boolean {
  if (typeof a === "number" && typeof b === "number") return Math.abs(a - b) < 1e-9;
  return a === b;
}

/** True when any of the twelve keys differs from the built-in value. */
export function formatDiffersFromDefault(
  format: ResolvedElementFormat,
  type: ElementType,
  pageSize: PageSize | string,
): boolean {
  const builtIn = defaultElementFormat(type, pageSize);
  return elementFormatKeys.some((key) => !formatValuesEqual(format[key], builtIn[key]));
}

const formatKeySet: ReadonlySet<string> = new Set(elementFormatKeys);

/**
 * The override to store for `format`: each format key whose value differs from the built-in one,
 * then every other key of the stored override unchanged; undefined when that leaves no key.
 */
export function elementFormatOverrides(
  format: ResolvedElementFormat,
  type: ElementType,
  pageSize: PageSize | string,
  stored?: ElementFormat,
): ElementFormat | undefined {
  const builtIn = defaultElementFormat(type, pageSize);
  // Written through a plain record: TypeScript cannot tie a loop key to its value's type.
  const override: Record<string, unknown> = {};
  for (const key of elementFormatKeys) {
    if (!formatValuesEqual(format[key], builtIn[key])) override[key] = format[key];
  }
  for (const [key, value] of Object.entries(stored ?? {})) {
    if (!formatKeySet.has(key)) override[key] = value;
  }
  return Object.keys(override).length > 0 ? (override as ElementFormat) : undefined;
}

/**
 * A copy of `settings` whose `element_formats` holds only the types whose override has at least
 * one key; the key is removed when none is left.
 */
export function withElementFormats<S extends ElementFormatSettings>(
  settings: S,
  overrides: Partial<Record<ElementType, ElementFormat | undefined>>,
): S {
  const kept: ElementFormats = {};
  for (const type of elementTypes) {
    const override = overrides[type];
    if (override && Object.keys(override).length > 0) kept[type] = override;
  }
  const copy: S = { ...settings };
  if (Object.keys(kept).length > 0) copy.element_formats = kept;
  else delete copy.element_formats;
  return copy;
}

/** The type's name as used in style properties: "_" becomes "-". */
export function cssTypeName(type: ElementType): string {
  return type.replaceAll("_", "-");
}

function roundTo4(value: number): number {
  return Math.round(value * 10000) / 10000;
}

/**
 * The style properties of the editor page, "--bv-<type>-<property>" for every type: left offset
 * and width of the text box, spacing, alignment, case, weight, style, decoration, and line
 * spacing (with the positioning its shift needs) when it is not 1. The editor's text column
 * starts at 1.5 in, and its box is 1.5 character widths wider than the columns, hence the
 * corrections for right and centred text.
 */
export function elementFormatCssVars(settings: ElementFormatSettings): Record<string, string> {
  const vars: Record<string, string> = {};
  for (const type of elementTypes) {
    const format = resolveElementFormat(settings, type);
    const p = `--bv-${cssTypeName(type)}`;
    const left = roundTo4(format.left_indent - 1.5);
    if (format.alignment === "right") vars[`${p}-left`] = `calc(${left}in - 1.5ch)`;
    else if (format.alignment === "center") vars[`${p}-left`] = `calc(${left}in - 0.75ch)`;
    else vars[`${p}-left`] = `${left}in`;
    vars[`${p}-width`] = `${formatColumns(format) + 1.5}ch`;
    vars[`${p}-before`] = `${format.space_before}em`;
    vars[`${p}-after`] = `${format.space_after}em`;
    vars[`${p}-align`] = format.alignment;
    vars[`${p}-case`] = format.uppercase ? "uppercase" : "none";
    vars[`${p}-weight`] = format.bold ? "700" : "400";
    vars[`${p}-style`] = format.italic ? "italic" : "normal";
    vars[`${p}-decoration`] = format.underline ? "underline" : "none";
    if (format.line_spacing !== 1) {
      vars[`${p}-spacing`] = String(format.line_spacing);
      // The spacing's shift of the text is a relative offset.
      vars[`${p}-position`] = "relative";
    }
  }
  return vars;
}
