// Paths as the home screen shows them. Both separators, "\" and "/", are accepted: library
// entries may have been written on either kind of system. Paths are compared by the one rule of
// model/paths.ts (`isSamePath`).

import type { BrevaneDocument } from "../model/document";
import type { ScreenplaySummary } from "./libraryRecords";

/** The last non-empty segment of `path`; the whole text when it has none. */
export function fileNameOfPath(path: string): string {
  const segments = path.split(/[\\/]/).filter((segment) => segment !== "");
  return segments.at(-1) ?? path;
}

/** Names of the Documents folder in the languages its folder is commonly called by. */
const documentsFolders = new Set([
  "documents",
  "dokumenter",
  "documenten",
  "dokumente",
  "documentos",
  "documenti",
]);

/**
 * A folder as a short breadcrumb: from the Documents folder down when the path passes through
 * one, else its last three segments, joined with " › ".
 */
export function friendlyFolderPath(path: string): string {
  const segments = path.split(/[\\/]/).filter((segment) => segment !== "");
  const documents = segments.findIndex((segment) => documentsFolders.has(segment.toLowerCase()));
  const shown = documents >= 0 ? segments.slice(documents) : segments.slice(-3);
  return shown.join(" › ");
}

/** How many elements a summary of the open document keeps. */
const summaryElements = 60;

/**
 * The open document summarised like a library entry, so one thumbnail draws both. It does not
 * paginate: the first elements stand in for page one, which the thumbnail clips at its height.
 */
export function documentSummary(document: BrevaneDocument): ScreenplaySummary {
  const { metadata, title_page, settings, elements } = document.project;
  return {
    title: metadata.title || (title_page.title ?? ""),
    titlePage: title_page,
    pageSize: settings.page_size ?? "letter",
    firstPage: elements.slice(0, summaryElements),
    pageCount: 0,
    sceneCount: 0,
    wordCount: 0,
    empty: elements.every((element) => element.text.trim() === ""),
  };
}
