/**
 * The rules a save holds a screenplay to beyond the shape of its records: an element's scene
 * number, cue extensions, dual dialogue, revision marks, page locks, omitted scene, picture and
 * tags against its text and the rest of the document; unique ids, named characters, notes
 * anchored forwards in the script's text, outline items at elements, stored pictures' kinds and
 * canonical Base64 data; breakdown categories of standard keys or UUIDs with every item under one
 * in force; and the one-line fields of the planning records. documentChecks holds the shapes;
 * these run on records that passed them. The shared
 * table tests/fixtures/shared/format/document_rules.json holds them and the native save rules
 * to the same verdicts. A rule answers null or the problem as a lower-case statement.
 */

import { isBuiltinCategory, tagCategories } from "../model/castList";
import { characterNameKey, cueWithExtensions, isValidExtension } from "../model/cues";
import type {
  BrevaneDocument,
  Breakdown,
  CharacterProfile,
  EmbeddedImage,
  OutlineItem,
  ScreenplayElement,
  TovikNote,
} from "../model/document";
import { parseIsoDate } from "../model/dates";
import { trimWhiteSpace } from "../model/unicodeText";
import { codePointLength } from "../editor/textPositions";

/** What an element's rules read of the rest of the document. */
export interface ElementRuleContext {
  /** The ids of the revision passes. */
  passes: ReadonlySet<number>;
  /** The ids of the stored pictures. */
  images: ReadonlySet<string>;
  /** The ids of the breakdown's items. */
  items: ReadonlySet<string>;
}

const controlCharacter = /[\u0000-\u001f\u007f-\u009f]/;
const maxSceneNumberLength = 16;
const maxPictureInches = 20;
const maxLayers = 8;
const maxLayerNameLength = 40;
const maxGoalPage = 10001;

const isTrimmed = (text: string) => trimWhiteSpace(text) === text;

/** Not empty, no white space at either end, no control character. */
export const isOneLineWord = (text: string): boolean =>
  text !== "" && isTrimmed(text) && !controlCharacter.test(text);

const isSceneNumber = (number: string) => {
  const length = codePointLength(number);
  return (
    length >= 1 &&
    length <= maxSceneNumberLength &&
    isTrimmed(number) &&
    !controlCharacter.test(number)
  );
};

/** Whether `from`..`to` covers characters of a text of `length` code points. */
const covers = (from: number, to: number, length: number) => from < to && to <= length;

/** The element's shown text length: a cue counts with its extensions. */
const shownLength = (element: ScreenplayElement) =>
  codePointLength(
    element.type === "character"
      ? cueWithExtensions(element.text, element.character_extensions)
      : element.text,
  );

const pictureLines: ReadonlySet<string> = new Set(["action", "shot", "general_text", "centered"]);
/** Types an omitted scene cannot keep: they begin or bound scenes and acts. */
const scenesBounds: ReadonlySet<string> = new Set([
  "scene_heading",
  "new_act",
  "end_of_act",
  "script_title",
  "end_of_script",
]);

function revisionMarks(element: ScreenplayElement, context: ElementRuleContext, where: string) {
  const marks = element.revisions ?? [];
  if (marks.length === 0) return null;
  const length = shownLength(element);
  for (const mark of marks) {
    if (!covers(mark.from, mark.to, length))
      return `${where}.revisions must cover characters of the text`;
    if (!context.passes.has(mark.set)) return `${where}.revisions must belong to one of the passes`;
  }
  const sorted = [...marks].sort((a, b) => a.from - b.from);
  for (let i = 1; i < sorted.length; i++)
    if (sorted[i]!.from < sorted[i - 1]!.to) return `${where}.revisions must not overlap`;
  return null;
}

