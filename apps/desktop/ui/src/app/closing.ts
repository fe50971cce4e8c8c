// Leaving the document and closing the window: the phrase each leave action puts into the
// Save changes? question, and the window's close request (confirm, then remove this run's
// recovery copy, then let the shell destroy the window).

import type { CloseRequest } from "./host";
import type { LeaveAction } from "./appState";
import type { DocumentFlows } from "./documentFlows";

/** The phrase of each leave action in the leave dialogs. */
export const leaveReasons: Readonly<Record<LeaveAction, string>> = {
  close: "before closing",
  new: "before starting a new screenplay",
  open: "before opening another screenplay",
  collaborate: "before starting or joining a live session",
  update: "before restarting to update Brevane",
};

/**
 * Answers one close request of the window: kept open (prevented) when the writer cancels or the
 * save asked for fails; otherwise the recovery copy of the document goes first, then a downloaded
 * update is installed (without reopening), and the request passes so that the shell destroys
 * the window. Without a loaded document (the Home screen) there is nothing to ask or clear, and
 * only the update is installed.
 */
export async function answerCloseRequest(
  flows: DocumentFlows,
  request: CloseRequest,
  updates?: { installIfReady(): Promise<void> },
): Promise<void> {
  if (flows.store.get().documentLoaded) {
    if (!(await flows.confirmLeave("close"))) {
      request.preventDefault();
      return;
    }
    await flows.recovery.clear(flows.store.get().document.project.id);
  }
  await updates?.installIfReady();
}

/** The page's before-unload guard: unsaved work keeps the page from being left unasked. */
export function guardUnload(isDirty: () => boolean): () => void {
  const onBeforeUnload = (event: BeforeUnloadEvent) => {
    if (!isDirty()) return;
    event.preventDefault();
    // Older engines ask only when a return value is set.
    event.returnValue = "";
  };
  window.addEventListener("beforeunload", onBeforeUnload);
  return () => window.removeEventListener("beforeunload", onBeforeUnload);
}
