// Builds a sample screenplay from its compact definition: elements with their synopses, colours,
// styles, tags, revisions, pictures and notes; the cast, breakdown and pictures; the Beat Board
// and the outline. Local keys (scene, beat, breakdown and picture keys) become UUIDs.

import {
  createEmptyDocument,
  type BrevaneDocument,
  type ScreenplayElement,
  type TovikNote,
} from "../../model/document";
import { omittedText } from "../../model/sceneNumbers";
import type { ElementType } from "../../model/elementTypes";
import type { DocumentSettings, TitlePage } from "../../model/settings";

interface SampleNote {
  text: string;
  word?: string;
  color?: string;
  resolved?: boolean;
}

/** One element of a sample's script. */
export interface SampleLine {
  type: ElementType;
  text: string;
  key?: string;
  synopsis?: string;
  color?: string;
  sceneNumber?: string;
  extensions?: string[];
  dual?: boolean;
  pageBreak?: boolean;
  /** Style, the word it covers, and a value for a colour. */
  styles?: [string, string, string?][];
  /** Breakdown key and the word it covers. */
  tags?: [string, string][];
  sceneItems?: string[];
  /** Revision set id and, optionally, the word it covers. */
  revised?: [number, string?][];
  picture?: { width: number; height: number };
  omitted?: { heading: string; lines: SampleLine[] };
  notes?: SampleNote[];
  added?: number;
  before?: string;
}

export interface SampleDefinition {
  title: string;
  titlePage?: Partial<TitlePage>;
  settings?: Partial<DocumentSettings>;
  lines: SampleLine[];
  characters: {
    name: string;
    description: string;
    color?: string;
    actor?: string;
    notes?: string;
  }[];
  breakdown?: Record<string, { category: string; name: string; notes?: string }>;
  pictures?: Record<
    string,
    { media_type: string; data: string; pixel_width: number; pixel_height: number; name: string }
  >;
  groups: {
    name: string;
    kind: "act" | "storyline";
    color?: string;
    x: number;
    y: number;
    width: number;
    height: number;
  }[];
  beats: {
    key: string;
    title: string;
    x: number;
    y: number;
    body?: string;
    color?: string;
    tags?: string[];
    characters?: string[];
    scenes?: string[];
  }[];
  connections: [string, string, string?][];
  layers: string[];
  outline: {
    level: number;
    title: string;
    summary: string;
    at: string;
    color?: string;
    beat?: string;
  }[];
}

/** What `buildSampleDocument` gives: the document and each built line beside its element id. */
export interface BuiltSample {
  document: BrevaneDocument;
  lines: { id: string; line: SampleLine }[];
}

/** The three act frames of a board, side by side. */
export function threeActGroups(height = 520): SampleDefinition["groups"] {
  return [
    { name: "ACT I", kind: "act", x: 0, y: 0, width: 760, height },
    { name: "ACT II", kind: "act", x: 800, y: 0, width: 1520, height },
    { name: "ACT III", kind: "act", x: 2360, y: 0, width: 760, height },
  ];
}

const codePoints = (text: string) => [...text].length;

/** The code-point range of the first occurrence of `word` in `text`; the whole text without one. */
function wordRange(text: string, word?: string): { from: number; to: number } {
  if (word === undefined) return { from: 0, to: codePoints(text) };
  const at = text.indexOf(word);
  if (at < 0) throw new Error(`"${word}" is not in "${text}"`);
  const from = codePoints(text.slice(0, at));
  return { from, to: from + codePoints(word) };
}

