// The records that travel as arguments and replies of the bridge's commands, key for key as the
// native side reads and writes them. Request keys are camelCase as the page sends them; the
// dictionary and thesaurus requests keep the snake_case keys of their package lists. Times are
// milliseconds since 1970; paths are the native side's file-system paths as text.

import type { BreakdownRequest } from "../model/breakdownRequest";
import type { BrevaneDocument } from "../model/document";

// --- PDF export requests -----------------------------------------------------------------

/** What one PDF holds. */
export type ExportContent =
  "script" | "title_page" | "index_cards" | "beat_board" | "cast_list" | "report" | "breakdown";

/** What one PDF is to contain; a flag left out is false. */
export interface ExportRequest {
  content: ExportContent;
  titlePage?: boolean;
  castList?: boolean;
  watermark?: boolean;
  revisedOnly?: boolean;
  breakdownTags?: boolean;
  indexCards?: IndexCardRequest[];
  report?: ReportRequest | null;
  breakdown?: BreakdownRequest | null;
}

/** One index card. */
export interface IndexCardRequest {
  number?: string;
  heading: string;
  synopsis?: string;
  /** "#rrggbb", or null for an uncoloured card. */
  color?: string | null;
  characters?: string[];
  details?: string;
}

/** A report: a titled table. */
export interface ReportRequest {
  title: string;
  subtitle?: string;
  columns: ReportColumnRequest[];
  sections: ReportSectionRequest[];
  footer?: string[];
}

export interface ReportColumnRequest {
  label: string;
  /** The column's share of the table's width, relative to the other columns. */
  width: number;
  alignRight?: boolean;
}

export interface ReportSectionRequest {
  heading?: string;
  /** Each row holds its cells in column order. */
  rows: string[][];
}

/** One PDF of an issued revision, written into the issue's folder under `name`. */
export interface IssueFile {
  name: string;
  document: BrevaneDocument;
  options: ExportRequest;
}

// --- export and import replies -----------------------------------------------------------

/**
 * What an FDX import kept aside, changed, how it read the title page, and whether the file named
 * no page size (US Letter is then used).
 */
export interface FdxImportReport {
  kept: string[];
  changed: string[];
  title_page_as_written: boolean;
  page_size_assumed: boolean;
}

/** The reply of `import_fdx`: the new, unsaved document and the file's name without extension. */
export interface FdxImportResult {
  document: BrevaneDocument;
  report: FdxImportReport;
  name: string;
}

/** The reply of `export_fdx`: what the document holds that FDX cannot carry. */
export interface FdxExportResult {
  left_out: string[];
}

/** One licence text installed with the program. */
export interface ThirdPartyLicence {
  name: string;
  text: string;
}

// --- printing ----------------------------------------------------------------------------

// The print records belong to the print dialog, which the frame's command table types with them.
export type {
  DuplexMode,
  PrintJobInfo,
  PrinterInfo,
  PrintSettings,
} from "../setup/print/printRecords";

// --- the library -------------------------------------------------------------------------

export type {
  ExportTarget,
  LibraryEntry,
  LibrarySnapshot,
  NewProject,
  ProjectNameCheck,
  ProjectRef,
  ProjectScreenplayEntry,
  ScreenplaySummary,
  StorageKind,
  StorageLocations,
} from "../library/libraryRecords";

// --- recovery ----------------------------------------------------------------------------

/** One recovery copy or earlier version; `key` is opaque and only passed back. */
export interface RecoveryEntry {
  key: string;
  kind: "unsaved" | "saved";
  screenplayId: string;
  title: string;
  time: number;
  path: string | null;
  name: string | null;
  /** An unsaved copy's caret and scroll when it was written, when it holds them. */
  view?: RecoveryView;
  /** Why an unsaved copy cannot be opened; absent for one that opens. */
  damaged?: string;
  /** Set by the frame's listing: the copy's file was saved after the copy was written. */
  savedSince?: boolean;
}

/** Where the writer was in the script: the caret's anchor and head, and the view's scroll. */
export interface RecoveryView {
  anchor: number;
  head: number;
  scrollTop: number;
}

// --- dictionaries and updates ------------------------------------------------------------

export type { DictionaryRequest, ThesaurusRequest } from "../services/dictionaryCommands";

/** A release newer than the running program. */
export interface UpdateInfo {
  version: string;
  currentVersion: string;
  notes: string | null;
  /** Year-month-day, or null. */
  date: string | null;
  downloaded: boolean;
  /** True for a copy the system's package manager installed: it is updated there. */
  systemPackage?: boolean;
}