function omittedScene(element: ScreenplayElement, where: string) {
  const scene = element.omitted_scene;
  if (!scene) return null;
  if (element.type !== "scene_heading")
    return `${where}: only a scene heading can hold an omitted scene`;
  if (/[\u0000\n\r]/.test(scene.text)) return `${where}.omitted_scene.text is one line`;
  const kept = new Set<string>();
  for (const line of scene.elements ?? []) {
    if (scenesBounds.has(line.type) || line.omitted_scene)
      return `${where}.omitted_scene keeps only its own lines`;
    kept.add(line.id);
  }
  for (const note of scene.notes ?? [])
    if (!kept.has(note.anchor.from.element_id) || !kept.has(note.anchor.to.element_id))
      return `${where}.omitted_scene's notes are on its own lines`;
  return null;
}

function picture(element: ScreenplayElement, context: ElementRuleContext, where: string) {
  const image = element.image;
  if (!image) return null;
  if (!pictureLines.has(element.type))
    return `${where}: only action, general text, centered and shot lines carry images`;
  if (!context.images.has(image.id)) return `${where} shows an image that is not stored`;
  const fits = (inches: number) => inches > 0 && inches <= maxPictureInches;
  if (!fits(image.width) || !fits(image.height))
    return `${where}.image sizes must be between 0 and 20 inches`;
  return null;
}

function tags(element: ScreenplayElement, context: ElementRuleContext, where: string) {
  const marks = element.tags ?? [];
  if (marks.length > 0) {
    const length = shownLength(element);
    for (const tag of marks) {
      if (!context.items.has(tag.item)) return `${where}.tags name an unknown item`;
      if (!covers(tag.from, tag.to, length))
        return `${where}.tags must cover characters of the text`;
    }
  }
  const listed = element.scene_items ?? [];
  if (listed.length === 0) return null;
  if (element.type !== "scene_heading") return `${where}: only scene headings list scene items`;
  if (new Set(listed).size !== listed.length || listed.some((id) => !context.items.has(id)))
    return `${where}.scene_items name known items, each once`;
  return null;
}

/** Every rule over one element of the script (or of an omitted scene). */
export function elementRules(
  element: ScreenplayElement,
  context: ElementRuleContext,
  where: string,
): string | null {
  if (element.scene_number !== undefined && !isSceneNumber(element.scene_number))
    return `${where}.scene_number must be 1 to 16 characters on one line, without surrounding spaces`;
  const extensions = element.character_extensions ?? [];
  if (
    extensions.length > 0 &&
    (element.type !== "character" || !extensions.every(isValidExtension))
  )
    return `${where}.character_extensions must be cue extensions of a character cue`;
  if (element.dual_dialogue && element.type !== "character")
    return `${where}: only a character cue is dual dialogue`;
  for (const lock of element.page_locks ?? []) {
    if (!isOneLineWord(lock.label))
      return `${where}.page_locks: a page label is one line of text without surrounding spaces`;
    if ((lock.offset ?? 0) > shownLength(element))
      return `${where}.page_locks: a page starts inside its element's text`;
  }
  const kept = element.omitted_scene?.elements ?? [];
  return (
    revisionMarks(element, context, where) ??
    omittedScene(element, where) ??
    picture(element, context, where) ??
    kept.reduce<string | null>(
      (found, line, i) =>
        found ??
        picture(line, context, `${where}.omitted_scene.elements[${i}]`) ??
        tags(line, context, `${where}.omitted_scene.elements[${i}]`),
      null,
    ) ??
    tags(element, context, where)
  );
}

/** Page labels name one page each across the whole script. */
export function pageLabelsUnique(elements: readonly ScreenplayElement[]): string | null {
  const labels = new Set<string>();
  for (const element of elements)
    for (const lock of element.page_locks ?? []) {
      if (labels.has(lock.label)) return "page labels must be unique";
      labels.add(lock.label);
    }
  return null;
}

/**
 * The ids of the document's revision passes, which revision marks must name. Read from settings
 * whose revisions only the shape of an object vouches for.
 */
