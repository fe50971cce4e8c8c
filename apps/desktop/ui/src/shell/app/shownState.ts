// The application state as the frame renders it. Typing replaces the document on every key; the
// frame itself (App, the title bar, the dialogs) does not render for it at all. The views that
// show the document take typing through `useTypedState` once the key's frame has been painted,
// so that a keystroke never waits for them. Every other change shows at once, to the frame and
// to those views, and takes any typing still held back with it. The store itself is always
// current: flows, saving and autosave never read the shown state.

import { useState, useSyncExternalStore } from "react";
import { afterNextPaint } from "../../editor/idleAfterPaint";
import type { AppState, AppStore } from "../../app/appState";
import type { TypedSource } from "../../app/typedState";

/** The keys a typed change replaces; any other key changing shows at once. */
const typedKeys = new Set<keyof AppState>(["document", "changeCount"]);

/** True when `next` differs from `shown` only in the document and its change count. */
function onlyTyped(shown: AppState, next: AppState): boolean {
  for (const key of Object.keys(next) as (keyof AppState)[]) {
    if (!typedKeys.has(key) && next[key] !== shown[key]) return false;
  }
  return true;
}

/**
 * The store's state in two deliveries: `get` and `subscribe` (for useSyncExternalStore) carry
 * every change but typing, at once; `current` and `listen` carry every change, typing after the
 * next paint.
 */
export class ShownState implements TypedSource {
  private immediate: AppState;
  private delivered: AppState;
  private typing = false;
  /** Cancels the delivery of typing held back, while one is due. */
  private pending: (() => void) | null = null;
  private readonly listeners = new Set<() => void>();
  private readonly typedListeners = new Set<(typed: boolean) => void>();
  private stopStore: (() => void) | null = null;

  constructor(private readonly store: AppStore) {
    this.immediate = store.get();
    this.delivered = this.immediate;
  }

  /** The state as of the last change that was not typing. */
  get = (): AppState => this.immediate;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    this.stopStore ??= this.store.subscribe(this.changed);
    // A change between the first render and this subscription shows now.
    if (this.store.get() !== this.immediate) this.show();
    return () => {
      this.listeners.delete(listener);
      if (this.listeners.size > 0) return;
      this.stopStore?.();
      this.stopStore = null;
      this.cancel();
    };
  };

  current = (): AppState => this.delivered;

  listen = (listener: (typed: boolean) => void): (() => void) => {
    this.typedListeners.add(listener);
    return () => this.typedListeners.delete(listener);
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
    // A dialog open over the script takes the editor's changes (its commands) at once: it is
    // drawn by the frame, and nobody types into the script behind it.
    const next = this.store.get();
    if (this.typing && next.openDialog === null && onlyTyped(this.immediate, next)) {
      this.schedule();
      return;
    }
    this.show();
  };

  private schedule() {
    this.pending ??= afterNextPaint(() => this.deliverTyped());
  }

  private cancel() {
    this.pending?.();
    this.pending = null;
  }

  private deliverTyped() {
    if (!this.pending) return;
    this.cancel();
    this.delivered = this.store.get();
    for (const listener of [...this.typedListeners]) listener(true);
  }

  private show() {
    this.cancel();
    const next = this.store.get();
    if (next === this.immediate) return;
    this.immediate = next;
    this.delivered = next;
    for (const listener of [...this.listeners]) listener();
    for (const listener of [...this.typedListeners]) listener(false);
  }
}

/**
 * The frame's state of `store`, which typing does not change; the source of the views that show
 * typing; and the wrapper for the editor's typed changes.
 */
export function useShownState(store: AppStore): [AppState, ShownState, ShownState["typed"]] {
  const [shown] = useState(() => new ShownState(store));
  const immediate = useSyncExternalStore(shown.subscribe, shown.get);
  return [immediate, shown, shown.typed];
}
