// The export dialog's Preview: the PDF of the dialog's choice asked of the native side with
// `preview_pdf` and shown in the preview dialog, in memory only. While the preview shows, the
// export dialog waits behind it with the previewed choice, and comes back when it closes.

import { useCallback, useEffect, useState, type ReactNode } from "react";
import type { ExportChoice } from "../../export/exportChoice";
import { exportFileName } from "../../export/exportFileNames";
import { PdfPreview } from "../PdfPreview";
import type { AppBridge, AppStore } from "../../../app/appState";
import { exportSummary, type ExportFlow } from "../../../app/exportFlow";

/** A preview being made or shown. */
interface Previewing {
  choice: ExportChoice;
  title: string;
  bytes: Uint8Array | null;
}

/** What the export dialog's frame needs for Preview. */
export interface PdfPreviewControl {
  /** The dialog's Preview button; null outside the desktop host. */
  onPreview: ((choice: ExportChoice) => void) | null;
  /** The choice last previewed, for the export dialog to come back with. */
  choice: ExportChoice | null;
  /** True while the preview covers the export dialog. */
  showing: boolean;
  /** The preview dialog, or null. */
  dialog: ReactNode;
}

/** The status line once the preview shows. */
const previewReadyText = "Preview ready: nothing was saved.";

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The Preview flow over the frame's store, export flow and bridge. */
export function usePdfPreview(
  store: AppStore,
  flow: ExportFlow,
  bridge: AppBridge,
): PdfPreviewControl {
  const [previewing, setPreviewing] = useState<Previewing | null>(null);
  const [lastChoice, setLastChoice] = useState<ExportChoice | null>(null);

  // The previewed choice lasts while the export dialog is open. The store is watched only while
  // a choice is held: every keystroke changes the store, and a set state re-renders the frame.
  const holding = lastChoice !== null;
  useEffect(() => {
    if (!holding) return;
    const drop = () => {
      if (store.get().openDialog !== "export") setLastChoice(null);
    };
    drop();
    return store.subscribe(drop);
  }, [store, holding]);

  const preview = useCallback(
    (choice: ExportChoice) => {
      const state = store.get();
      const title = exportFileName(exportSummary(state, 0).baseName, choice);
      setLastChoice(choice);
      setPreviewing({ choice, title, bytes: null });
      store.set({ statusMessage: "Making the preview…" });
      const options = flow.pdfOptionsFor(choice);
      bridge.invoke("preview_pdf", { document: state.document, options }).then(
        (reply) => {
          setPreviewing((current) =>
            current?.choice === choice ? { ...current, bytes: new Uint8Array(reply) } : current,
          );
          store.set({ statusMessage: previewReadyText });
        },
        (reason: unknown) => {
          setPreviewing((current) => (current?.choice === choice ? null : current));
          store.set({ statusMessage: `Preview failed: ${errorText(reason)}` });
        },
      );
    },
    [store, flow, bridge],
  );

  const bytes = previewing?.bytes ?? null;
  return {
    onPreview: bridge.desktop() ? preview : null,
    choice: lastChoice,
    showing: bytes !== null,
    dialog:
      previewing && bytes ? (
        <PdfPreview title={previewing.title} bytes={bytes} onClose={() => setPreviewing(null)} />
      ) : null,
  };
}
