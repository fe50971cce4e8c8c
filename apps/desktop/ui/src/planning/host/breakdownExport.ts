// The breakdown sheets export: one sheet per scene of the open screenplay, sent as a PDF export
// into the exports folder with the stored export preferences.

import { paginationOptions } from "../../model/pageBands";
import { collectScenes } from "../../model/sceneNumbers";
import { trimWhiteSpace } from "../../model/unicodeText";
import { collectSceneBreakdowns } from "../tagger/breakdownScenes";
import type { BreakdownRequest } from "../../model/breakdownRequest";
import { buildBreakdownSheets } from "../tagger/breakdownSheets";
import { reportBase } from "../reports/reports";
import type { ExportChoice } from "../../setup/export/exportChoice";
import { shownName, type AppState } from "../../app/appState";
import { loadExportPrefs, type ExportFlow } from "../../app/exportFlow";

export const noScenesText =
  "Breakdown sheets are made per scene; the script has no scene headings yet.";

/** Today as a short numeric date of the user's locale, four-digit year, two-digit month and day. */
function sheetDate(now: Date = new Date()): string {
  return new Intl.DateTimeFormat(undefined, {
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
  }).format(now);
}

/** The title on the sheets: the script's, else the name shown for it, else "Untitled". */
export function sheetTitle(
  state: Pick<AppState, "document" | "documentPath" | "documentName">,
): string {
  const title = trimWhiteSpace(state.document.project.metadata.title ?? "");
  if (title !== "") return title;
  return state.documentPath || state.documentName ? shownName(state) : "Untitled";
}

/** The request for the open screenplay, or null when it has no scene heading. */
export function breakdownRequestOf(
  state: Pick<AppState, "document" | "documentPath" | "documentName">,
  date: string,
): BreakdownRequest | null {
  const { project } = state.document;
  const { elements, settings } = project;
  if (!elements.some((element) => element.type === "scene_heading")) return null;
  const base = reportBase(
    elements,
    project.characters ?? [],
    collectScenes(elements, settings.auto_scene_numbers === true),
    settings.page_size,
    settings.element_formats,
    paginationOptions(settings),
  );
  const breakdown = project.breakdown ?? {};
  return buildBreakdownSheets(
    collectSceneBreakdowns(base, breakdown),
    breakdown,
    sheetTitle(state),
    date,
  );
}

/** Exports the breakdown sheets, or says why there are none. */
export function exportBreakdownSheets(
  state: AppState,
  exportFlow: ExportFlow,
  status: (message: string) => void,
): void {
  const request = breakdownRequestOf(state, sheetDate());
  if (!request) return status(noScenesText);
  const choice: ExportChoice = { ...loadExportPrefs(), format: "pdf", breakdown: request };
  void exportFlow.exportToExportsFolder(choice);
}
