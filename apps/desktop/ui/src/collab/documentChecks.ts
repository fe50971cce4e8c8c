/**
 * Record checks for documents that arrive from a co-writer: the document of a `welcome` or
 * `catchup`, the document a received patch would leave behind, and the script a guest's steps
 * would leave behind. Each record is held to the shape a screenplay file gives it (declared keys
 * with their types, ids as non-empty strings) and to the rules a save applies (colours as the
 * model reads them, text without NUL, unique element ids, styles inside their element's text,
 * the rules of saveRules over elements and planning records, and those of settingsRules over
 * the patched settings, title page and issue archive);
 * undeclared keys pass untouched, as a file keeps them. The shared table
 * tests/fixtures/shared/format/document_rules.json holds these checks and the native save rules
 * to the same verdicts. A check answers null or the first problem as a lower-case statement.
 */

import type { Node } from "prosemirror-model";
import { isHexColor, isValidColor } from "../model/colors";
import { cueWithExtensions } from "../model/cues";
import type { BrevaneDocument, ScreenplayElement, TextStyle } from "../model/document";
import { isElementType } from "../model/elementTypes";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import { codePointLength } from "../editor/textPositions";
import { screenplaySchema } from "../editor/schema";
import { syncedBoardFields, sharedProjectBlocks, syncedProjectFields } from "./documentPatches";
import {
  boardRules,
  elementRules,
  lockedPagesDate,
  marksOfKnownPasses,
  pageLabelsUnique,
  pageSettingsRules,
  planningLines,
  recordRules,
  ruleContext,
} from "./saveRules";
import {
  elementFormatRules,
  issueRules,
  pageBandRules,
  revisionRules,
  titleLineRules,
} from "./settingsRules";

type Check = (value: unknown, where: string) => string | null;
type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** The most arrays and objects a screenplay file may open inside each other. */
export const maxNesting = 127;

/**
 * Whether `value` opens at most `levels` arrays and objects inside each other. Walked without
 * recursion: a received text may nest far deeper than the stack goes, and what passes here can
 * still be written out and read back as a file.
 */
export function nestedWithin(value: unknown, levels: number): boolean {
  const values: unknown[] = [value];
  const depths: number[] = [0];
  while (values.length > 0) {
    const item = values.pop();
    const depth = depths.pop()!;
    if (typeof item !== "object" || item === null) continue;
    if (depth >= levels) return false;
    for (const inner of Object.values(item)) {
      if (typeof inner !== "object" || inner === null) continue;
      values.push(inner);
      depths.push(depth + 1);
    }
  }
  return true;
}

const string: Check = (v, where) => (typeof v === "string" ? null : `${where} must be text`);
/** Text a writer typed: a save refuses NUL in it. */
const text: Check = (v, where) =>
  typeof v !== "string"
    ? `${where} must be text`
    : v.includes("\u0000")
      ? `${where} holds NUL`
      : null;
const id: Check = (v, where) =>
  typeof v === "string" && v !== "" ? null : `${where} must be a non-empty id`;
const boolean: Check = (v, where) =>
  typeof v === "boolean" ? null : `${where} must be true or false`;
const number: Check = (v, where) =>
  typeof v === "number" && Number.isFinite(v) ? null : `${where} must be a number`;
const count: Check = (v, where) =>
  typeof v === "number" && Number.isSafeInteger(v) && v >= 0
    ? null
    : `${where} must be a whole number of at least 0`;
/** A colour of a planning record or scene: a palette name or "#rrggbb". */
const colour: Check = (v, where) =>
  typeof v === "string" && isValidColor(v) ? null : `${where} must be a palette name or #rrggbb`;
/** A colour of text styles and breakdown categories, which take "#rrggbb" only. */
const hexColour: Check = (v, where) =>
  typeof v === "string" && isHexColor(v) ? null : `${where} must be a #rrggbb colour`;