export function revisionPasses(document: BrevaneDocument): ReadonlySet<number> {
  const sets: unknown = document.project.settings?.revisions?.sets;
  const ids = new Set<number>();
  if (Array.isArray(sets))
    for (const pass of sets as unknown[])
      if (typeof pass === "object" && pass !== null) ids.add((pass as { id: number }).id);
  return ids;
}

/**
 * Revision marks name passes the settings hold: checked when the settings change, since the
 * marks of unchanged elements may name a pass a change took away. The elements may not have
 * been checked yet: what is not a list of marks is left to their own check.
 */
export function marksOfKnownPasses(document: BrevaneDocument): string | null {
  const passes = revisionPasses(document);
  for (const element of document.project.elements as unknown[]) {
    const marks: unknown = (element as { revisions?: unknown } | null)?.revisions;
    if (!Array.isArray(marks)) continue;
    for (const mark of marks as unknown[]) {
      const set = (mark as { set?: unknown } | null)?.set;
      if (typeof set === "number" && !passes.has(set))
        return "revision marks must belong to one of the passes";
    }
  }
  return null;
}

/** What the element rules read, from the document's settings and the script's own records. */
export function ruleContext(project: BrevaneDocument["project"]): ElementRuleContext {
  return {
    passes: revisionPasses({ project } as BrevaneDocument),
    images: new Set((project.images ?? []).map((image) => image.id)),
    items: new Set((project.breakdown?.items ?? []).map((item) => item.id)),
  };
}

/**
 * The one-line fields of the records the editor carries besides the elements (outline titles
 * and layer names, breakdown names and ignored suggestions), outline page goals, and breakdown
 * categories with the items filed under them.
 */
export function planningLines(project: {
  outline?: readonly OutlineItem[];
  outline_layers?: readonly string[];
  breakdown?: Breakdown;
}): string | null {
  for (const [i, item] of (project.outline ?? []).entries()) {
    if (controlCharacter.test(item.title)) return `project.outline[${i}].title must be one line`;
    // NaN fails every comparison, and an infinite end fails the last.
    const goal = item.goal;
    if (goal && !(goal.from >= 1 && goal.to >= goal.from + 0.125 && goal.to <= maxGoalPage))
      return `project.outline[${i}]: page goals run forwards from page 1 by at least an eighth of a page`;
  }
  const layers = project.outline_layers ?? [];
  if (layers.length > maxLayers) return "project.outline_layers holds at most 8 layers";
  for (const name of layers)
    if (!isOneLineWord(name) || codePointLength(name) > maxLayerNameLength)
      return "project.outline_layers: layer names are one line of 1 to 40 characters";
  const breakdown = project.breakdown;
  const categoryIds = new Set<string>();
  for (const category of breakdown?.categories ?? []) {
    if (!isBuiltinCategory(category.id) || categoryIds.has(category.id))
      return "project.breakdown: category ids must be unique standard keys or UUIDs";
    categoryIds.add(category.id);
    if (!isOneLineWord(category.name)) return "project.breakdown: categories need a one-line name";
  }
  // Without categories of its own a breakdown files its items under the built-in ones.
  const inForce = new Set(tagCategories(breakdown).map((category) => category.id));
  for (const item of breakdown?.items ?? []) {
    if (!inForce.has(item.category))
      return "project.breakdown: every item belongs to one of the categories";
    if (!isOneLineWord(item.name)) return "project.breakdown: items need a one-line name";
  }
  for (const word of breakdown?.ignored_suggestions ?? [])
    if (!isOneLineWord(word)) return "project.breakdown: ignored suggestions are one-line words";
  return null;
}

/** The date pages were locked is a calendar date, yyyy-mm-dd. */
export function lockedPagesDate(
  settings: BrevaneDocument["project"]["settings"] | undefined,
): string | null {
  const date: unknown = settings?.pages_locked_on;
  return typeof date === "string" && parseIsoDate(date) === null
    ? "project.settings.pages_locked_on is yyyy-mm-dd"
    : null;
}

