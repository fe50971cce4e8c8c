import { useEffect, useMemo, useState } from "react";
import { currentWindow, type HostWindow } from "../../app/host";
import { windowFailureTexts } from "../../app/statusTexts";

// The native window behind the title bar's controls. Only a bridge that can deliver events
// (resize, close request) gives a usable window: a bridge that only forwards commands could
// never tell the page the window changed or wants to close.

/** The current window when the shell's full bridge is present, else null. Makes no call. */
export function nativeWindow(): HostWindow | null {
  if (typeof window === "undefined" || !window.__BREVANE_HOST__?.registerCallback) return null;
  return currentWindow();
}

/** The window's controls and its maximised state; failures go to `report`. */
export function useNativeWindow(report: (message: string) => void) {
  const handle = useMemo(nativeWindow, []);
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    if (!handle) return;
    let live = true;
    let unlisten: (() => void) | null = null;
    const read = () =>
      handle.isMaximized().then(
        (value) => live && setMaximized(value),
        (error: string) => live && report(windowFailureTexts.read(error)),
      );
    void read();
    handle
      .onResized(() => void read())
      .then(
        (stop) => (live ? (unlisten = stop) : stop()),
        (error: string) => live && report(windowFailureTexts.read(error)),
      );
    return () => {
      live = false;
      unlisten?.();
    };
    // A steady `report` (the frame's writes the status line) keeps the one subscription.
  }, [handle, report]);

  return {
    handle,
    maximized,
    minimize: () => {
      handle?.minimize().catch((error: string) => report(windowFailureTexts.minimize(error)));
    },
    toggleMaximize: () => {
      if (!handle) return;
      handle
        .toggleMaximize()
        .then(() => handle.isMaximized())
        .then(setMaximized, (error: string) => report(windowFailureTexts.resize(error)));
    },
    close: () => {
      handle?.close().catch((error: string) => report(windowFailureTexts.close(error)));
    },
  };
}
