/**
 * The document settings and the title page as the user interface holds them: the JSON form of the
 * project's `settings` and `title_page`, exactly as the native side writes them.
 *
 * Every key but `page_size` may be absent, and an absent key means its default. The setters of the
 * model (`withPageBand`, `compactRevisions`, ...) remove a key whose value equals its default, so
 * that a stored document holds only what the writer changed. Keys the model does not declare are
 * kept as they came (the index signatures), so a document written by a newer version survives an
 * edit here.
 */

import type { TextStyle } from "./document";
import type { Alignment, ElementFormats } from "./elementFormats";

/** The two paper sizes. */
export type PageSize = "letter" | "a4";

/** Colour orders of revision passes. */
export type RevisionPreset = "wga" | "final_draft" | "custom";

/** Which passes the editor and the page view show. */
export type RevisionsShown = "active" | "all" | "collated" | "pass" | "none";

/** Pages that carry the revised-page header. */
export type RevisionHeaderPages = "revised" | "all" | "off";

/** Forms of the revised-page header text. */
export type RevisionDateStyle = "short" | "long" | "custom";

/** Header slot that takes the revised-page header text. */
export type RevisionHeaderSide = "right" | "left";

/** A pass style: an entry of a colour order, or the style a pass gets from one. */
export interface RevisionColor {
  name: string;
  color: string;
  page_color: string;
  [key: string]: unknown;
}

/** One revision pass. */
export interface RevisionSet {
  id: number;
  name: string;
  color: string;
  page_color?: string;
  mark?: string;
  started?: string;
  issued?: string;
  [key: string]: unknown;
}

/** The revised-page header record. */
export interface RevisionHeader {
  pages?: RevisionHeaderPages;
  style?: RevisionDateStyle;
  custom?: string;
  position?: RevisionHeaderSide;
  [key: string]: unknown;
}

/** The revisions block of the settings. */
export interface Revisions {
  mode?: boolean;
  current?: number | null;
  sets?: RevisionSet[];
  preset?: RevisionPreset;
  custom_order?: RevisionColor[];
  shown?: RevisionsShown;
  shown_pass?: number | null;
  text_color?: boolean;
  marks?: boolean;
  page_color?: boolean;
  print_page_color?: boolean;
  header?: RevisionHeader;
  [key: string]: unknown;
}

/** A header or footer band. */
export interface PageBand {
  left?: string;
  center?: string;
  right?: string;
  first_page?: boolean;
  [key: string]: unknown;
}

/** Where the page number is printed. */
export type PageNumberPosition = "top_right" | "top_center" | "bottom_center" | "bottom_right";

/** How the page number is printed. */
export type PageNumberStyle = "period" | "plain" | "dashes" | "word";

/** The page-number format record. */
export interface PageNumberFormat {
  position?: PageNumberPosition;
  style?: PageNumberStyle;
  [key: string]: unknown;
}

/** Vertical margins in inches; there is no left or right margin (indents set the edges). */
export interface PageMargins {
  top: number;
  bottom: number;
  header: number;
  footer: number;
}

/** The continuation rules of the paginator. */
export interface Continuations {
  returning_speaker: boolean;
  split_speeches: boolean;
  split_scenes: boolean;
}

/** Where scene numbers are printed, in inches from the left edge of the page. */
export interface SceneNumberDisplay {
  left: boolean;
  right: boolean;
  left_position: number;
  right_position: number;
}

/** Orders of the cast list. */
export type CastListOrder = "appearance" | "speeches" | "alphabetical";

/** The project's `settings`; absent keys take their defaults. */
export interface DocumentSettings {
  page_size: PageSize;
  language?: string;
  header?: PageBand;
  footer?: PageBand;
  watermark?: string;
  revisions?: Revisions;
  pages_locked_on?: string;
  target_pages?: number;
  scene_number_display?: Partial<SceneNumberDisplay>;
  page_numbers?: boolean;
  skip_first_page_number?: boolean;
  page_number_format?: PageNumberFormat;
  margins?: Partial<PageMargins>;
  auto_scene_numbers?: boolean;
  notes_in_pdf?: boolean;
  continuations?: Partial<Continuations>;
  whole_sentences?: boolean;
  cast_list_order?: CastListOrder;
  element_formats?: ElementFormats;
  [key: string]: unknown;
}

/** Alignment of a title-page line kept as written. */
export type TitleAlignment = Alignment;

/** A title-page line kept as written; indents in inches from the left edge of the page. */
export interface TitleLine {
  text: string;
  styles?: TextStyle[];
  alignment?: TitleAlignment;
  left_indent?: number | null;
  right_indent?: number | null;
  space_before?: number;
}

/** The project's `title_page`. */
export interface TitlePage {
  title?: string;
  episode?: string;
  underline_title?: boolean;
  credit?: string;
  authors?: string[];
  source?: string;
  contact?: string;
  date?: string;
  as_written?: TitleLine[];
  [key: string]: unknown;
}
