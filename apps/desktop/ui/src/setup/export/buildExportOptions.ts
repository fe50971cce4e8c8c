// The conversion of a choice into the request `export_pdf`, `preview_pdf` and `print_prepare`
// receive. Options that only a script PDF knows (title page, cast list, revised pages, tags) are
// sent for the script alone, and the watermark only when the document has a watermark text.

import type { ExportChoice, ExportContentChoice, ExportReport } from "./exportChoice";

/** One index card of the request. */
export interface IndexCardRequest {
  number: string;
  heading: string;
  synopsis: string;
  color?: string;
  characters: string[];
  details: string;
}

/** The PDF request, key for key as the native side reads it. */
interface PdfExportRequest {
  content: ExportContentChoice | "report" | "breakdown";
  titlePage: boolean;
  castList: boolean;
  watermark: boolean;
  indexCards: IndexCardRequest[];
  revisedOnly?: true;
  breakdownTags?: true;
  report?: ExportReport;
  breakdown?: object;
}

/** What an index card reads of one scene of the scene statistics. */
export interface IndexCardScene {
  /** The scene's number, or null when it has none. */
  number: string | null;
  heading: string;
  synopsis: string;
  /** The scene's first words, shown when it has no synopsis. */
  preview: string;
  color?: string | null;
  characters: string[];
  startPage: number | string;
  /** The scene's length in eighths of a page. */
  eighths: number;
}

/** The request for `choice`; `scenes` is read only for index cards. */
export function buildExportOptions(
  choice: ExportChoice,
  scenes: readonly IndexCardScene[],
  hasWatermark: boolean,
): PdfExportRequest {
  const watermark = hasWatermark && choice.watermark;
  if (choice.breakdown) {
    return {
      content: "breakdown",
      titlePage: false,
      castList: false,
      watermark: false,
      indexCards: [],
      breakdown: choice.breakdown,
    };
  }
  if (choice.report) {
    return {
      content: "report",
      titlePage: false,
      castList: false,
      watermark,
      indexCards: [],
      report: choice.report,
    };
  }
  const script = choice.content === "script";
  const request: PdfExportRequest = {
    content: choice.content,
    titlePage: script && choice.titlePage,
    castList: script && choice.castList,
    watermark,
    indexCards: choice.content === "index_cards" ? indexCardRequests(scenes) : [],
  };
  if (script && choice.revisedOnly === true) request.revisedOnly = true;
  if (script && choice.breakdownTags === true) request.breakdownTags = true;
  return request;
}

/** One card per scene, in order. */
export function indexCardRequests(scenes: readonly IndexCardScene[]): IndexCardRequest[] {
  return scenes.map((scene, index) => ({
    number: scene.number ?? String(index + 1),
    heading: scene.heading.trim() || "Untitled scene",
    synopsis: scene.synopsis.trim() || scene.preview,
    ...(scene.color ? { color: scene.color } : {}),
    characters: scene.characters,
    details: `Page ${scene.startPage} · ${eighthsText(scene.eighths)} ${
      scene.eighths <= 8 ? "page" : "pages"
    }`,
  }));
}

// A length in eighths as whole pages and a fraction: 11 → "1 3/8", 8 → "1", 7 → "7/8".
function eighthsText(eighths: number): string {
  const whole = Math.floor(eighths / 8);
  const rest = eighths % 8;
  if (rest === 0) return String(whole);
  return whole === 0 ? `${rest}/8` : `${whole} ${rest}/8`;
}
