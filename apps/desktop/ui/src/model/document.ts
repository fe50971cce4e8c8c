/**
 * The screenplay document as the user interface holds it: the JSON the native side reads and
 * writes, key for key. Optional keys are left out at their defaults, as the native writer does,
 * and records that keep undeclared keys say so with an index signature, so an undeclared key
 * survives an edit.
 *
 * Offsets in text ranges (`from`, `to`, `offset`) count Unicode code points of the element's
 * display text (for a cue its name followed by its extensions in parentheses; for any other
 * element its `text`), never UTF-16 units. A range runs from `from` up to but not including `to`.
 */

import type { ElementType } from "./elementTypes";
import type { DocumentSettings, TitlePage } from "./settings";

/** Keys a record does not declare, with their values as they came. */
export type ExtraKeys = { readonly [key: string]: unknown };

/** The value of the document's `format` key. */
const documentFormatName = "Brevane";

/** The name shown for a screenplay that has neither a path nor a title. */
export const untitledScreenplayName = "Untitled Screenplay";

/** The kinds of styled run. */
export type TextStyleKind =
  "bold" | "italic" | "underline" | "strikethrough" | "color" | "highlight";

/** A styled run; `value` is the "#rrggbb" colour of a color or highlight run. */
export interface TextStyle {
  style: TextStyleKind;
  from: number;
  to: number;
  value?: string;
}

/** A run revised in the revision pass whose id is `set`. */
export interface RevisionMark {
  set: number;
  from: number;
  to: number;
}

/** A breakdown tag on a run; `item` is a breakdown item's id. */
export interface TagMark {
  item: string;
  from: number;
  to: number;
}

/** A locked page that begins inside the element, at `offset` (0 when absent). */
export interface PageLock {
  label: string;
  offset?: number;
}

/** The picture an element shows: a stored image's id and its size in inches. */
interface ElementImage {
  id: string;
  width: number;
  height: number;
}

/** A place in the script: an element and a code point of its display text. */
interface NotePoint {
  element_id: string;
  offset: number;
}

/** The stretch of script a note is on. */
export interface NoteAnchor {
  from: NotePoint;
  to: NotePoint;
}

/** A script note and the stretch of script it is attached to. */
export interface TovikNote {
  id: string;
  text: string;
  color?: string;
  resolved?: boolean;
  anchor: NoteAnchor;
  [key: string]: unknown;
}

/** What an omitted scene held: its heading's text and styles, its elements and their notes. */
export interface OmittedScene {
  text: string;
  styles?: TextStyle[];
  elements?: ScreenplayElement[];
  notes?: TovikNote[];
}

/** One element (paragraph) of the script. */
export interface ScreenplayElement {
  id: string;
  type: ElementType;
  /** For a cue the speaker's name without its extensions. */
  text: string;
  scene_number?: string;
  synopsis?: string;
  scene_color?: string;
  character_extensions?: string[];
  styles?: TextStyle[];
  /** Set on the cue of the second speech of a dual-dialogue pair. */
  dual_dialogue?: boolean;
  revisions?: RevisionMark[];
  page_locks?: PageLock[];
  omitted_scene?: OmittedScene;
  starts_new_page?: boolean;
  image?: ElementImage;
  tags?: TagMark[];
  scene_items?: string[];
  [key: string]: unknown;
}

/** Title, author, contact and notes of the screenplay. */
export interface ProjectMetadata {
  title: string;
  author: string;
  contact: string;
  notes: string;
  [key: string]: unknown;
}

/** A picture stored in the document, its file's bytes in Base64. */
export interface EmbeddedImage {
  id: string;
  media_type: string;
  data: string;
  pixel_width: number;
  pixel_height: number;
  name?: string;
  [key: string]: unknown;
}

/** A cast profile: what the writer knows about a character beyond the cues. */
export interface CharacterProfile {
  id: string;
  name: string;
  description?: string;
  actor?: string;
  color?: string;
  notes?: string;
  omit_from_cast_list?: boolean;
  [key: string]: unknown;
}

/** A planned page span: page n begins at position n. */
export interface PageGoal {
  from: number;
  to: number;
}

