// The window's keyboard shortcuts, acting by the screen, the view and the dialog current when
// they are pressed.

import { useCallback, useEffect, useRef } from "react";
import type { AppStore } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { ExportFlow } from "../../app/exportFlow";
import type { AppUndo } from "../../app/undo/useAppUndo";
import {
  currentZoom,
  nextZoomStep,
  setCurrentZoom,
  type WorkspaceState,
} from "../../app/workspaceState";
import { goToPageView } from "./GoToPageDialog";
import { installShortcuts, zoomViewInFront } from "./shortcuts";
import type { UpdateWorkspace } from "./useWorkspace";

/** What the shortcuts act on. */
interface FrameShortcutsOptions {
  store: AppStore;
  flows: DocumentFlows;
  exportFlow: ExportFlow;
  view: WorkspaceState["view"];
  update: UpdateWorkspace;
  openFind: (replace: boolean) => void;
  appUndo: AppUndo;
  openPrint: () => void;
}

/** Installs the window's shortcuts for the life of the frame. */
export function useFrameShortcuts(options: FrameShortcutsOptions): void {
  const { store, flows, exportFlow, view, update, openFind, appUndo, openPrint } = options;
  // The window's keys act by the view current when they are pressed.
  const viewNow = useRef(view);
  viewNow.current = view;
  const zoomBy = useCallback(
    (action: "zoomIn" | "zoomOut" | "zoomReset") =>
      update((current) =>
        setCurrentZoom(
          current,
          action === "zoomReset"
            ? 1
            : nextZoomStep(currentZoom(current), action === "zoomIn" ? 1 : -1),
        ),
      ),
    [update],
  );

  useEffect(
    () =>
      installShortcuts(
        () => {
          const now = store.get();
          return {
            screen: now.screen,
            view: viewNow.current,
            dialogOpen: now.openDialog !== null || now.pendingLeave !== null,
          };
        },
        (action) => {
          if (action === "save") void flows.save();
          else if (action === "saveAs") void flows.saveAs();
          else if (action === "open") void flows.openWithDialog();
          else if (action === "new") void flows.newScreenplay();
          else if (action === "export") exportFlow.openExportDialog();
          else if (action === "print") openPrint();
          else if (action === "zoomIn" || action === "zoomOut" || action === "zoomReset") {
            if (!zoomViewInFront(viewNow.current, action)) zoomBy(action);
          } else if (action === "goToPage") {
            update(goToPageView);
            store.set({ openDialog: "goToPage" });
          } else if (action === "find" || action === "replace") {
            openFind(action === "replace");
          } else appUndo.undoRedo(action);
        },
      ),
    [flows, store, update, openFind, appUndo, exportFlow, openPrint, zoomBy],
  );
}
