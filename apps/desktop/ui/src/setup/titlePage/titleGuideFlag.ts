// Whether the title page view's first-time tip is hidden, kept across runs in local storage.

const key = "brevane.title-page-guide-hidden";

/** Hidden only when the stored value is exactly "true"; storage errors read as shown. */
export function readGuideHidden(): boolean {
  try {
    return globalThis.localStorage?.getItem(key) === "true";
  } catch {
    return false;
  }
}

export function writeGuideHidden(hidden: boolean): void {
  try {
    if (hidden) globalThis.localStorage?.setItem(key, "true");
    else globalThis.localStorage?.removeItem(key);
  } catch {
    // The tip then shows again next time; nothing else depends on the flag.
  }
}
