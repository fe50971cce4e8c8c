/**
 * The save rules over the fields that travel as patches besides the page settings of saveRules:
 * element format overrides, the title page's own lines, the header and footer, the revision
 * passes, and the issue archive, which must rebuild every issued version from the changes it
 * stores. They run on fields whose outer shape documentChecks vouched for (objects, lists of
 * records); what lies deeper is checked here. A rule answers null or the problem as a lower-case statement.
 */

import type { BrevaneDocument, Issue } from "../model/document";
import type { TitleLine } from "../model/settings";
import { isHexColor } from "../model/colors";
import { parseIsoDate } from "../model/dates";
import { isElementType } from "../model/elementTypes";
import { isWhiteSpace, trimWhiteSpace } from "../model/unicodeText";
import { codePointLength } from "../editor/textPositions";
import { revisionPasses } from "./saveRules";

type Json = Record<string, unknown>;
type Settings = BrevaneDocument["project"]["settings"];

const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const isCount = (value: unknown): value is number =>
  typeof value === "number" && Number.isSafeInteger(value) && value >= 0;

const maxElementSpacing = 9;
const maxTitleLineSpacing = 60;
const maxBandSlotLength = 100;
const badIndent = "indents must be 0 to 8.5 inches from the left edge of the page";
const narrowColumn = "the right indent must be at least an inch right of the left indent";

/** An indent the page can hold: 0 to 8.5 inches (NaN fails both comparisons). */
const isIndent = (inches: number) => inches >= 0 && inches <= 8.5;

/**
 * The indent rules of element formats and title lines, each indent alone and then the pair; an
 * indent that is missing or null is the element's default and takes no part.
 */
function indentFault(left: unknown, right: unknown, where: string): string | null {
  for (const indent of [left, right])
    if (indent !== undefined && indent !== null && typeof indent !== "number")
      return `${where}: indents are inches`;
  const given = (indent: unknown) => (typeof indent === "number" ? indent : null);
  const [l, r] = [given(left), given(right)];
  if ((l !== null && !isIndent(l)) || (r !== null && !isIndent(r))) return `${where}: ${badIndent}`;
  if (l !== null && r !== null && !(r - l >= 1)) return `${where}: ${narrowColumn}`;
  return null;
}

/** A spacing given as a whole number of lines from `least` to `most`, or left out. */
const spacingHolds = (value: unknown, least: number, most: number) =>
  value === undefined || value === null || (isCount(value) && value >= least && value <= most);

/** The overrides of element formats, keyed by element type. */
export function elementFormatRules(formats: unknown): string | null {
  if (formats === undefined) return null;
  const where = "project.settings.element_formats";
  if (!isObject(formats)) return `${where} must be an object`;
  for (const [type, format] of Object.entries(formats)) {
    if (!isElementType(type)) return `${where}: ${type} is not an element type`;
    if (!isObject(format)) return `${where}.${type} must be an object`;
    const indents = indentFault(format.left_indent, format.right_indent, `${where}.${type}`);
    if (indents) return indents;
    if (
      !spacingHolds(format.space_before, 0, maxElementSpacing) ||
      !spacingHolds(format.space_after, 0, maxElementSpacing)
    )
      return `${where}.${type}: spacing must be 0 to 9 lines`;
    if (!spacingHolds(format.line_spacing, 1, 3))
      return `${where}.${type}: line spacing must be 1 to 3`;
  }
  return null;
}

/**
 * The title page's own lines: one line of text each, indents the page holds, and at most 60
 * lines before. Their styles are held to their text with the elements' styles in documentChecks.
 */
export function titleLineRules(lines: readonly TitleLine[] | undefined): string | null {
  for (const [i, line] of (lines ?? []).entries()) {
    const where = `project.title_page.as_written[${i}]`;
    if (/[\u0000\n\r]/.test(line.text)) return `${where}: each line holds one line of text`;
    const indents = indentFault(line.left_indent, line.right_indent, where);
    if (indents) return indents;
    if (!spacingHolds(line.space_before, 0, maxTitleLineSpacing))
      return `${where}: spacing must be 0 to 60 lines`;
  }
  return null;
}

/** The header's and footer's three parts: each one line of at most 100 characters. */
export function pageBandRules(settings: Settings): string | null {
  for (const band of ["header", "footer"] as const) {
    const given: unknown = (settings as Json)[band];
    if (given === undefined) continue;
    if (!isObject(given)) return `project.settings.${band} must be an object`;
    if (given.first_page !== undefined && typeof given.first_page !== "boolean")
      return `project.settings.${band}.first_page must be true or false`;
    for (const part of ["left", "center", "right"]) {
      const text = given[part];
      if (text === undefined) continue;
      if (
        typeof text !== "string" ||
        /[\n\r]/.test(text) ||
        codePointLength(text) > maxBandSlotLength
      )
        return `project.settings.${band}: ${band} parts must be one line of at most 100 characters`;
    }
  }
  return null;
}

