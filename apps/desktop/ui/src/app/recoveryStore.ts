// Recovery copies of unsaved work: a copy goes to disk 3,000 ms after the last change of an
// unsaved document and is removed once the work is safe (saved, discarded or replaced). At
// most one store is pending at a time, whatever screenplay it is for. Failures of the
// recovery commands are ignored: the copy is a safety net, not something to report.
//
// A copy an earlier run left is offered until it has been recovered or its screenplay saved
// after it: a recovered copy is taken over by this run, and deleted as soon as this run's own
// copy of the screenplay is on disk or the screenplay is saved; until then this run no longer
// lists it, and a later run offers it again.

import { readRecoverSeen, writeRecoverSeen } from "./recoverSeen";
import type { LibrarySnapshot, RecoveryEntry } from "./commandRecords";
import type { AppBridge, AppStore } from "./appState";
import { SessionPolicySlot } from "./sessionPolicy";

/** How long unsaved work rests before its recovery copy is written. */
export const recoveryStoreDelay = 3_000;

/** The recovery side of the frame for one store. */
export class RecoveryCopies {
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** Screenplay ids this run has sent a copy for and not cleared since. */
  readonly storedIds = new Set<string>();
  /** Keys of earlier runs' copies recovered in this run, by the screenplay they opened as. */
  private readonly adopted = new Map<string, string>();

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
    if (!dirty || !this.policy.current.keepsRecovery()) {
      if (!dirty && this.store.get().documentPath !== null) this.dropAdopted(id);
      void this.clear(id);
      return;
    }
    this.timer = setTimeout(() => {
      this.timer = null;
      const now = this.store.get();
      if (!now.dirty || now.document.project.id !== id || !this.policy.current.keepsRecovery())
        return;
      this.storedIds.add(id);
      this.bridge
        .invoke("recovery_store", {
          document: now.document,
          path: now.documentPath,
          name: now.documentName,
        })
        .then(
          () => this.dropAdopted(id),
          () => {},
        );
    }, recoveryStoreDelay);
  }

  /** Takes over the copy `key`, just opened as the screenplay `screenplayId`. */
  adopt(screenplayId: string, key: string): void {
    this.adopted.set(screenplayId, key);
  }

  // The work of an adopted copy is safe elsewhere now: its file goes.
  private dropAdopted(screenplayId: string): void {
    const key = this.adopted.get(screenplayId);
    if (key === undefined) return;
    this.adopted.delete(screenplayId);
    this.bridge.invoke("recovery_delete", { key }).catch(() => {});
  }

  /**
   * The copies and earlier versions to list: `recovery_list` without the unsaved copies this run
   * took over or whose screenplay the library saw saved after them.
   */
  async list(): Promise<RecoveryEntry[]> {
    const entries = await this.bridge.invoke("recovery_list");
    let library: LibrarySnapshot | null = null;
    try {
      library = await this.bridge.invoke("library_snapshot");
    } catch {
      // Without the library no copy counts as saved since.
    }
    return offeredRecovery(entries, new Set(this.adopted.values()), savedTimes(library));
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

  /** Offers the unsaved copies newer than the last offer the writer saw (desktop only). */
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
    const recoverable = entries.filter((entry) => entry.kind === "unsaved" && entry.time > seen);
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
 * `entries` without the unsaved copies in `taken` and those whose screenplay was saved after
 * the copy was written (by `saved`, the save times by path).
 */
export function offeredRecovery(
  entries: readonly RecoveryEntry[],
  taken: ReadonlySet<string>,
  saved: ReadonlyMap<string, number>,
): RecoveryEntry[] {
  return entries.filter((entry) => {
    if (entry.kind !== "unsaved") return true;
    if (taken.has(entry.key)) return false;
    const savedAt = entry.path === null ? undefined : saved.get(entry.path);
    return savedAt === undefined || savedAt <= entry.time;
  });
}
