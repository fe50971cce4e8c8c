// The application state as the frame renders it. Typing replaces the document on every key; the
// frame around the editor (ribbon, panels, status bar) follows such a change once the key's frame
// has been painted, so that a keystroke does not wait for the whole frame to render. Every other
// change shows at once and takes any typing still held back with it. The store itself is always
// current: flows, saving and autosave never read the shown state.

import { useState, useSyncExternalStore } from "react";
import type { AppState, AppStore } from "./appState";

/** The keys a typed change replaces; any other key changing shows at once. */
const typedKeys = new Set<keyof AppState>(["document", "changeCount"]);

/** True when `next` differs from `shown` only in the document and its change count. */
function onlyTyped(shown: AppState, next: AppState): boolean {
  for (const key of Object.keys(next) as (keyof AppState)[]) {
    if (!typedKeys.has(key) && next[key] !== shown[key]) return false;
  }
  return true;
}

/** The store's state as shown, holding typed changes back until after the next paint. */
export class ShownState {
  private shown: AppState;
  private typing = false;
  private pending: { frame: number; timer: ReturnType<typeof setTimeout> } | null = null;
  private readonly listeners = new Set<() => void>();
  private stopStore: (() => void) | null = null;

  constructor(private readonly store: AppStore) {
    this.shown = store.get();
  }

  /** The state to render. */
  get = (): AppState => this.shown;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    this.stopStore ??= this.store.subscribe(this.changed);
    // A change between the first render and this subscription shows now.
    if (this.store.get() !== this.shown) this.show();
    return () => {
      this.listeners.delete(listener);
      if (this.listeners.size > 0) return;
      this.stopStore?.();
      this.stopStore = null;
      this.cancel();
    };
  };

  /** Runs `change`, a store update that typing made, so that it may show after the paint. */
  typed = (change: () => void): void => {
    this.typing = true;
    try {
      change();
    } finally {
      this.typing = false;
    }
  };

  private changed = () => {
    if (this.typing && onlyTyped(this.shown, this.store.get())) {
      this.schedule();
      return;
    }
    this.show();
  };

  // After the next frame's paint: a task posted from its animation frame runs once the frame has
  // been painted. The timer covers a hidden window, which draws no frames.
  private schedule() {
    if (this.pending) return;
    const frame = requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => this.show();
      channel.port2.postMessage(null);
    });
    this.pending = { frame, timer: setTimeout(() => this.show(), 250) };
  }

  private cancel() {
    if (!this.pending) return;
    cancelAnimationFrame(this.pending.frame);
    clearTimeout(this.pending.timer);
    this.pending = null;
  }

  private show() {
    this.cancel();
    const next = this.store.get();
    if (next === this.shown) return;
    this.shown = next;
    for (const listener of [...this.listeners]) listener();
  }
}

/** The shown state of `store`, and the wrapper for the editor's typed changes. */
export function useShownState(store: AppStore): [AppState, ShownState["typed"]] {
  const [shown] = useState(() => new ShownState(store));
  const state = useSyncExternalStore(shown.subscribe, shown.get);
  return [state, shown.typed];
}