/** Builds the document a definition describes. */
export function buildSampleDocument(definition: SampleDefinition): BuiltSample {
  const document = createEmptyDocument(definition.title);
  const project = document.project;
  project.title_page = {
    ...project.title_page,
    title: definition.title,
    authors: ["The Brevane Team"],
    date: "Sample script",
    ...definition.titlePage,
  };
  project.settings = { ...project.settings, ...definition.settings };

  const breakdownIds = new Map(
    Object.keys(definition.breakdown ?? {}).map((key) => [key, crypto.randomUUID()]),
  );
  const pictureIds = new Map(
    Object.keys(definition.pictures ?? {}).map((key) => [key, crypto.randomUUID()]),
  );
  const breakdownId = (key: string) => {
    const id = breakdownIds.get(key);
    if (!id) throw new Error(`no breakdown item ${key}`);
    return id;
  };
  const sceneIds = new Map<string, string>();
  const built: BuiltSample["lines"] = [];

  const buildLine = (line: SampleLine, notes: TovikNote[]): ScreenplayElement => {
    const element: ScreenplayElement = {
      id: crypto.randomUUID(),
      type: line.type,
      text: line.text,
    };
    if (line.key) sceneIds.set(line.key, element.id);
    if (line.synopsis) element.synopsis = line.synopsis;
    if (line.color) element.scene_color = line.color;
    if (line.sceneNumber) element.scene_number = line.sceneNumber;
    if (line.extensions && line.extensions.length > 0)
      element.character_extensions = line.extensions;
    if (line.dual) element.dual_dialogue = true;
    if (line.pageBreak) element.starts_new_page = true;
    if (line.styles)
      element.styles = line.styles.map(([style, word, value]) => ({
        style,
        ...wordRange(line.text, word),
        ...(value !== undefined ? { value } : {}),
      })) as ScreenplayElement["styles"];
    if (line.tags)
      element.tags = line.tags.map(([key, word]) => ({
        item: breakdownId(key),
        ...wordRange(line.text, word),
      }));
    if (line.sceneItems) element.scene_items = line.sceneItems.map(breakdownId);
    if (line.revised)
      element.revisions = line.revised.map(([set, word]) => ({
        set,
        ...wordRange(line.text, word),
      }));
    if (line.picture) {
      const first = pictureIds.values().next().value;
      if (!first) throw new Error("the sample has no picture");
      element.image = { id: first, ...line.picture };
    }
    if (line.omitted) {
      element.text = omittedText;
      const cutNotes: TovikNote[] = [];
      const cut = line.omitted.lines.map((inner) => buildLine(inner, cutNotes));
      element.omitted_scene = { text: line.omitted.heading, elements: cut, notes: cutNotes };
    }
    for (const note of line.notes ?? []) {
      const { from, to } = wordRange(element.text, note.word);
      notes.push({
        id: crypto.randomUUID(),
        anchor: {
          from: { element_id: element.id, offset: from },
          to: { element_id: element.id, offset: to },
        },
        text: note.text,
        color: note.color ?? "yellow",
        ...(note.resolved ? { resolved: true } : {}),
      } as TovikNote);
    }
    built.push({ id: element.id, line });
    return element;
  };

  const notes: TovikNote[] = [];
  project.elements = definition.lines.map((line) => buildLine(line, notes));
  if (notes.length > 0) project.notes = notes;
  const sceneId = (key: string) => {
    const id = sceneIds.get(key);
    if (!id) throw new Error(`sample scene ${key} is missing`);
    return id;
  };

  project.characters = definition.characters.map((profile) => ({
    id: crypto.randomUUID(),
    ...profile,
  }));
  if (definition.breakdown)
    project.breakdown = {
      items: Object.entries(definition.breakdown).map(([key, item]) => ({
        id: breakdownId(key),
        ...item,
      })),
    };
  if (definition.pictures)
    project.images = Object.entries(definition.pictures).map(([key, picture]) => ({
      id: pictureIds.get(key)!,
      ...picture,
    }));

  const beatIds = new Map(definition.beats.map((beat) => [beat.key, crypto.randomUUID()]));
  project.beat_board = {
    beats: definition.beats.map(({ key, scenes, ...beat }) => ({
      id: beatIds.get(key)!,
      ...beat,
      width: 220,
      height: 112,
      ...(scenes ? { scene_ids: scenes.map(sceneId) } : {}),
    })),
    groups: definition.groups.map((group) => ({ id: crypto.randomUUID(), ...group })),
    connections: definition.connections.map(([from, to, label]) => ({
      id: crypto.randomUUID(),
      from: beatIds.get(from)!,
      to: beatIds.get(to)!,
      ...(label ? { label } : {}),
    })),
  } as BrevaneDocument["project"]["beat_board"];
  project.outline_layers = definition.layers;

  const position = new Map(project.elements.map((element, index) => [element.id, index]));
  project.outline = definition.outline
    .map(({ at, beat, ...item }, order) => ({
      item: {
        id: crypto.randomUUID(),
        ...item,
        element_id: sceneId(at),
        ...(beat ? { beat_id: beatIds.get(beat)! } : {}),
      },
      order,
    }))
    .sort(
      (a, b) =>
        position.get(a.item.element_id)! - position.get(b.item.element_id)! ||
        a.item.level - b.item.level ||
        a.order - b.order,
    )
    .map(({ item }) => item);
  return { document, lines: built };
}

const uuidForm = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/i;

/**
 * A copy of `value` in which every UUID held by a member named "id" is replaced by a new one,
 * and every text equal to such an old UUID (references included) by the same new one.
 */
export function freshIds<T>(value: T): T {
  const renewed = new Map<string, string>();
  const collect = (node: unknown) => {
    if (Array.isArray(node)) return node.forEach(collect);
    if (node === null || typeof node !== "object") return;
    for (const [key, member] of Object.entries(node)) {
      if (key === "id" && typeof member === "string" && uuidForm.test(member)) {
        const lower = member.toLowerCase();
        if (!renewed.has(lower)) renewed.set(lower, crypto.randomUUID());
      }
      collect(member);
    }
  };
  const copy = (node: unknown): unknown => {
    if (typeof node === "string")
      return uuidForm.test(node) ? (renewed.get(node.toLowerCase()) ?? node) : node;
    if (Array.isArray(node)) return node.map(copy);
    if (node === null || typeof node !== "object") return node;
    return Object.fromEntries(Object.entries(node).map(([key, member]) => [key, copy(member)]));
  };
  collect(value);
  return copy(value) as T;
}
