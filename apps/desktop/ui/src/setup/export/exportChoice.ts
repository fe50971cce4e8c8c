// What the export and print dialogs choose and what they are told about the open screenplay:
// the formats and PDF contents with their labels, icons and details, and the fitting of a stored
// choice to a screenplay that may lack some contents.

import type { RibbonIconName } from "../../icons/ribbonIcons";

type ExportFormat = "pdf" | "fdx" | "fountain" | "txt";
export type ExportContentChoice =
  "script" | "title_page" | "cast_list" | "index_cards" | "beat_board";

/** A report request as the frame builds it; only its title is read here. */
export interface ExportReport {
  title: string;
}

/** The dialogs' choice; also the stored export preferences. */
export interface ExportChoice {
  format: ExportFormat;
  content: ExportContentChoice;
  titlePage: boolean;
  castList: boolean;
  watermark: boolean;
  revisedOnly?: true;
  breakdownTags?: true;
  /** Set only by the frame: an FDX for scheduling applications. */
  scheduling?: true;
  /** Set only by the frame: breakdown sheets instead of the chosen content. */
  breakdown?: object;
  /** Set only by the frame: a report instead of the chosen content. */
  report?: ExportReport;
}

/** What the frame tells the dialogs about the open screenplay. */
export interface ExportSummary {
  pages: number;
  hasTitlePage: boolean;
  cards: number;
  beats: number;
  cast: number;
  revised: boolean;
  tagged: boolean;
  /** The document's watermark text, or "". */
  watermark: string;
  baseName: string;
  /** The exports folder as shown to the writer, or null while unknown. */
  exportsFolder: string | null;
}

export const defaultExportChoice: Readonly<ExportChoice> = {
  format: "pdf",
  content: "script",
  titlePage: true,
  castList: false,
  watermark: true,
};

export const exportFormats: readonly ExportFormat[] = ["pdf", "fdx", "fountain", "txt"];

export const exportFormatLabels: Record<ExportFormat, string> = {
  pdf: "PDF",
  fdx: "Final Draft",
  fountain: "Fountain",
  txt: "Plain Text",
};

/** The type names of the native save dialog's filter. */
export const exportFormatDescriptions: Record<ExportFormat, string> = {
  pdf: "PDF document",
  fdx: "Final Draft script",
  fountain: "Fountain screenplay",
  txt: "Plain text",
};

export const exportFormatIcons: Record<ExportFormat, RibbonIconName> = {
  pdf: "pdf",
  fdx: "script",
  fountain: "general",
  txt: "page",
};

export const exportFormatDetails: Record<ExportFormat, string> = {
  pdf: "To print, read or send",
  fdx: "Final Draft and most screenwriting apps",
  fountain: "Plain-text screenplay markup",
  txt: "Laid out as on the page",
};

export const exportContents: readonly ExportContentChoice[] = [
  "script",
  "title_page",
  "cast_list",
  "index_cards",
  "beat_board",
];

export const exportContentLabels: Record<ExportContentChoice, string> = {
  script: "Script",
  title_page: "Title Page",
  cast_list: "Cast List",
  index_cards: "Index Cards",
  beat_board: "Beat Board",
};

export const exportContentIcons: Record<ExportContentChoice, RibbonIconName> = {
  script: "script",
  title_page: "titlePage",
  cast_list: "castList",
  index_cards: "indexCards",
  beat_board: "beatBoard",
};

/** The number with the locale's digit grouping and the singular word only for exactly 1. */
export function countPhrase(count: number, singular: string, plural: string): string {
  return `${count.toLocaleString()} ${count === 1 ? singular : plural}`;
}

/** Whether a content can be exported for the screenplay, and the line shown under it. */
interface ContentState {
  available: boolean;
  detail: string;
}

export function contentState(content: ExportContentChoice, summary: ExportSummary): ContentState {
  switch (content) {
    case "script":
      return { available: true, detail: countPhrase(summary.pages, "page", "pages") };
    case "title_page":
      return summary.hasTitlePage
        ? { available: true, detail: "The cover page on its own" }
        : { available: false, detail: "No title page yet" };
    case "cast_list":
      return summary.cast > 0
        ? { available: true, detail: countPhrase(summary.cast, "character", "characters") }
        : { available: false, detail: "No characters yet" };
    case "index_cards":
      return summary.cards > 0
        ? {
            available: true,
            detail: `${countPhrase(summary.cards, "card", "cards")}, six to a page`,
          }
        : { available: false, detail: "No scenes yet" };
    case "beat_board":
      return summary.beats > 0
        ? { available: true, detail: `${countPhrase(summary.beats, "beat", "beats")}, landscape` }
        : { available: false, detail: "The board is empty" };
  }
}

/** The choice a dialog opens with: an unavailable content falls back to the script. */
export function fitExportChoice(choice: ExportChoice, summary: ExportSummary): ExportChoice {
  const fitted = { ...choice };
  if (!contentState(fitted.content, summary).available) fitted.content = "script";
  if (!summary.tagged) delete fitted.breakdownTags;
  return fitted;
}

/** The notes of a format that always exports the whole screenplay. */
export interface WholeScriptNote {
  lead: string;
  included: string;
  goodToKnow: string;
}

export const wholeScriptNotes: Record<Exclude<ExportFormat, "pdf">, WholeScriptNote> = {
  fdx: {
    lead: "The whole screenplay, to open in Final Draft and most other screenwriting apps.",
    included:
      "Script, title page, scene numbers, scene colours and summaries, Elements Settings, revisions, TovikNotes, breakdown tags and Beat Board beats.",
    goodToKnow:
      "A script that came from Final Draft goes back with everything Brevane kept from it, such as headers and locked pages.",
  },
  fountain: {
    lead: "The whole screenplay as Fountain, the plain-text screenplay format read by Highland, WriterDuet, Fade In, Slugline and many more.",
    included:
      "Script, title page, scene numbers, bold, italic and underline, dual dialogue, lyrics, page breaks, TovikNotes, outline items as sections, and scene summaries as synopses.",
    goodToKnow:
      "Fountain has no shots, colours, revisions, tags or pictures: shots are written as action and the rest is left out.",
  },
  txt: {
    lead: "The whole screenplay as plain text, laid out with spaces as on the page, to read or paste anywhere.",
    included:
      "Title page, script with its indents, capitals and scene numbers, and CONT'D on returning speakers.",
    goodToKnow:
      "Plain text has no page breaks, styles, notes or pictures, and dual dialogue is written one speech after the other.",
  },
};
