import { useLayoutEffect, useRef, type RefObject } from "react";

/**
 * A ref that always holds the newest `value`, for listeners installed once (on the window or
 * the document) that must call the callback of the latest render.
 */
export function useLatest<T>(value: T): RefObject<T> {
  const ref = useRef(value);
  useLayoutEffect(() => {
    ref.current = value;
  });
  return ref;
}
