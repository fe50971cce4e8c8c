/**
 * The report tables of the Reports dialog: their records, the text forms every kind uses (counts,
 * lengths, page lists, the filter), the report base computed once per change of the script, and
 * the conversion of a table into the report request a PDF export sends.
 */

import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { ElementFormats } from "../../model/elementFormats";
import type { SceneEntry } from "../../model/sceneNumbers";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";
import { paginateScript, type PaginationOptions } from "../../pagination";
import { eighthsText } from "../../pagination/sceneHeading";
import { sceneStatistics, type SceneStats } from "../../pagination/sceneStatistics";

/** The four kinds of report, in tab order. */
export type ReportKind = "scenes" | "locations" | "characters" | "script";

export const reportKinds: readonly { kind: ReportKind; tab: string; title: string }[] = [
  { kind: "scenes", tab: "Scenes", title: "Scene Report" },
  { kind: "locations", tab: "Locations", title: "Location Report" },
  { kind: "characters", tab: "Characters", title: "Character Report" },
  { kind: "script", tab: "Script", title: "Script Report" },
];

/** What a kind shows when its table has no rows. */
export const reportEmptyMessages: Readonly<Record<ReportKind, string>> = {
  scenes: "No scenes match. Scenes appear here as soon as the script has a scene heading.",
  locations:
    "No locations match. Locations come from scene headings, such as INT. HOUSE - KITCHEN - DAY.",
  characters: "No characters match. Characters appear here as soon as you write a character cue.",
  script: "Nothing matches. Choose the elements to list, or another character.",
};

export function reportTitle(kind: ReportKind): string {
  return reportKinds.find((entry) => entry.kind === kind)!.title;
}

/** A column; `width` is a relative weight. */
interface ReportColumn {
  label: string;
  width: number;
  alignRight?: boolean;
}

/** One row: a text per column and the element it stands for. */
export interface ReportRow {
  cells: string[];
  target?: string;
}

interface ReportSection {
  /** Empty for none. */
  heading: string;
  rows: ReportRow[];
}

/** A report as the dialog shows it and the PDF prints it. */
export interface ReportTable {
  title: string;
  subtitle: string;
  columns: ReportColumn[];
  sections: ReportSection[];
  footer: string[];
}

/** The report record of a PDF export request, key for key as the native side reads it. */
export interface ReportRequest {
  title: string;
  subtitle: string;
  columns: { label: string; width: number; alignRight: boolean }[];
  sections: { heading: string; rows: string[][] }[];
  footer: string[];
}

/** What every kind is computed from. */
export interface ReportBase {
  elements: readonly ScreenplayElement[];
  profiles: readonly CharacterProfile[];
  /** The scene statistics, one per scene heading. */
  cards: SceneStats[];
  /** Per element, the page its start is on. */
  pages: number[];
  /** Per element, the index of its scene among the scene headings; −1 before the first. */
  sceneOf: number[];
}

/** The report base of a script laid out with its own page size, formats and options. */
export function reportBase(
  elements: readonly ScreenplayElement[],
  profiles: readonly CharacterProfile[],
  scenes: readonly Pick<SceneEntry, "number" | "numberStored">[],
  pageSize: string,
  formats?: ElementFormats,
  options: PaginationOptions = {},
): ReportBase {
  const cards = sceneStatistics(elements, scenes, pageSize, formats, options);
  const starts = paginateScript(elements, pageSize, options, formats).elementStarts;
  const pages: number[] = [];
  const sceneOf: number[] = [];
  let scene = -1;
  elements.forEach((element, i) => {
    const start = starts[i];
    // An element the paginator placed nowhere (its start reads page 0, row 0 after the first
    // element) takes the page of the element before it.
    const placed = start !== undefined && (i === 0 || start.page > 0 || start.row > 0);
    pages.push(placed ? start.page + 1 : i > 0 ? pages[i - 1]! : 1);
    if (element.type === "scene_heading") scene += 1;
    sceneOf.push(scene);
  });
  return { elements, profiles, cards, pages, sceneOf };
}

/** "1 scene", "12 scenes", "1,204 elements". */
export function countText(n: number, singular: string, plural = `${singular}s`): string {
  return `${n.toLocaleString("en-US")} ${n === 1 ? singular : plural}`;
}

/** A length in eighths with its unit: "3/8 page", "1 page", "1 1/8 pages". */
export function lengthText(eighths: number): string {
  return `${eighthsText(eighths)} ${eighths <= 8 ? "page" : "pages"}`;
}

/** The distinct pages in ascending order, runs written first–last: "1–3, 5, 8–9". */
export function pageListText(pages: readonly number[]): string {
  const sorted = [...new Set(pages)].sort((a, b) => a - b);
  const parts: string[] = [];
  for (let i = 0; i < sorted.length;) {
    let j = i;
    while (j + 1 < sorted.length && sorted[j + 1] === sorted[j]! + 1) j += 1;
    parts.push(j > i ? `${sorted[i]}–${sorted[j]}` : String(sorted[i]));
    i = j + 1;
  }
  return parts.join(", ");
}

const queryWords = new RegExp(`[${whiteSpaceClass}]+`, "u");

/** True when every word of the query, lower-cased, occurs in the lower-cased text. */
export function matchesQuery(text: string, query: string): boolean {
  const words = query
    .toLowerCase()
    .split(queryWords)
    .filter((word) => word !== "");
  if (words.length === 0) return true;
  const haystack = text.toLowerCase();
  return words.every((word) => haystack.includes(word));
}

/** True when any section has a row. */
export function tableHasRows(table: ReportTable): boolean {
  return table.sections.some((section) => section.rows.length > 0);
}

/** The report request of `table`; the subtitle starts with the script's title. */
export function buildReportRequest(table: ReportTable, scriptTitle: string): ReportRequest {
  return {
    title: table.title,
    subtitle: [trimWhiteSpace(scriptTitle), table.subtitle]
      .filter((part) => part !== "")
      .join(" · "),
    columns: table.columns.map((column) => ({
      label: column.label,
      width: column.width,
      alignRight: column.alignRight === true,
    })),
    sections: table.sections.map((section) => ({
      heading: section.heading,
      rows: section.rows.map((row) => row.cells),
    })),
    footer: table.footer,
  };
}
