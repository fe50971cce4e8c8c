// The application state for the views that show what typing changes: the status bar's counts,
// the Navigator, the scenes panel, the Tagger, the ribbon's scene list, the split pane. Typing
// replaces the document on every key; the frame itself does not follow it, so that a keystroke
// renders only the views that show the document, once the key has been painted, and only while
// they are on screen (a view not mounted does not listen).

import { startTransition, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import type { AppState } from "./appState";

/** The state as the views see it, delivered change by change. */
export interface TypedSource {
  /** The newest state delivered: every change at once, typing once its key has been painted. */
  current(): AppState;
  /**
   * Calls `listener` after every delivery; `typed` is true for typing held back to after the
   * paint. Returns the stop.
   */
  listen(listener: (typed: boolean) => void): () => void;
}

/**
 * `select` of the delivered state; the calling view renders again only when the selection
 * changes. Typing comes in a transition, which the next key may interrupt.
 */
export function useTypedState<T>(source: TypedSource, select: (state: AppState) => T): T {
  const latest = useRef(select);
  latest.current = select;
  const [value, setValue] = useState(() => select(source.current()));
  // The value last asked for: the state ends there, whatever render is still to come.
  const asked = useRef(value);
  useLayoutEffect(() => {
    const update = (typed: boolean) => {
      const next = latest.current(source.current());
      if (Object.is(next, asked.current)) return;
      asked.current = next;
      if (typed) startTransition(() => setValue(() => next));
      else setValue(() => next);
    };
    // A delivery between the first render and this subscription shows now.
    update(false);
    return source.listen(update);
  }, [source]);
  return value;
}

/** The delivered document. */
export const selectDocument = (state: AppState) => state.document;

/** Props of `Typed`. */
export interface TypedProps<T> {
  source: TypedSource;
  select: (state: AppState) => T;
  children: (value: T) => ReactNode;
}

/** Renders `children` of the delivered selection: a view that follows typing while it shows. */
export function Typed<T>({ source, select, children }: TypedProps<T>): ReactNode {
  return children(useTypedState(source, select));
}
