// The application state as the frame renders it. Typing replaces the document on every key; the
// frame around the editor (ribbon, panels, status bar) follows such a change once the key's frame
// has been painted, as one interruptible render, so that a keystroke never waits for the frame.
// Every other change shows at once and takes any typing still held back with it. The store
// itself is always current: flows, saving and autosave never read the shown state.

import { startTransition, useLayoutEffect, useState, useSyncExternalStore } from "react";
import { postTask } from "../../editor/idleAfterPaint";
import type { AppState, AppStore } from "../../app/appState";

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
 * every change but typing at once; `onTyped` receives typing after the next paint.
 */
export class ShownState {
  private immediate: AppState;
  private typing = false;
  private pending: { frame: number; timer: ReturnType<typeof setTimeout> } | null = null;
  private readonly listeners = new Set<() => void>();
  private typedListener: ((state: AppState) => void) | null = null;
  private stopStore: (() => void) | null = null;
  /** The order in which states were delivered, to tell the newer of two. */
  private readonly order = new WeakMap<AppState, number>();
  private delivered = 0;

  constructor(private readonly store: AppStore) {
    this.immediate = store.get();
    this.order.set(this.immediate, 0);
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

  /** Receives the store's state once typing held back has been painted; returns the stop. */
  onTyped(listener: (state: AppState) => void): () => void {
    this.typedListener = listener;
    return () => {
      if (this.typedListener === listener) this.typedListener = null;
    };
  }

  /** `a` when it was delivered after `b`, else `b`. */
  newer(a: AppState | null, b: AppState): AppState {
    return a !== null && (this.order.get(a) ?? -1) > (this.order.get(b) ?? -1) ? a : b;
  }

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
    if (this.typing && this.typedListener && onlyTyped(this.immediate, this.store.get())) {
      this.schedule();
      return;
    }
    this.show();
  };

  // After the next frame's paint: a task posted from its animation frame runs once the frame has
  // been painted. The timer covers a hidden window, which draws no frames.
  private schedule() {
    if (this.pending) return;
    const frame = requestAnimationFrame(() => postTask(() => this.deliverTyped()));
    this.pending = { frame, timer: setTimeout(() => this.deliverTyped(), 250) };
  }

  private cancel() {
    if (!this.pending) return;
    cancelAnimationFrame(this.pending.frame);
    clearTimeout(this.pending.timer);
    this.pending = null;
  }

  private stamp(state: AppState): AppState {
    if (!this.order.has(state)) this.order.set(state, ++this.delivered);
    return state;
  }

  private deliverTyped() {
    if (!this.pending) return;
    this.cancel();
    this.typedListener?.(this.stamp(this.store.get()));
  }

  private show() {
    this.cancel();
    const next = this.store.get();
    if (next === this.immediate) return;
    this.immediate = this.stamp(next);
    for (const listener of [...this.listeners]) listener();
  }
}

/** The shown state of `store`, and the wrapper for the editor's typed changes. */
export function useShownState(store: AppStore): [AppState, ShownState["typed"]] {
  const [shown] = useState(() => new ShownState(store));
  const immediate = useSyncExternalStore(shown.subscribe, shown.get);
  // A transition: the render can be interrupted by the next key, and the deferred values of
  // the panels take the new document in the same render.
  const [typed, setTyped] = useState<AppState | null>(null);
  useLayoutEffect(() => shown.onTyped((state) => startTransition(() => setTyped(state))), [shown]);
  return [shown.newer(typed, immediate), shown.typed];
}