const object: Check = (v, where) => (isObject(v) ? null : `${where} must be an object`);
const nullable =
  (check: Check): Check =>
  (v, where) =>
    v === null ? null : check(v, where);
const oneOf =
  (...values: unknown[]): Check =>
  (v, where) =>
    values.includes(v) ? null : `${where} has an unknown value`;

function listOf(check: Check): Check {
  return (v, where) => {
    if (!Array.isArray(v)) return `${where} must be a list`;
    for (let i = 0; i < v.length; i++) {
      const problem = check(v[i], `${where}[${i}]`);
      if (problem) return problem;
    }
    return null;
  };
}

/** A record: the required keys must be there, and every declared key present has its type. */
function record(required: Record<string, Check>, optional: Record<string, Check> = {}): Check {
  return (v, where) => {
    if (!isObject(v)) return `${where} must be an object`;
    for (const [key, check] of Object.entries(required)) {
      if (!Object.hasOwn(v, key)) return `${where}.${key} is missing`;
      const problem = check(v[key], `${where}.${key}`);
      if (problem) return problem;
    }
    for (const [key, check] of Object.entries(optional)) {
      if (!Object.hasOwn(v, key)) continue;
      const problem = check(v[key], `${where}.${key}`);
      if (problem) return problem;
    }
    return null;
  };
}

const range = { from: count, to: count };
const textStyle = record(
  { style: oneOf("bold", "italic", "underline", "strikethrough", "color", "highlight"), ...range },
  { value: hexColour },
);

/**
 * The styles of an element against its shown text (a cue with its extensions): every range
 * covers some of it, colour and highlight carry their colour and nothing else does, and ranges of
 * one style do not overlap.
 */
function checkStyleRanges(element: ScreenplayElement, where: string): string | null {
  const styles: readonly TextStyle[] = element.styles ?? [];
  if (styles.length === 0) return null;
  const shown =
    element.type === "character"
      ? cueWithExtensions(element.text, element.character_extensions)
      : element.text;
  const length = codePointLength(shown);
  const byStyle = new Map<string, TextStyle[]>();
  for (const style of styles) {
    if (style.from >= style.to || style.to > length)
      return `${where}.styles must cover characters of the text`;
    const takesValue = style.style === "color" || style.style === "highlight";
    if (takesValue !== (style.value !== undefined))
      return `${where}.styles: colour and highlight need a colour, other styles take none`;
    byStyle.set(style.style, [...(byStyle.get(style.style) ?? []), style]);
  }
  for (const list of byStyle.values()) {
    const sorted = [...list].sort((a, b) => a.from - b.from);
    for (let i = 1; i < sorted.length; i++)
      if (sorted[i]!.from < sorted[i - 1]!.to) return `${where}.styles of one kind overlap`;
  }
  return null;
}
const revisionMark = record({ set: count, ...range });
const tagMark = record({ item: id, ...range });
const notePoint = record({ element_id: id, offset: count });
const note = record(
  { id, text, anchor: record({ from: notePoint, to: notePoint }) },
  { color: colour, resolved: boolean },
);
const elementType: Check = (v, where) =>
  isElementType(v) ? null : `${where} is not an element type`;

const elementOptional: Record<string, Check> = {
  scene_number: string,
  synopsis: text,
  scene_color: colour,
  character_extensions: listOf(string),
  styles: listOf(textStyle),
  dual_dialogue: boolean,
  revisions: listOf(revisionMark),
  page_locks: listOf(record({ label: string }, { offset: count })),
  starts_new_page: boolean,
  image: record({ id, width: number, height: number }),
  tags: listOf(tagMark),
  scene_items: listOf(id),
};
const plainElement = record({ id, type: elementType, text }, elementOptional);
const elementRecord = record(
  { id, type: elementType, text },
  {
    ...elementOptional,
    omitted_scene: record(
      { text: string },
      { styles: listOf(textStyle), elements: listOf(plainElement), notes: listOf(note) },
    ),
  },
);
/** One element of the script: its record, then its styles against its text. */
export const element: Check = (v, where) =>
  elementRecord(v, where) ?? checkStyleRanges(v as ScreenplayElement, where);

