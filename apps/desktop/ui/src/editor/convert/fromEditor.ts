/**
 * The editor document back as the document's elements and companions.
 *
 * Each element node gives one element: its kept keys first, then its declared keys in a fixed
 * order, with keys at their defaults left out. Marks become stored ranges again, counted in code
 * points of the element's stored text; notes are gathered from their marks across the script.
 *
 * The host asks for the elements after every change, so an element is converted once per node:
 * nodes are immutable and an unchanged element keeps its node from one document to the next.
 */

import type { Mark, Node } from "prosemirror-model";
import { changedChildren } from "../changedChildren";
import { splitCharacterExtensions } from "../../model/cues";
import type {
  Breakdown,
  CharacterProfile,
  EmbeddedImage,
  OutlineItem,
  RevisionMark,
  ScreenplayElement,
  TagMark,
  TextStyle,
  TextStyleKind,
  TovikNote,
} from "../../model/document";
import { mapTextOffsets, stylesPerCharacter } from "../../model/characterStyles";
import { isElementType } from "../../model/elementTypes";
import type { ScriptContent } from "../../model/scriptContent";
import { codePointLength, normalizedElementText } from "../textPositions";
import { styleMarkNames } from "./toEditor";

const styleKindOfMark: ReadonlyMap<string, TextStyleKind> = new Map(
  Object.entries(styleMarkNames).map(([kind, mark]) => [mark, kind as TextStyleKind]),
);

/** One text run of an element: its marks and its start and end in code points of the text. */
interface Run {
  marks: readonly Mark[];
  from: number;
  to: number;
}

/** The runs of an element node, offsets in code points of its text. */
function runsOf(node: Node): Run[] {
  const runs: Run[] = [];
  let at = 0;
  node.forEach((child) => {
    const length = codePointLength(child.text ?? "");
    runs.push({ marks: child.marks, from: at, to: at + length });
    at += length;
  });
  return runs;
}

/**
 * The runs of an element node with offsets moved onto its stored text (only a cue's line
 * differs from it), and the stored text's length in code points.
 */
function storedRunsOf(node: Node): { runs: Run[]; length: number } {
  const text = node.textContent;
  const stored = normalizedElementText(node.attrs.elementType, text);
  const runs = runsOf(node);
  if (stored === text) return { runs, length: codePointLength(text) };
  const table = mapTextOffsets(text, stored);
  return {
    runs: runs.map((run) => ({ marks: run.marks, from: table[run.from]!, to: table[run.to]! })),
    length: codePointLength(stored),
  };
}

/** The stored styles of an element node, normalised: one run per stretch of equal values. */
export function stylesOfNode(node: Node): TextStyle[] {
  const { runs, length } = storedRunsOf(node);
  const styles: TextStyle[] = [];
  for (const run of runs) {
    for (const mark of run.marks) {
      const kind = styleKindOfMark.get(mark.type.name);
      if (kind === undefined) continue;
      const style: TextStyle = { style: kind, from: run.from, to: run.to };
      if (typeof mark.attrs.color === "string") style.value = mark.attrs.color;
      styles.push(style);
    }
  }
  return styles.length > 0 ? stylesPerCharacter(styles, length) : [];
}

/** The stored revision marks of an element node: touching runs of one pass joined. */
export function revisionsOfNode(node: Node): RevisionMark[] {
  const revisions: RevisionMark[] = [];
  for (const run of storedRunsOf(node).runs) {
    const mark = run.marks.find((m) => m.type.name === "revision");
    if (!mark) continue;
    const set = Number(mark.attrs.set);
    if (!Number.isInteger(set) || run.to <= run.from) continue;
    const last = revisions[revisions.length - 1];
    if (last && last.set === set && last.to === run.from) last.to = run.to;
    else revisions.push({ set, from: run.from, to: run.to });
  }
  return revisions;
}

