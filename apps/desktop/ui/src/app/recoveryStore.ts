// Recovery copies of unsaved work: a copy goes to disk 3,000 ms after the last change of an
// unsaved document, with the caret and scroll of the script, and is removed once the work is
// safe (saved, discarded or replaced). At most one store is pending at a time, whatever
// screenplay it is for. Failures of the recovery commands are ignored: the copy is a safety net,
// not something to report.
//
// A copy an earlier run left stays until the writer deletes it in the Recover dialog: opening it
// makes a new screenplay and leaves the copy where it is. A copy whose file was saved after it
// is still listed, marked so. The start-up offer names each copy once (the recover-seen time).
//
// The desktop program is told, once per burst of typing, when the page holds changes that no
// copy or save has kept yet, and again when they are kept: a page reloaded after its process
// died then says truthfully whether its last typing was lost.

import { readRecoverSeen, writeRecoverSeen } from "./recoverSeen";
import type { LibrarySnapshot, RecoveryEntry, RecoveryView } from "./commandRecords";
import type { AppBridge, AppStore } from "./appState";
import type { BrevaneDocument } from "../model/document";
import { SessionPolicySlot } from "./sessionPolicy";

/** How long unsaved work rests before its recovery copy is written. */
export const recoveryStoreDelay = 3_000;

/** The recovery side of the frame for one store. */
export class RecoveryCopies {
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** Screenplay ids this run has sent a copy for and not cleared since. */
  readonly storedIds = new Set<string>();
  /** Whether the desktop program was last told of typing no copy or save has kept. */
  private unkept = false;
  /** The caret and scroll of a screenplay's script view; the frame sets it to its own. */
  viewOf: (screenplayId: string) => RecoveryView | null = () => null;

  constructor(
    private readonly store: AppStore,
    private readonly bridge: AppBridge,
    /** Whether the open screenplay may leave a copy behind (not a private session's guest's). */
    private readonly policy: SessionPolicySlot = new SessionPolicySlot(),
  ) {
    store.observe((next, previous) => {
      if (next.document !== previous.document || next.dirty !== previous.dirty) this.changed();
    });
  }

  private changed(): void {
    if (!this.bridge.desktop()) return;
    this.cancel();
    const { document, dirty } = this.store.get();
    const id = document.project.id;
    // Unsaved work that may not be copied is unkept all the same.
    this.report(dirty);
    if (!dirty || !this.policy.current.keepsRecovery()) {
      void this.clear(id);
      return;
    }
    this.timer = setTimeout(() => {
      this.timer = null;
      const now = this.store.get();
      if (!now.dirty || now.document.project.id !== id || !this.policy.current.keepsRecovery())
        return;
      void this.send(now.document, now.documentPath, now.documentName);
    }, recoveryStoreDelay);
  }

  // Stores `document` as this run's copy; once written, the typing it holds is kept, unless
  // more came meanwhile (a later store keeps that).
  private send(
    document: BrevaneDocument,
    path: string | null,
    name: string | null,
  ): Promise<boolean> {
    const id = document.project.id;
    this.storedIds.add(id);
    return this.bridge
      .invoke("recovery_store", { document, path, name, view: this.viewOf(id) })
      .then(
        () => {
          if (this.store.get().document === document) this.report(false);
          return true;
        },
        () => false,
      );
  }

  /** Stores the open screenplay's copy at once (a page reopened after its process died). */
  storeNow(): Promise<boolean> {
    this.cancel();
    const { document, documentPath, documentName } = this.store.get();
    return this.send(document, documentPath, documentName);
  }

  private report(unkept: boolean): void {
    if (unkept === this.unkept || !this.bridge.reportUnkept) return;
    this.unkept = unkept;
    this.bridge.reportUnkept(unkept).catch(() => {});
  }

  /**
   * The copies and earlier versions to list: `recovery_list`, each unsaved copy marked when the
   * library saw its screenplay saved after it.
   */
  async list(): Promise<RecoveryEntry[]> {
    const entries = await this.bridge.invoke("recovery_list");
    let library: LibrarySnapshot | null = null;
    try {
      library = await this.bridge.invoke("library_snapshot");
    } catch {
      // Without the library no copy counts as saved since.
    }
    return markSavedSince(entries, savedTimes(library));
  }

  /** Cancels the pending store; removes this run's copy of `screenplayId` when there is one. */
  clear(screenplayId: string): Promise<void> {
    this.cancel();
    if (!this.storedIds.delete(screenplayId)) return Promise.resolve();
    return this.bridge.invoke("recovery_clear", { screenplayId }).then(
      () => {},
      () => {},
    );
  }

  /** Stops the pending store for good (the frame goes away). */
  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
  }

  /**
   * Offers the unsaved copies newer than the last offer the writer saw (desktop only): those
   * that open and whose file was not saved after them.
   */
  async loadOffer(): Promise<void> {
    if (!this.bridge.desktop()) return;
    const seen = readRecoverSeen();
    let entries: RecoveryEntry[];
    try {
      entries = await this.list();
    } catch {
      return;
    }
    if (!Array.isArray(entries)) return;
    const recoverable = entries.filter(
      (entry) =>
        entry.kind === "unsaved" && entry.time > seen && !entry.damaged && !entry.savedSince,
    );
    this.store.set({ recoverable });
  }

  /** Remembers the newest offered copy as seen and withdraws the offer. */
  markSeen(): void {
    const { recoverable } = this.store.get();
    if (recoverable.length === 0) return;
    const newest = Math.max(readRecoverSeen(), ...recoverable.map((entry) => entry.time));
    writeRecoverSeen(newest);
    this.store.set({ recoverable: [] });
  }
}

/** When each screenplay of the library was last saved, by its path. */
export function savedTimes(library: LibrarySnapshot | null): Map<string, number> {
  const times = new Map<string, number>();
  const entries = library && Array.isArray(library.entries) ? library.entries : [];
  for (const entry of entries) {
    for (const screenplay of entry.screenplays) {
      if (screenplay.modifiedAt !== null) times.set(screenplay.path, screenplay.modifiedAt);
    }
  }
  return times;
}

/**
 * `entries`, every one kept, each unsaved copy whose screenplay was saved after the copy was
 * written (by `saved`, the save times by path) marked `savedSince`.
 */
export function markSavedSince(
  entries: readonly RecoveryEntry[],
  saved: ReadonlyMap<string, number>,
): RecoveryEntry[] {
  return entries.map((entry) => {
    if (entry.kind !== "unsaved" || entry.path === null) return entry;
    const savedAt = saved.get(entry.path);
    return savedAt !== undefined && savedAt > entry.time ? { ...entry, savedSince: true } : entry;
  });
}