const base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
/** Digits of the standard alphabet, then at most two "=" of padding; one pass over a picture. */
const base64Text = /^[A-Za-z0-9+/]*={0,2}$/;

/**
 * Whether `text` is Base64 as an encoder writes it: whole groups of four, "=" only as the padding
 * of the last group, and the bits the last digit carries past the final byte all zero, so that
 * one picture has one text.
 */
export function isCanonicalBase64(text: string): boolean {
  if (text.length === 0 || text.length % 4 !== 0 || !base64Text.test(text)) return false;
  const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
  if (padding === 0) return true;
  const last = base64Alphabet.indexOf(text[text.length - padding - 1]!);
  return (last & (padding === 2 ? 0x0f : 0x03)) === 0;
}

/** The stored pictures' rules besides their ids: a kind, a pixel size and canonical data. */
function storedPicture(image: EmbeddedImage, where: string): string | null {
  if (image.media_type !== "image/png" && image.media_type !== "image/jpeg")
    return `${where} must be image/png or image/jpeg`;
  if (image.pixel_width === 0 || image.pixel_height === 0) return `${where} need a pixel size`;
  if (!isCanonicalBase64(image.data)) return `${where}: image data must be Base64 encoded`;
  return null;
}

/**
 * Every note's anchor runs forwards from one place in an element's shown text to another: both
 * elements in the script (a repeated id counts at its first place), the end not before the start.
 */
function noteAnchors(
  notes: readonly TovikNote[],
  elements: readonly ScreenplayElement[],
): string | null {
  if (notes.length === 0) return null;
  const places = new Map<string, number>();
  elements.forEach((element, index) => {
    if (!places.has(element.id)) places.set(element.id, index);
  });
  for (const { anchor } of notes) {
    const from = places.get(anchor.from.element_id);
    const to = places.get(anchor.to.element_id);
    const holds =
      from !== undefined &&
      to !== undefined &&
      from <= to &&
      (from !== to || anchor.from.offset <= anchor.to.offset) &&
      anchor.from.offset <= shownLength(elements[from]!) &&
      anchor.to.offset <= shownLength(elements[to]!);
    if (!holds) return "project.notes: anchors must point forwards into existing elements' text";
  }
  return null;
}

const uniqueIds = (records: readonly { id: string }[]) =>
  new Set(records.map((record) => record.id)).size === records.length;

/**
 * The rules between the records the editor carries: ids unique within each list, characters
 * with a name of their own, outline items at elements of the script, pictures of a kind and size
 * a file stores.
 */
export function recordRules(project: {
  elements: readonly ScreenplayElement[];
  notes?: readonly TovikNote[];
  characters?: readonly CharacterProfile[];
  outline?: readonly OutlineItem[];
  images?: readonly EmbeddedImage[];
}): string | null {
  if (!uniqueIds(project.notes ?? [])) return "project.notes: note ids must be unique";
  const anchors = noteAnchors(project.notes ?? [], project.elements);
  if (anchors) return anchors;
  const characters = project.characters ?? [];
  if (!uniqueIds(characters)) return "project.characters: character ids must be unique";
  const names = new Set<string>();
  for (const character of characters) {
    const key = characterNameKey(character.name);
    if (key === "") return "project.characters: characters need a name";
    if (names.has(key)) return "project.characters: two characters cannot have the same name";
    names.add(key);
  }
  const outline = project.outline ?? [];
  if (!uniqueIds(outline)) return "project.outline: item ids must be unique";
  // Looked up only for outline items: a host checks every guest's change with these rules.
  const elements = new Set(outline.length > 0 ? project.elements.map((element) => element.id) : []);
  for (const item of outline)
    if (
      !elements.has(item.element_id) ||
      (item.end_element_id !== undefined && !elements.has(item.end_element_id))
    )
      return "project.outline: items start and end at elements of the script";
  const images = project.images ?? [];
  if (!uniqueIds(images)) return "project.images: image ids must be unique";
  for (const image of images) {
    const problem = storedPicture(image, "project.images");
    if (problem) return problem;
  }
  return null;
}