const embeddedImage = record(
  { id, media_type: string, data: string, pixel_width: count, pixel_height: count },
  { name: text },
);
const character = record(
  { id, name: text },
  {
    description: text,
    actor: text,
    color: colour,
    notes: text,
    omit_from_cast_list: boolean,
  },
);
const outlineItem = record(
  { id, level: oneOf(1, 2, 3, 4, 5, 6, 7, 8), title: string, element_id: id },
  {
    summary: text,
    color: colour,
    end_element_id: id,
    goal: record({ from: number, to: number }),
    beat_id: id,
  },
);
const breakdown = record(
  {},
  {
    categories: listOf(
      record(
        { id, name: string, color: hexColour },
        { mark: oneOf("highlight", "circle", "asterisk", "box", "underline") },
      ),
    ),
    items: listOf(record({ id, category: id, name: string }, { notes: text })),
    ignored_suggestions: listOf(string),
  },
);

const frame = { x: number, y: number, width: number, height: number };
/** The checks of the Beat Board's item arrays, by array. */
export const boardItemChecks: Readonly<Record<string, Check>> = {
  beats: record(
    { id, title: text, ...frame },
    {
      body: text,
      color: colour,
      tags: listOf(text),
      characters: listOf(text),
      scene_ids: listOf(id),
      image_id: id,
    },
  ),
  groups: record({ id, name: text, kind: string, ...frame }, { color: colour }),
  connections: record({ id, from: id, to: id }, { label: text }),
  images: embeddedImage,
};

const beatBoard: Check = (v, where) => {
  const problem = object(v, where);
  if (problem) return problem;
  for (const field of syncedBoardFields) {
    const items = (v as Json)[field];
    if (items === undefined) continue;
    const listProblem = listOf(boardItemChecks[field]!)(items, `${where}.${field}`);
    if (listProblem) return listProblem;
  }
  return null;
};

const metadata = record({}, { title: string, author: string, contact: string, notes: string });
const titlePage = record(
  {},
  {
    title: string,
    episode: string,
    underline_title: boolean,
    credit: string,
    authors: listOf(string),
    source: string,
    contact: string,
    date: string,
    as_written: listOf(
      record(
        { text: string },
        {
          styles: listOf(textStyle),
          alignment: string,
          left_indent: nullable(number),
          right_indent: nullable(number),
          space_before: number,
        },
      ),
    ),
  },
);
const settings = record(
  { page_size: oneOf("letter", "a4") },
  {
    language: string,
    header: object,
    footer: object,
    watermark: string,
    revisions: object,
    pages_locked_on: string,
    target_pages: number,
    scene_number_display: object,
    page_numbers: boolean,
    skip_first_page_number: boolean,
    page_number_format: object,
    margins: object,
    auto_scene_numbers: boolean,
    notes_in_pdf: boolean,
    continuations: object,
    whole_sentences: boolean,
    cast_list_order: string,
    element_formats: object,
  },
);
const issue = record(
  {
    id,
    issued_at: string,
    snapshot: record(
      { order: listOf(id) },
      { elements: listOf(element), title_page: nullable(titlePage), settings: nullable(settings) },
    ),
  },
  { pass: count, issued_by: string, notes: string, files: listOf(string) },
);

/** The checks of the project's fields that travel as patches. */
const sharedChecks: Record<string, Check> = {
  metadata,
  title_page: titlePage,
  settings,
  beat_board: beatBoard,
  issues: listOf(issue),
};
/** The checks of the project's fields that the editor carries. */
export const scriptChecks: Readonly<Record<string, Check>> = {
  elements: (v, where) =>
    Array.isArray(v) && v.length === 0
      ? `${where} must hold an element`
      : listOf(element)(v, where),
  notes: listOf(note),
  characters: listOf(character),
  images: listOf(embeddedImage),
  breakdown,
  outline: listOf(outlineItem),
  outline_layers: listOf(string),
};

