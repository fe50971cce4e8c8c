/**
 * The document's elements and their companions as an editor document.
 *
 * Each element becomes one `screenplay_element` node whose attributes carry its fields and whose
 * text carries its styles, revision marks and breakdown tags as marks; notes become
 * `tovik_note` marks over the text they are anchored to. Keys the editor does not understand ride
 * in the node's `extensions` attribute, untouched, so that they come back on the way out.
 *
 * Text nodes are built with their marks in one pass instead of adding marks through a
 * transaction afterwards: a feature-length script has thousands of elements.
 */

import { Mark, type Node, type Schema } from "prosemirror-model";
import type {
  CharacterProfile,
  ExtraKeys,
  OutlineItem,
  ScreenplayElement,
  TextStyle,
  TextStyleKind,
  TovikNote,
} from "../../model/document";
import { scriptContentOf, type PartialScriptContent } from "../../model/scriptContent";
import { isHexColor, mapTextOffsets } from "../../model/characterStyles";
import { screenplaySchema } from "../schema";
import {
  codePointLength,
  editorTextOf,
  normalizedElementText,
  utf16Offset,
} from "../textPositions";

/** The element keys the editor understands; every other key is kept as it came. */
export const knownElementKeys: ReadonlySet<string> = new Set([
  "id",
  "type",
  "text",
  "scene_number",
  "synopsis",
  "scene_color",
  "character_extensions",
  "styles",
  "dual_dialogue",
  "revisions",
  "page_locks",
  "omitted_scene",
  "starts_new_page",
  "image",
  "tags",
  "scene_items",
]);

/** The mark of each style kind. */
export const styleMarkNames: Readonly<Record<TextStyleKind, string>> = {
  bold: "bold",
  italic: "italic",
  underline: "underline",
  strikethrough: "strikethrough",
  color: "text_color",
  highlight: "highlight",
};

/**
 * Every key of `element` the editor does not understand, with its value, or null when there is
 * none. Built with `Object.fromEntries`, which defines keys instead of assigning them, so even a
 * key named "__proto__" is kept as data. Most elements have none: their keys are only looked at.
 */
export function unknownElementKeys(element: object): ExtraKeys | null {
  let unknown = false;
  for (const key of Object.keys(element)) {
    if (!knownElementKeys.has(key)) {
      unknown = true;
      break;
    }
  }
  if (!unknown) return null;
  return Object.fromEntries(Object.entries(element).filter(([key]) => !knownElementKeys.has(key)));
}

/** The mark of a stored style, or null for an unknown kind or a colour that is not "#rrggbb". */
function styleToMark(style: TextStyle, schema: Schema = screenplaySchema): Mark | null {
  const name = Object.hasOwn(styleMarkNames, style.style) ? styleMarkNames[style.style] : undefined;
  const type = name === undefined ? undefined : schema.marks[name];
  if (!type) return null;
  if (style.style === "color" || style.style === "highlight") {
    return isHexColor(style.value) ? type.create({ color: style.value }) : null;
  }
  return type.create();
}

const noteMarkKeys: ReadonlySet<string> = new Set(["id", "text", "color", "resolved", "anchor"]);

/** The `tovik_note` mark of a stored note; `extra` holds its other keys but the anchor. */
function noteToMark(note: TovikNote, schema: Schema = screenplaySchema): Mark {
  const extra = Object.entries(note).filter(([key]) => !noteMarkKeys.has(key));
  return schema.marks.tovik_note!.create({
    id: note.id,
    text: typeof note.text === "string" ? note.text : "",
    color: note.color ?? null,
    resolved: note.resolved === true,
    extra: extra.length > 0 ? Object.fromEntries(extra) : null,
  });
}

/** A mark over UTF-16 offsets of one element's text. */
interface MarkRange {
  from: number;
  to: number;
  mark: Mark;
}

function copyList<T>(value: unknown): T[] {
  return Array.isArray(value) ? [...(value as T[])] : [];
}

function nonEmptyList(value: unknown): value is unknown[] {
  return Array.isArray(value) && value.length > 0;
}

function objectOrNull(value: unknown): Record<string, unknown> | null {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : null;
}

/** The node attributes of an element. */
function elementAttrs(element: ScreenplayElement): Record<string, unknown> {
  const heading = element.type === "scene_heading";
  const omitted = objectOrNull(element.omitted_scene);
  const image = objectOrNull(element.image);
  const stringOrNull = (value: unknown) => (typeof value === "string" ? value : null);
  return {
    id: element.id,
    elementType: element.type,
    sceneNumber: stringOrNull(element.scene_number),
    synopsis: stringOrNull(element.synopsis),
    sceneColor: stringOrNull(element.scene_color),
    dualDialogue: element.type === "character" && element.dual_dialogue === true,
    pageLocks: nonEmptyList(element.page_locks)
      ? element.page_locks.map((lock) => ({ ...lock }))
      : null,
    omittedScene: heading && omitted ? structuredClone(omitted) : null,
    pageBreak: element.starts_new_page === true,
    image: image ? { ...image } : null,
    sceneItems: heading && nonEmptyList(element.scene_items) ? [...element.scene_items] : null,
    extensions: unknownElementKeys(element),
  };
}

/**
 * The marks of an element's stored styles, revision marks and tags over its editor text `text`.
 * Stored offsets count code points of the normalised text; a table carries them onto `text`.
 */