const maxWatermarkLength = 80;
const maxTargetPages = 1000;

/**
 * The page settings a save checks: the watermark one line of at most 80 characters, the target
 * length 1 to 1000 pages, and margins that leave the page a body (each given margin against the
 * others, the missing ones at their defaults).
 */
export function pageSettingsRules(settings: BrevaneDocument["project"]["settings"]): string | null {
  const { watermark, target_pages: target } = settings as {
    watermark?: unknown;
    target_pages?: unknown;
  };
  if (
    typeof watermark === "string" &&
    (codePointLength(watermark) > maxWatermarkLength ||
      !isTrimmed(watermark) ||
      controlCharacter.test(watermark))
  )
    return "project.settings.watermark is one line of at most 80 characters";
  if (typeof target === "number" && (target < 1 || target > maxTargetPages))
    return "project.settings.target_pages must be 1 to 1000";
  const margins = (settings as { margins?: unknown }).margins;
  if (typeof margins === "object" && margins !== null) {
    const given = margins as Record<string, unknown>;
    const inches = (key: string, fallback: number) =>
      typeof given[key] === "number" ? (given[key] as number) : fallback;
    const top = inches("top", 1);
    const bottom = inches("bottom", 1);
    const header = inches("header", 0.5);
    const footer = inches("footer", 0.5);
    const hold =
      top >= 0.5 &&
      top <= 3 &&
      bottom >= 0.5 &&
      bottom <= 3 &&
      header >= 0.25 &&
      header <= top &&
      footer >= 0.25 &&
      footer <= bottom;
    if (!hold) return "project.settings.margins leave no room for the page's body";
  }
  return null;
}

/**
 * The Beat Board a save checks, once its items have their shapes: ids unique across beats,
 * groups and connections, frames with finite places and positive sizes, pictures that are
 * stored, and connections between two different beats on the board.
 */
export function boardRules(board: unknown): string | null {
  if (typeof board !== "object" || board === null) return null;
  type Item = { id: string; x?: number; y?: number; width?: number; height?: number };
  const list = (key: string) => {
    const value = (board as Record<string, unknown>)[key];
    return (Array.isArray(value) ? value : []) as Item[];
  };
  const beats = list("beats") as (Item & { image_id?: string })[];
  const groups = list("groups");
  const connections = list("connections") as (Item & { from: string; to: string })[];
  if (!uniqueIds([...beats, ...groups, ...connections]))
    return "project.beat_board: beat, group and connection ids must be unique";
  const sound = (item: Item) =>
    [item.x, item.y, item.width, item.height].every(Number.isFinite) &&
    item.width! > 0 &&
    item.height! > 0;
  if (![...beats, ...groups].every(sound))
    return "project.beat_board: positions must be finite and sizes positive";
  const stored = list("images") as unknown as EmbeddedImage[];
  if (!uniqueIds(stored)) return "project.beat_board.images: image ids must be unique";
  for (const image of stored) {
    const problem = storedPicture(image, "project.beat_board.images");
    if (problem) return problem;
  }
  const images = new Set(stored.map((image) => image.id));
  if (beats.some((beat) => beat.image_id !== undefined && !images.has(beat.image_id)))
    return "project.beat_board: a beat shows an image that is not stored";
  const beatIds = new Set(beats.map((beat) => beat.id));
  for (const connection of connections)
    if (
      connection.from === connection.to ||
      !beatIds.has(connection.from) ||
      !beatIds.has(connection.to)
    )
      return "project.beat_board: connections join two different beats on the board";
  return null;
}