function checkEnvelope(document: unknown): string | null {
  if (!isObject(document)) return "the document must be an object";
  if (document.format !== "Brevane") return "not a Brevane document";
  if (document.format_version !== 1) return "unsupported format version";
  if (!isObject(document.project)) return "project must be an object";
  return id(document.project.id, "project.id");
}

/** The envelope and every project field that travels as patches. */
export function checkSharedFields(document: unknown): string | null {
  const problem = checkEnvelope(document);
  if (problem) return problem;
  const project = (document as BrevaneDocument).project;
  for (const block of sharedProjectBlocks)
    if (!Object.hasOwn(project, block)) return `project.${block} is missing`;
  for (const [key, check] of Object.entries(sharedChecks)) {
    if (!Object.hasOwn(project, key)) continue;
    const fieldProblem = check(project[key], `project.${key}`);
    if (fieldProblem) return fieldProblem;
  }
  const lines = project.title_page.as_written;
  return (
    lockedPagesDate(project.settings) ??
    pageSettingsRules(project.settings) ??
    elementFormatRules(project.settings.element_formats) ??
    pageBandRules(project.settings) ??
    revisionRules(project.settings) ??
    titleLineRules(lines) ??
    (lines ?? []).reduce<string | null>(
      (found, line, i) =>
        found ??
        checkStyleRanges(
          { id: "", type: "action", text: line.text, styles: line.styles },
          `project.title_page.as_written[${i}]`,
        ),
      null,
    ) ??
    issueRules(document as BrevaneDocument) ??
    boardRules(project.beat_board) ??
    (Array.isArray(project.elements) ? marksOfKnownPasses(document as BrevaneDocument) : null)
  );
}

/** Every record of a document, as a screenplay file's reader holds them. */
export function checkDocument(document: unknown): string | null {
  const problem = checkDocumentRecords(document);
  if (problem) return problem;
  try {
    scriptToEditorDoc((document as BrevaneDocument).project);
  } catch {
    return "the script cannot be shown in the editor";
  }
  return null;
}

/**
 * `checkDocument` but for the last check, that the editor can show the script: for a caller
 * that builds the script's editor document itself.
 */
export function checkDocumentRecords(document: unknown): string | null {
  if (!nestedWithin(document, maxNesting)) return "the document is nested too deeply";
  const problem = checkSharedFields(document);
  if (problem) return problem;
  const project = (document as BrevaneDocument).project;
  if (!Object.hasOwn(project, "elements")) return "project.elements is missing";
  for (const key of syncedProjectFields) {
    if (!Object.hasOwn(project, key)) continue;
    const fieldProblem = scriptChecks[key]!(project[key], `project.${key}`);
    if (fieldProblem) return fieldProblem;
  }
  const ids = new Set<string>();
  for (const { id: elementId } of project.elements) {
    if (ids.has(elementId)) return "element ids must be unique";
    ids.add(elementId);
  }
  const context = ruleContext(project);
  for (const [index, record] of project.elements.entries()) {
    const ruleProblem = elementRules(record, context, `project.elements[${index}]`);
    if (ruleProblem) return ruleProblem;
  }
  const planningProblem =
    pageLabelsUnique(project.elements) ?? recordRules(project) ?? planningLines(project);
  return planningProblem;
}

/** The editor document a `welcome` carries, built and checked against the editor's schema. */
export function readEditorDoc(json: unknown): Node | null {
  try {
    const doc = screenplaySchema.nodeFromJSON(json);
    doc.check();
    return doc.childCount > 0 ? doc : null;
  } catch {
    return null;
  }
}
