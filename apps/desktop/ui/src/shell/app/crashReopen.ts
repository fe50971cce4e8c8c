// When the page's process dies, the desktop program loads the page again with a mark in its
// address. The new page then reopens the screenplay that was open: from this window's recovery
// copy when one was written after the file last matched the screenplay (the copy follows every
// change within a few seconds), else from its file. The page remembers what is open in local
// storage, which outlives the page's process.

import type { RecoveryEntry } from "../../app/commandRecords";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";
import type { AppBridge, AppStore } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { RecoveryCopies } from "../../app/recoveryStore";

/** The status after a reopen. */
export const reopenedText = "Brevane's page stopped and was restarted. Your script was reopened.";

/** The mark the desktop program puts into the page's address when it loads it again. */
const restartedMark = "restarted";

/** What is open, as remembered: its file, its id and when the file last matched it. */
export interface OpenScript {
  path: string | null;
  screenplayId: string;
  /** Milliseconds since 1970 when the screenplay was loaded or saved (its file then matched). */
  cleanAt: number;
}

/** The remembered screenplay, or null when nothing (readable) is remembered. */
export function readOpenScript(): OpenScript | null {
  const stored = readStoredJson(storageKeys.openScript);
  if (typeof stored !== "object" || stored === null) return null;
  const { path, screenplayId, cleanAt } = stored as Record<string, unknown>;
  if (typeof screenplayId !== "string" || typeof cleanAt !== "number") return null;
  if (path !== null && typeof path !== "string") return null;
  return { path, screenplayId, cleanAt };
}

/** Keeps the remembered screenplay in step with the one open in `store`. */
export function rememberOpenScript(store: AppStore, now: () => number = Date.now): void {
  store.observe((next, previous) => {
    if (!next.documentLoaded) return;
    const id = next.document.project.id;
    const opened = id !== previous.document.project.id || !previous.documentLoaded;
    const moved = next.documentPath !== previous.documentPath;
    const cleaned = !next.dirty && previous.dirty;
    if (!opened && !moved && !cleaned) return;
    const remembered = readOpenScript();
    // A screenplay that arrives unsaved (recovered, imported) has no clean moment of its own yet.
    const cleanAt = next.dirty && remembered?.screenplayId === id ? remembered.cleanAt : now();
    writeStoredJson(storageKeys.openScript, { path: next.documentPath, screenplayId: id, cleanAt });
  });
}

/** True when this page was loaded again after its predecessor's process died. */
function pageWasRestarted(location: Pick<Location, "search"> = window.location): boolean {
  return new URLSearchParams(location.search).has(restartedMark);
}

/** The copy to reopen from: the newest unsaved one of `open`, when newer than its file. */
export function copyToReopen(
  open: OpenScript,
  entries: readonly RecoveryEntry[],
): RecoveryEntry | null {
  const copies = entries
    .filter((entry) => entry.kind === "unsaved" && entry.screenplayId === open.screenplayId)
    .sort((a, b) => b.time - a.time);
  const newest = copies[0];
  return newest && newest.time > open.cleanAt ? newest : null;
}

/**
 * After a restart of the page: reopens the screenplay that was open and says so. A copy used
 * becomes this run's own copy (stored again under this run), and the old one is removed, so
 * the reopened work is not offered a second time.
 */
export async function reopenAfterRestart(
  store: AppStore,
  bridge: AppBridge,
  flows: DocumentFlows,
  recovery: RecoveryCopies,
): Promise<void> {
  if (!bridge.desktop() || !pageWasRestarted()) return;
  // A later reload of this page is not a restart.
  window.history.replaceState(null, "", window.location.pathname);
  const open = readOpenScript();
  if (!open) return;
  let entries: RecoveryEntry[] = [];
  try {
    entries = await bridge.invoke("recovery_list");
  } catch {
    // Without the list the file is all there is.
  }
  const copy = copyToReopen(open, entries);
  if (copy) {
    try {
      const document = await bridge.invoke("recovery_read", { key: copy.key });
      flows.loadDocument(document, open.path);
      store.set({ documentName: copy.name, dirty: true });
      recovery.storedIds.add(document.project.id);
      await bridge.invoke("recovery_store", {
        document,
        path: open.path,
        name: copy.name,
      });
      await bridge.invoke("recovery_delete", { key: copy.key });
    } catch {
      if (!store.get().documentLoaded) return;
    }
  } else if (open.path) {
    await flows.openPath(open.path);
    if (store.get().documentPath !== open.path) return;
  } else {
    return;
  }
  store.set({ statusMessage: reopenedText });
}