/** The stored breakdown tags of an element node, in the order their ranges were opened. */
export function tagsOfNode(node: Node): TagMark[] {
  const tags: TagMark[] = [];
  const latest = new Map<unknown, TagMark>();
  for (const run of storedRunsOf(node).runs) {
    for (const mark of run.marks) {
      if (mark.type.name !== "tag") continue;
      const item = mark.attrs.item;
      const open = latest.get(item);
      if (open && open.to === run.from) {
        open.to = run.to;
      } else if (run.to > run.from) {
        const tag: TagMark = { item: item as string, from: run.from, to: run.to };
        tags.push(tag);
        latest.set(item, tag);
      }
    }
  }
  return tags;
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The element of one node (see `editorDocToElements`). */
function elementOfNode(node: Node): ScreenplayElement {
  const attrs = node.attrs;
  const type = isElementType(attrs.elementType) ? attrs.elementType : "action";
  // Spread, not assignment: a kept key named "__proto__" must stay a key.
  const element: Record<string, unknown> = isObject(attrs.extensions)
    ? { ...attrs.extensions }
    : {};
  element.id = typeof attrs.id === "string" ? attrs.id : crypto.randomUUID();
  element.type = type;
  const text = node.textContent;
  if (type === "character") {
    const { name, extensions } = splitCharacterExtensions(text);
    element.text = name;
    if (extensions.length > 0) element.character_extensions = extensions;
  } else {
    element.text = text;
  }
  if (typeof attrs.sceneNumber === "string") element.scene_number = attrs.sceneNumber;
  if (typeof attrs.synopsis === "string") element.synopsis = attrs.synopsis;
  if (typeof attrs.sceneColor === "string") element.scene_color = attrs.sceneColor;
  const styles = stylesOfNode(node);
  if (styles.length > 0) element.styles = styles;
  const revisions = revisionsOfNode(node);
  if (revisions.length > 0) element.revisions = revisions;
  if (type === "character" && attrs.dualDialogue === true) element.dual_dialogue = true;
  if (Array.isArray(attrs.pageLocks) && attrs.pageLocks.length > 0) {
    element.page_locks = attrs.pageLocks.map((lock: object) => ({ ...lock }));
  }
  if (type === "scene_heading" && isObject(attrs.omittedScene)) {
    element.omitted_scene = structuredClone(attrs.omittedScene);
  }
  if (attrs.pageBreak === true) element.starts_new_page = true;
  if (isObject(attrs.image)) element.image = { ...attrs.image };
  const tags = tagsOfNode(node);
  if (tags.length > 0) element.tags = tags;
  if (type === "scene_heading" && Array.isArray(attrs.sceneItems) && attrs.sceneItems.length > 0) {
    element.scene_items = [...attrs.sceneItems];
  }
  return element as ScreenplayElement;
}

const converted = new WeakMap<Node, ScreenplayElement>();

function convertedElement(node: Node): ScreenplayElement {
  let element = converted.get(node);
  if (!element) {
    element = elementOfNode(node);
    converted.set(node, element);
  }
  return element;
}

/** The document converted last: the next one is converted from it. */
let lastConverted: { doc: Node; elements: readonly ScreenplayElement[] } | null = null;

/**
 * The elements of an editor document, one per node in order. The results are shared between
 * calls for unchanged nodes: callers must not change them (the host merges them into copies).
 * After an edit only the replaced nodes are looked up; the rest come from the last document.
 */
export function editorDocToElements(doc: Node): ScreenplayElement[] {
  const last = lastConverted;
  let elements: ScreenplayElement[];
  if (last) {
    const { from, endOld, endNew } = changedChildren(last.doc, doc);
    // Filled in place at its final length: growing a copy by pushes allocated it several times.
    elements = new Array<ScreenplayElement>(doc.childCount);
    for (let index = 0; index < from; index += 1) elements[index] = last.elements[index]!;
    for (let index = from; index < endNew; index += 1) {
      elements[index] = convertedElement(doc.child(index));
    }
    for (let index = endOld; index < last.elements.length; index += 1) {
      elements[endNew + index - endOld] = last.elements[index]!;
    }
  } else {
    elements = [];
    doc.forEach((node) => elements.push(convertedElement(node)));
  }
  lastConverted = { doc, elements: elements.slice() };
  return elements;
}

/** One run of a note mark inside an element, offsets in code points of the element's text. */
interface NoteRun {
  mark: Mark;
  from: number;
  to: number;
}

const noteRunsCache = new WeakMap<Node, NoteRun[]>();

/** The note runs of an element node, in text order; kept per node. */
function noteRunsOf(node: Node): NoteRun[] {
  let found = noteRunsCache.get(node);
  if (found) return found;
  found = [];
  let hasNotes = false;
  node.forEach((child) => {
    hasNotes ||= child.marks.some((mark) => mark.type.name === "tovik_note");
  });
  if (hasNotes) {
    for (const run of runsOf(node)) {
      for (const mark of run.marks) {
        if (mark.type.name === "tovik_note") found.push({ mark, from: run.from, to: run.to });
      }
    }
  }
  noteRunsCache.set(node, found);
  return found;
}

/**
 * The notes of an editor document, in the order their marks are first met. A note's anchor runs
 * from the start of its first run to the end of its last, in code points of the text each
 * element shows; a note whose marks were all deleted is gone.
 */
export function notesOfDoc(doc: Node): TovikNote[] {
  const last = lastNotes;
  if (last && !last.any) {
    // A script without notes stays without while no replaced element brings one.
    const { from, endNew } = changedChildren(last.doc, doc);
    let any = false;
    for (let index = from; index < endNew && !any; index += 1) {
      any = noteRunsOf(doc.child(index)).length > 0;
    }
    if (!any) {
      lastNotes = { doc, any: false };
      return [];
    }
  }
  const notes = readNotes(doc);
  lastNotes = { doc, any: notes.length > 0 };
  return notes;
}

/** The document whose notes were read last, and whether it had any. */
let lastNotes: { doc: Node; any: boolean } | null = null;

function readNotes(doc: Node): TovikNote[] {
  const open = new Map<unknown, { mark: Mark; from: [string, number]; to: [string, number] }>();
  doc.forEach((node) => {
    const runs = noteRunsOf(node);
    if (runs.length === 0) return;
    const id = typeof node.attrs.id === "string" ? node.attrs.id : "";
    for (const { mark, from, to } of runs) {
      const note = open.get(mark.attrs.id);
      if (note) note.to = [id, to];
      else open.set(mark.attrs.id, { mark, from: [id, from], to: [id, to] });
    }
  });
  return [...open.values()].map(({ mark, from, to }) => {
    const { id, text, color, resolved, extra } = mark.attrs;
    const note: Record<string, unknown> = isObject(extra) ? { ...extra } : {};
    note.id = id;
    note.anchor = {
      from: { element_id: from[0], offset: from[1] },
      to: { element_id: to[0], offset: to[1] },
    };
    note.text = typeof text === "string" ? text : "";
    if (typeof color === "string") note.color = color;
    if (resolved === true) note.resolved = true;
    return note as unknown as TovikNote;
  });
}

/** The cast profiles held by the editor document. */
export function charactersOf(doc: Node): CharacterProfile[] {
  return Array.isArray(doc.attrs.characters) ? doc.attrs.characters : [];
}

/** The stored pictures some element still shows. */
export function imagesInUse(doc: Node): EmbeddedImage[] {
  const images: unknown = doc.attrs.images;
  if (!Array.isArray(images) || images.length === 0) return [];
  const shown = new Set<unknown>();
  doc.forEach((node) => {
    if (isObject(node.attrs.image)) shown.add(node.attrs.image.id);
  });
  return images.filter((image) => isObject(image) && shown.has(image.id));
}

/** The breakdown held by the editor document. */
export function breakdownOf(doc: Node): Breakdown {
  return isObject(doc.attrs.breakdown) ? doc.attrs.breakdown : {};
}

/** The outline items held by the editor document. */
export function outlineItemsOf(doc: Node): OutlineItem[] {
  return Array.isArray(doc.attrs.outline) ? doc.attrs.outline : [];
}

/** The outline layer names held by the editor document. */
export function outlineLayersOf(doc: Node): string[] {
  const layers: unknown = doc.attrs.outlineLayers;
  return Array.isArray(layers) ? layers.filter((name) => typeof name === "string") : [];
}

/** Everything the editor document holds, as the script content it was loaded from. */
export function editorDocToScript(doc: Node): ScriptContent {
  return {
    elements: editorDocToElements(doc),
    notes: notesOfDoc(doc),
    characters: charactersOf(doc),
    images: imagesInUse(doc),
    breakdown: breakdownOf(doc),
    outline: outlineItemsOf(doc),
    outline_layers: outlineLayersOf(doc),
  };
}
