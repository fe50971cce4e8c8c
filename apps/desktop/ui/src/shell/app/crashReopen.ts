// When the page's process dies, the desktop program loads the page again with a mark in its
// address, which also says whether the page that died held typing no recovery copy or save had
// kept. The new page then reopens the screenplay that was open: from this window's recovery
// copy when one was written after the file last matched the screenplay (the copy follows every
// change within a few seconds), with the caret and scroll the copy holds, else from its file.
// Its notice claims no more than came back: when typing was lost, it says what the script was
// reopened as and when that was. The page remembers what is open in local storage, which
// outlives the page's process.

import type { RecoveryEntry } from "../../app/commandRecords";
import { readStoredJson, storageKeys, writeStoredJson } from "../../app/storage";
import type { AppBridge, AppStore } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { RecoveryCopies } from "../../app/recoveryStore";
import { scriptViews } from "./scriptViewState";

/** The status after a reopen that brought everything back. */
export const reopenedText =
  "Brevane's page stopped and was restarted. Your script was reopened as you left it: nothing was lost.";

/** The local clock time of `time` (milliseconds since 1970), to the second. */
const clockText = (time: number) =>
  new Date(time).toLocaleTimeString("en-GB", {
    hour: "2-digit",
    minute: "2-digit",
    second: "2-digit",
    hour12: false,
  });

// The notices of lost typing lead with what was lost: a narrow status line cuts their ends.

/** The status after a reopen from the recovery copy written at `time`, with later typing lost. */
export const reopenedFromCopyText = (time: number) =>
  `Typing after ${clockText(time)} could not be kept: Brevane's page stopped, and your script ` +
  "was reopened from its recovery copy made then.";

/** The status after a reopen from the file as it was at `time`, with later typing lost. */
export const reopenedFromFileText = (time: number) =>
  `Typing after ${clockText(time)} could not be kept: Brevane's page stopped, and your script ` +
  "was reopened from its file as it was then.";

/** The status when the script that was open had neither a file nor a recovery copy yet. */
export const notReopenedText =
  "Your new script's typing could not be kept: Brevane's page stopped before its first recovery copy.";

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

/**
 * How this page was loaded: null for an ordinary start; after its predecessor's process died,
 * "kept" when that page had everything it held kept by a copy or a save, else "lost" (also when
 * the mark does not say, so that nothing is claimed that may not be true).
 */
export function pageRestart(
  location: Pick<Location, "search"> = window.location,
): "kept" | "lost" | null {
  const mark = new URLSearchParams(location.search).get(restartedMark);
  if (mark === null) return null;
  return mark === "kept" ? "kept" : "lost";
}

/** The copy to reopen from: the newest unsaved one of `open`, when newer than its file. */
export function copyToReopen(
  open: OpenScript,
  entries: readonly RecoveryEntry[],
): RecoveryEntry | null {
  const copies = entries
    .filter(
      (entry) =>
        entry.kind === "unsaved" && !entry.damaged && entry.screenplayId === open.screenplayId,
    )
    .sort((a, b) => b.time - a.time);
  const newest = copies[0];
  return newest && newest.time > open.cleanAt ? newest : null;
}

/**
 * After a restart of the page: reopens the screenplay that was open and says what came back. A
 * copy used becomes this run's own copy (stored again under this run, caret and scroll with it),
 * and the old one is removed, so the same window's work is not offered back to itself.
 */
export async function reopenAfterRestart(
  store: AppStore,
  bridge: AppBridge,
  flows: DocumentFlows,
  recovery: RecoveryCopies,
): Promise<void> {
  const restart = bridge.desktop() ? pageRestart() : null;
  if (restart === null) return;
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
  const lost = restart === "lost";
  let reopened: string;
  if (copy) {
    try {
      const document = await bridge.invoke("recovery_read", { key: copy.key });
      // The script view puts the caret and scroll back when the screenplay loads.
      if (copy.view) scriptViews.remember(document.project.id, copy.view);
      flows.loadDocument(document, open.path);
      store.set({ documentName: copy.name, dirty: true });
      if (await recovery.storeNow()) {
        await bridge.invoke("recovery_delete", { key: copy.key });
      }
    } catch {
      if (!store.get().documentLoaded) return;
    }
    reopened = lost ? reopenedFromCopyText(copy.time) : reopenedText;
  } else if (open.path) {
    await flows.openPath(open.path);
    if (store.get().documentPath !== open.path) return;
    reopened = lost ? reopenedFromFileText(open.cleanAt) : reopenedText;
  } else {
    if (lost) store.set({ statusMessage: notReopenedText });
    return;
  }
  store.set({ statusMessage: reopened });
}
