// Automatic saves of a document that has a file, in the desktop host only. "pause" saves a
// moment after the writer stops typing; the interval modes save a fixed time after the
// document became unsaved, however much is typed meanwhile. A document without a file is
// never saved automatically: that would need a save dialog.

import type { AppBridge, AppState, AppStore, FrameSettings } from "./appState";

/** The quiet time after the last change before a "pause" save. */
export const autosavePause = 1_500;

/** The time from the first unsaved change to the save, per interval mode. */
export const autosaveIntervals: Readonly<Record<string, number>> = {
  "1min": 60_000,
  "5min": 300_000,
  "10min": 600_000,
};

/** Saves the open document to `path` without "Saving…"; answers whether it succeeded. */
export type AutomaticSave = (path: string) => Promise<boolean>;

/** The autosave timer of one store. */
export class Autosave {
  private timer: ReturnType<typeof setTimeout> | null = null;
  /** The mode and path the running interval timer was armed for. */
  private armedFor: string | null = null;

  constructor(
    private readonly store: AppStore,
    private readonly bridge: AppBridge,
    private readonly settings: () => FrameSettings,
    private readonly saveTo: AutomaticSave,
  ) {
    store.observe((next, previous) => {
      if (
        next.document !== previous.document ||
        next.dirty !== previous.dirty ||
        next.documentPath !== previous.documentPath
      ) {
        this.rearm();
      }
    });
  }

  /** Re-evaluates the timer after a change of the document or of the conditions. */
  rearm(): void {
    const state = this.store.get();
    const mode = this.settings().autosave;
    const armed = state.dirty && state.documentPath !== null && this.bridge.desktop();
    if (!armed || mode === "off") return this.cancel();
    if (mode === "pause") {
      this.cancel();
      const count = state.changeCount;
      this.timer = setTimeout(() => {
        this.timer = null;
        const now = this.store.get();
        if (now.changeCount === count && now.dirty && now.documentPath) {
          void this.saveTo(now.documentPath);
        }
      }, autosavePause);
      return;
    }
    // Interval modes: edits do not restart a running timer; a new mode or path does.
    const key = `${mode}\u0000${state.documentPath}`;
    if (this.timer !== null && this.armedFor === key) return;
    this.cancel();
    this.startInterval(mode, key);
  }

  private startInterval(mode: string, key: string): void {
    this.armedFor = key;
    this.timer = setTimeout(() => {
      this.timer = null;
      this.armedFor = null;
      const now = this.store.get();
      if (!now.dirty || !now.documentPath) return;
      void this.saveTo(now.documentPath).then((saved) => {
        // A failed save leaves the document dirty without a change that would arm the timer
        // again; without this the interval modes would stop saving for the rest of the run.
        if (!saved) this.rearmAfterFailure(now);
      });
    }, autosaveIntervals[mode] ?? 300_000);
  }

  private rearmAfterFailure(before: AppState): void {
    const now = this.store.get();
    if (this.timer !== null || !now.dirty || now.documentPath !== before.documentPath) return;
    this.rearm();
  }

  /** Stops the pending timer. */
  cancel(): void {
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    this.armedFor = null;
  }
}