const controlCharacter = /[\u0000-\u001f\u007f-\u009f]/;
const isText = (value: unknown): value is string => typeof value === "string";
const listAt = (record: Json, key: string): unknown[] | null =>
  record[key] === undefined ? [] : Array.isArray(record[key]) ? record[key] : null;

/** Exactly one code point that is neither white space nor a control character. */
function isVisibleMark(mark: string): boolean {
  const characters = [...mark];
  return characters.length === 1 && !isWhiteSpace(mark) && !controlCharacter.test(mark);
}

/** One revision pass against the ids of the passes before it. */
function passRule(pass: unknown, ids: Set<number>, where: string): string | null {
  if (!isObject(pass) || !isCount(pass.id) || !isText(pass.name) || !isText(pass.color))
    return `${where}: a pass has a whole-number id, a name and a colour`;
  if (ids.has(pass.id)) return `${where}: pass ids must be unique`;
  ids.add(pass.id);
  const { page_color: page, mark = "*", started, issued } = pass;
  if (!isHexColor(pass.color) || (page != null && !(isText(page) && isHexColor(page))))
    return `${where}: colours must be #rrggbb`;
  if (!isText(mark) || !isVisibleMark(mark)) return `${where}: a mark is one visible character`;
  if (controlCharacter.test(pass.name)) return `${where}: names are one line`;
  for (const date of [started, issued])
    if (date != null && !(isText(date) && parseIsoDate(date) !== null))
      return `${where}: started and issued dates are yyyy-mm-dd`;
  return null;
}

/**
 * The revision passes and their display: passes of unique ids with #rrggbb colours, one visible
 * mark character and one-line names; the custom colour order's one-line names and colours; a
 * one-line custom header; and a current pass that is one of the passes.
 */
export function revisionRules(settings: Settings): string | null {
  const revisions: unknown = (settings as Json).revisions;
  if (!isObject(revisions)) return null;
  const where = "project.settings.revisions";
  const sets = listAt(revisions, "sets");
  const order = listAt(revisions, "custom_order");
  if (sets === null || order === null) return `${where}: passes and colour orders are lists`;
  const ids = new Set<number>();
  for (const [i, pass] of sets.entries()) {
    const problem = passRule(pass, ids, `${where}.sets[${i}]`);
    if (problem) return problem;
  }
  for (const entry of order) {
    if (
      !isObject(entry) ||
      !isText(entry.name) ||
      !isText(entry.color) ||
      !isText(entry.page_color)
    )
      return `${where}.custom_order: an entry has a name and two colours`;
    if (!isHexColor(entry.color) || !isHexColor(entry.page_color))
      return `${where}.custom_order: colours must be #rrggbb`;
    if (trimWhiteSpace(entry.name) === "" || controlCharacter.test(entry.name))
      return `${where}.custom_order: names in the custom order are one line`;
  }
  const header = revisions.header;
  if (header !== undefined) {
    const custom = isObject(header) ? (header.custom ?? "") : null;
    if (!isText(custom) || controlCharacter.test(custom)) return `${where}: the header is one line`;
  }
  const current = revisions.current;
  if (current != null && !(isCount(current) && ids.has(current)))
    return `${where}: the current pass must be one of the passes`;
  return null;
}

/**
 * The issue archive: unique ids, a time for every issue, passes the settings hold, and every
 * issued version rebuilt from the chain up to it. A snapshot stores only the elements, title
 * page and settings that changed since the issue before, so an issue's order must name elements
 * some snapshot up to it stores, and some snapshot up to it must hold a title page and settings.
 */
export function issueRules(document: BrevaneDocument): string | null {
  const issues: readonly Issue[] = document.project.issues ?? [];
  if (issues.length === 0) return null;
  const passes = revisionPasses(document);
  const ids = new Set<string>();
  const stored = new Set<string>();
  let titlePage = false;
  let settings = false;
  for (const issue of issues) {
    if (ids.has(issue.id)) return "project.issues: issue ids must be unique";
    ids.add(issue.id);
    if (trimWhiteSpace(issue.issued_at) === "") return "project.issues: every issue has a time";
    if (issue.pass !== undefined && !passes.has(issue.pass))
      return "project.issues: an issue's pass must be one of the passes";
    const { snapshot } = issue;
    for (const element of snapshot.elements ?? []) stored.add(element.id);
    titlePage ||= snapshot.title_page != null;
    settings ||= snapshot.settings != null;
    if (!titlePage || !settings || !snapshot.order.every((id) => stored.has(id)))
      return "project.issues: every issued version must rebuild from the stored changes";
  }
  return null;
}
