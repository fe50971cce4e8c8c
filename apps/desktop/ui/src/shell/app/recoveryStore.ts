// Recovery copies of unsaved work: a copy goes to disk 3,000 ms after the last change of an
// unsaved document and is removed once the work is safe (saved, discarded or replaced). At
// most one store is pending at a time, whatever screenplay it is for. Failures of the
// recovery commands are ignored: the copy is a safety net, not something to report.

import { readRecoverSeen, writeRecoverSeen } from "../recoverSeen";
import type { RecoveryEntry } from "../commandRecords";
import type { AppBridge, AppStore } from "./appState";

/** How long unsaved work rests before its recovery copy is written. */
export const recoveryStoreDelay = 3_000;

/** The recovery side of the frame for one store. */
export class RecoveryCopies {
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** Screenplay ids this run has sent a copy for and not cleared since. */
  readonly storedIds = new Set<string>();
  /** True while the open screenplay may leave no copy behind (a private live session's guest). */
  withheld: () => boolean = () => false;

  constructor(
    private readonly store: AppStore,
    private readonly bridge: AppBridge,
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
    if (!dirty || this.withheld()) {
      void this.clear(id);
      return;
    }
    this.timer = setTimeout(() => {
      this.timer = null;
      const now = this.store.get();
      if (!now.dirty || now.document.project.id !== id || this.withheld()) return;
      this.storedIds.add(id);
      this.bridge
        .invoke("recovery_store", {
          document: now.document,
          path: now.documentPath,
          name: now.documentName,
        })
        .catch(() => {});
    }, recoveryStoreDelay);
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
      entries = await this.bridge.invoke("recovery_list");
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
