// The frame's Reports dialog: shown while the open dialog is "report:<kind>" (the ribbon's Reports
// buttons set it), computed from the
// open document, exporting through the export flow with the stored PDF preferences, and showing
// a row's element in the script.

import { useMemo, useSyncExternalStore } from "react";
import { paginationOptions } from "../../model/pageBands";
import { collectScenes } from "../../model/sceneNumbers";
import { trimWhiteSpace } from "../../model/unicodeText";
import { lazyFeature } from "../../kit/lazyFeature";
import { buildReportRequest, reportKinds, type ReportKind } from "../reports/reports";
import { loadExportPrefs, type ExportFlow } from "../../app/exportFlow";
import { shownName, type AppState, type AppStore } from "../../app/appState";
import type { WorkspaceState } from "../../app/workspaceState";
import type { DialogName } from "../../app/dialogNames";

// The reports are a chunk of their own, fetched once the Home screen is painted.
const ReportsDialog = lazyFeature(() =>
  import("../reports/ReportsDialog").then((dialog) => dialog.ReportsDialog),
);

function openKind(openDialog: DialogName | null): ReportKind | null {
  const kind = openDialog?.startsWith("report:") ? openDialog.slice("report:".length) : null;
  return reportKinds.find((entry) => entry.kind === kind)?.kind ?? null;
}

interface ReportsHostProps {
  store: AppStore;
  state: AppState;
  exportFlow: ExportFlow;
  revealElement: (id: string) => void;
  updateWorkspace: (change: (current: WorkspaceState) => WorkspaceState) => void;
}

export function ReportsHost(props: ReportsHostProps) {
  const { store, state, exportFlow } = props;
  const kind = openKind(state.openDialog);
  const exporting = useSyncExternalStore(exportFlow.subscribe, () => exportFlow.get().exporting);
  const { elements, settings } = state.document.project;
  const scenes = useMemo(
    () => collectScenes(elements, settings.auto_scene_numbers === true),
    [elements, settings.auto_scene_numbers],
  );
  const options = useMemo(() => paginationOptions(settings), [settings]);
  if (!kind) return null;
  const project = state.document.project;
  const scriptTitle = trimWhiteSpace(project.metadata.title ?? "") || shownName(state);
  return (
    <ReportsDialog
      key={kind}
      elements={elements}
      profiles={project.characters ?? []}
      scenes={scenes}
      pageSize={settings.page_size}
      formats={settings.element_formats}
      paginationOptions={options}
      initialKind={kind}
      exporting={exporting}
      onExport={(table, choosePath) => {
        const choice = {
          ...loadExportPrefs(),
          format: "pdf" as const,
          report: buildReportRequest(table, scriptTitle),
        };
        void (choosePath
          ? exportFlow.exportWithDialog(choice)
          : exportFlow.exportToExportsFolder(choice));
      }}
      onOpen={(id) => {
        store.set({ openDialog: null });
        props.updateWorkspace((current) =>
          current.view === "script" ? current : { ...current, view: "script" },
        );
        props.revealElement(id);
      }}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}