function elementMarkRanges(element: ScreenplayElement, text: string, schema: Schema): MarkRange[] {
  const { styles, revisions, tags } = element;
  if (!nonEmptyList(styles) && !nonEmptyList(revisions) && !nonEmptyList(tags)) return [];
  const stored = normalizedElementText(element.type, text);
  // Only a cue's line differs from its stored form; elsewhere the table is the identity.
  const table = stored === text ? null : mapTextOffsets(stored, text);
  const last = table ? table.length - 1 : codePointLength(stored);
  const ascii = !/[\ud800-\udfff]/.test(text);
  const units = (points: number) => (ascii ? points : utf16Offset(text, points));

  const ranges: MarkRange[] = [];
  const add = (from: unknown, to: unknown, mark: Mark | null | undefined) => {
    if (!mark || !Number.isInteger(from) || !Number.isInteger(to)) return;
    const first = Math.max(0, from as number);
    const end = Math.min(to as number, last);
    const start = table ? table[first] : first <= last ? first : undefined;
    const stop = table ? table[end] : end;
    if (start === undefined || stop === undefined || stop <= start) return;
    ranges.push({ from: units(start), to: units(stop), mark });
  };
  for (const style of Array.isArray(styles) ? styles : []) {
    add(style?.from, style?.to, style ? styleToMark(style, schema) : null);
  }
  for (const revision of Array.isArray(revisions) ? revisions : []) {
    add(revision?.from, revision?.to, schema.marks.revision?.create({ set: revision?.set }));
  }
  for (const tag of Array.isArray(tags) ? tags : []) {
    if (typeof tag?.item !== "string") continue;
    add(tag.from, tag.to, schema.marks.tag?.create({ item: tag.item }));
  }
  return ranges;
}

/**
 * Adds each note's mark to the ranges of the elements it covers. An anchor point resolves when
 * its element exists and its offset lies within that element's text (in code points); a note
 * whose points do not both resolve, or whose end is not after its start, is left out.
 */
function addNoteRanges(
  notes: readonly TovikNote[],
  elements: readonly ScreenplayElement[],
  texts: readonly string[],
  ranges: MarkRange[][],
  schema: Schema,
): void {
  const byId = new Map<string, number>();
  elements.forEach((element, index) => {
    if (typeof element.id === "string") byId.set(element.id, index);
  });
  const resolve = (point: unknown): [number, number] | null => {
    const p = objectOrNull(point);
    const index = typeof p?.element_id === "string" ? byId.get(p.element_id) : undefined;
    if (index === undefined || !Number.isInteger(p?.offset) || (p!.offset as number) < 0) {
      return null;
    }
    const text = texts[index]!;
    if ((p!.offset as number) > codePointLength(text)) return null;
    return [index, utf16Offset(text, p!.offset as number)];
  };
  for (const note of notes) {
    const anchor = objectOrNull(note?.anchor);
    const from = resolve(anchor?.from);
    const to = resolve(anchor?.to);
    if (!from || !to || to[0] < from[0] || (to[0] === from[0] && to[1] <= from[1])) continue;
    const mark = noteToMark(note, schema);
    for (let index = from[0]; index <= to[0]; index += 1) {
      const start = index === from[0] ? from[1] : 0;
      const end = index === to[0] ? to[1] : texts[index]!.length;
      if (end > start) ranges[index]!.push({ from: start, to: end, mark });
    }
  }
}

/** The text nodes of `text` with the marks of `ranges`, later ranges added over earlier ones. */
function markedText(schema: Schema, text: string, ranges: readonly MarkRange[]): Node[] {
  if (text === "") return [];
  if (ranges.length === 0) return [schema.text(text)];
  const cuts = new Set<number>([0, text.length]);
  for (const range of ranges) cuts.add(range.from).add(range.to);
  const points = [...cuts].sort((a, b) => a - b);
  const nodes: Node[] = [];
  for (let i = 0; i + 1 < points.length; i += 1) {
    const from = points[i]!;
    const to = points[i + 1]!;
    let marks = Mark.none;
    for (const range of ranges) {
      if (range.from <= from && range.to >= to) marks = range.mark.addToSet(marks);
    }
    nodes.push(schema.text(text.slice(from, to), marks));
  }
  // The element node joins neighbouring text nodes that end up with equal marks.
  return nodes;
}

/**
 * The editor document of a script: one element node per element (one empty action when the list
 * is empty) and the companions as attributes of the top node, copied so that editing never
 * changes the caller's values.
 */
export function scriptToEditorDoc(
  script: PartialScriptContent,
  schema: Schema = screenplaySchema,
): Node {
  const elementType = schema.nodes.screenplay_element;
  if (!elementType) throw new Error("Screenplay schema is missing its element node");
  const content = scriptContentOf(script);
  const { elements, notes, characters, images, breakdown, outline } = content;
  const list: readonly ScreenplayElement[] =
    elements.length > 0 ? elements : [{ id: crypto.randomUUID(), type: "action", text: "" }];
  const texts = list.map((element) => editorTextOf(element));
  const ranges = list.map((element, i) => elementMarkRanges(element, texts[i]!, schema));
  if (notes.length > 0) addNoteRanges(notes, list, texts, ranges, schema);

  const nodes = list.map((element, i) =>
    elementType.create(elementAttrs(element), markedText(schema, texts[i]!, ranges[i]!)),
  );
  return schema.topNodeType.create(
    {
      characters: copyList<CharacterProfile>(characters).map((profile) => ({ ...profile })),
      images: copyList(images),
      breakdown: objectOrNull(breakdown) ? structuredClone(breakdown) : {},
      outline: copyList<OutlineItem>(outline).map((item) => ({ ...item })),
      outlineLayers: copyList(content.outline_layers),
    },
    nodes,
  );
}

/** The editor document of `elements` alone, without notes or planning records. */
export function elementsToEditorDoc(
  elements: readonly ScreenplayElement[],
  schema: Schema = screenplaySchema,
): Node {
  return scriptToEditorDoc({ elements }, schema);
}