/** An outline item: a stretch of script on one of the outline's layers (1 to 8). */
export interface OutlineItem {
  id: string;
  level: number;
  title: string;
  summary?: string;
  color?: string;
  element_id: string;
  end_element_id?: string;
  goal?: PageGoal;
  beat_id?: string;
  [key: string]: unknown;
}

/** Shapes a breakdown category marks its tags with. */
export type TagMarkShape = "highlight" | "circle" | "asterisk" | "box" | "underline";

/** A breakdown category. */
export interface TagCategory {
  /** A built-in key or a UUID. */
  id: string;
  name: string;
  color: string;
  mark?: TagMarkShape;
  [key: string]: unknown;
}

/** A breakdown item: a named thing that tags and scene item lists point to. */
export interface TagItem {
  id: string;
  /** The id of a category in use. */
  category: string;
  name: string;
  notes?: string;
  [key: string]: unknown;
}

/** The breakdown: its own categories (none means the built-in ones), items and ignored words. */
export interface Breakdown {
  categories?: TagCategory[];
  items?: TagItem[];
  ignored_suggestions?: string[];
  [key: string]: unknown;
}

/** A card of the Beat Board, placed by its rectangle. */
export interface Beat {
  id: string;
  title: string;
  body?: string;
  color?: string;
  tags?: string[];
  characters?: string[];
  scene_ids?: string[];
  image_id?: string;
  x: number;
  y: number;
  width: number;
  height: number;
  [key: string]: unknown;
}

/** A named frame of the Beat Board. */
export interface BeatGroup {
  id: string;
  name: string;
  kind: string;
  color?: string;
  x: number;
  y: number;
  width: number;
  height: number;
  [key: string]: unknown;
}

/** An arrow of the Beat Board from one beat to another. */
export interface BeatConnection {
  id: string;
  from: string;
  to: string;
  label?: string;
  [key: string]: unknown;
}

/** The Beat Board: beats, groups, connections and the pictures beats show. */
export interface BeatBoard {
  beats?: Beat[];
  groups?: BeatGroup[];
  connections?: BeatConnection[];
  images?: EmbeddedImage[];
  [key: string]: unknown;
}

/**
 * What an issue stores of the script: the whole element order, and only the elements, title page
 * and settings that changed since the issue before.
 */
export interface IssueSnapshot {
  order: string[];
  elements?: ScreenplayElement[];
  title_page?: TitlePage;
  settings?: DocumentSettings;
}

/** An issued revision with the snapshot it was issued from. */
export interface Issue {
  id: string;
  pass?: number;
  issued_at: string;
  issued_by?: string;
  notes?: string;
  files?: string[];
  snapshot: IssueSnapshot;
  [key: string]: unknown;
}

/** The project block: everything the screenplay is. */
export interface Project {
  id: string;
  metadata: ProjectMetadata;
  title_page: TitlePage;
  settings: DocumentSettings;
  elements: ScreenplayElement[];
  beat_board?: BeatBoard;
  notes?: TovikNote[];
  characters?: CharacterProfile[];
  issues?: Issue[];
  images?: EmbeddedImage[];
  breakdown?: Breakdown;
  outline?: OutlineItem[];
  outline_layers?: string[];
  [key: string]: unknown;
}

/** The document envelope. */
export interface BrevaneDocument {
  format: typeof documentFormatName;
  format_version: 1;
  project: Project;
  [key: string]: unknown;
}

/** A new element with a random version-4 id. */
export function newElement(type: ElementType, text = ""): ScreenplayElement {
  return { id: crypto.randomUUID(), type, text };
}

/**
 * A new document: Letter, English, an empty title page credited "Written by", and one empty
 * scene heading. Every other setting takes its default by being absent.
 */
export function createEmptyDocument(title = untitledScreenplayName): BrevaneDocument {
  return {
    format: documentFormatName,
    format_version: 1,
    project: {
      id: crypto.randomUUID(),
      metadata: { title, author: "", contact: "", notes: "" },
      title_page: {
        title: "",
        underline_title: true,
        credit: "Written by",
        authors: [],
        source: "",
        contact: "",
        date: "",
      },
      settings: { page_size: "letter", language: "en" },
      elements: [newElement("scene_heading")],
    },
  };
}
