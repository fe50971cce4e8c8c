import { useSyncExternalStore } from "react";
import { FileExistsDialog, fileNameOfPath } from "../../library";
import { ExportDialog, type PdfPreviewControl } from "../../setup";
import type { AppState } from "../../app/appState";
import { exportSummary, type ExportFlow } from "../../app/exportFlow";

/** Props of `ExportDialogs`. */
interface ExportDialogsProps {
  flow: ExportFlow;
  state: AppState;
  /** The page count of the editor's current pagination, or null before it reported one. */
  pages: number | null;
  onClose: () => void;
  /** The Preview button's flow; without it the dialog offers no preview. */
  preview?: PdfPreviewControl;
}

/** The Export dialog while it is the open dialog, and the file-exists question of an export. */
export function ExportDialogs({ flow, state, pages, onClose, preview }: ExportDialogsProps) {
  const exportState = useSyncExternalStore(flow.subscribe, flow.get);
  const conflict = exportState.exportConflict;
  return (
    <>
      {state.openDialog === "export" && !preview?.showing && (
        <ExportDialog
          initial={preview?.choice ?? exportState.exportChoice}
          summary={exportSummary(state, pages ?? 0)}
          exporting={exportState.exporting}
          onExport={(choice, chooseLocation) => void flow.exportFromDialog(choice, chooseLocation)}
          onClose={onClose}
          {...(preview?.onPreview ? { onPreview: preview.onPreview } : {})}
        />
      )}
      {state.openDialog === "export" && preview?.dialog}
      {conflict && (
        <FileExistsDialog
          fileName={fileNameOfPath(conflict.target.path)}
          alternativeName={fileNameOfPath(conflict.target.alternative)}
          onReplace={() => void flow.replaceExisting()}
          onKeepBoth={() => void flow.keepBoth()}
          onChooseLocation={() => void flow.chooseLocation()}
          onCancel={() => flow.cancelConflict()}
        />
      )}
    </>
  );
}
