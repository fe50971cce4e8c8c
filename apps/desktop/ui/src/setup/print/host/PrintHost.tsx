// The Print dialog and the page setup dialogs in the frame. The print choice lives here between
// openings of the dialog, so the watermark a writer edits from Print comes back to the same
// choice; every other opening starts from the stored export preferences.

import { useCallback, useState, type Dispatch, type SetStateAction } from "react";
import { hostBridge, shownName, type AppState, type AppStore } from "../../../app/appState";
import {
  exportSummary,
  loadExportPrefs,
  saveExportPrefs,
  type ExportFlow,
} from "../../../app/exportFlow";
import { hostAvailable } from "../../../app/host";
import { readStoredJson, storageKeys, writeStoredJson } from "../../../app/storage";
import type { ExportChoice } from "../../export/exportChoice";
import {
  PageSetupDialogs,
  pageSetupDialogs,
  type PageSetupDialog,
} from "../../pageSetup/PageSetupDialogs";
import { PrintDialog } from "../PrintDialog";
import { createPrintService } from "../printService";

/** The print choice and service the frame keeps, and how it opens Print. */
export interface PrintHost {
  openPrint: () => void;
  choice: ExportChoice;
  setChoice: Dispatch<SetStateAction<ExportChoice>>;
  service: ReturnType<typeof createPrintService>;
}

/** The frame's print state; Print refuses to open for a guest of a private session. */
export function usePrintHost(store: AppStore, refuseForPrivateGuest: () => boolean): PrintHost {
  const [service] = useState(() => createPrintService(hostBridge.invoke));
  const [choice, setChoice] = useState<ExportChoice>(loadExportPrefs);
  const openPrint = useCallback(() => {
    if (refuseForPrivateGuest()) return;
    setChoice(loadExportPrefs());
    store.set({ openDialog: "print" });
  }, [refuseForPrivateGuest, store]);
  return { openPrint, choice, setChoice, service };
}

/** Props of `PrintDialogs`. */
interface PrintDialogsProps {
  print: PrintHost;
  store: AppStore;
  state: AppState;
  exportFlow: ExportFlow;
  /** The page count of the editor's current pagination, or null before it reported one. */
  pages: number | null;
}

/** Print while it is the open dialog, and the page setup dialogs (Watermark also from Print). */
export function PrintDialogs({ print, store, state, exportFlow, pages }: PrintDialogsProps) {
  const { choice, setChoice, service } = print;
  const { openDialog } = state;
  const fromPrint = openDialog === "printWatermark";
  const close = () => store.set({ openDialog: null });
  return (
    <>
      {openDialog === "print" && (
        <PrintDialog
          initial={choice}
          title={shownName(state)}
          summary={exportSummary(state, pages ?? 0)}
          desktop={hostAvailable()}
          prepare={(next) => service.prepare(store.get().document, exportFlow.pdfOptionsFor(next))}
          service={service}
          readPrefs={() => readStoredJson(storageKeys.printPrefs)}
          writePrefs={(prefs) => writeStoredJson(storageKeys.printPrefs, prefs)}
          onEditWatermark={(next) => {
            setChoice(next);
            store.set({ openDialog: "printWatermark" });
          }}
          onExportPdf={(next) => {
            store.set({ openDialog: null });
            void exportFlow.exportWithDialog({ ...next, format: "pdf" });
          }}
          onPrinted={(next, message) => {
            saveExportPrefs(next);
            setChoice(next);
            store.set({ statusMessage: message, openDialog: null });
          }}
          onClose={close}
        />
      )}
      {(pageSetupDialogs.includes(openDialog as PageSetupDialog) || fromPrint) && (
        <PageSetupDialogs
          which={fromPrint ? "watermark" : (openDialog as PageSetupDialog)}
          document={state.document}
          pageCount={pages}
          onOpen={(dialog) => store.set({ openDialog: dialog })}
          onApply={(settings, message) => {
            store.updateDocument((current) => ({
              ...current,
              project: { ...current.project, settings },
            }));
            if (fromPrint && settings.watermark) {
              setChoice((current) => ({ ...current, watermark: true }));
            }
            store.set({ statusMessage: message, openDialog: fromPrint ? "print" : null });
          }}
          onClose={() => store.set({ openDialog: fromPrint ? "print" : null })}
        />
      )}
    </>
  );
}
