// The page's life in the window: the start-up probe of the host, the native window's handle,
// the recovery offer after a restart, the file the program was started with, the page title,
// and the close requests, which go through the leave question once a document is loaded and
// install an update the writer asked to have installed on quitting.

import { useCallback, useEffect, useRef, useState, useSyncExternalStore } from "react";
import { hostBridge } from "../../app/appState";
import { answerCloseRequest, guardUnload } from "../../app/closing";
import { pageRestart, reopenAfterRestart, rememberOpenScript } from "./crashReopen";
import { openLaunchFile } from "./launchFile";
import { useNativeWindow } from "../titlebar/useNativeWindow";
import { useHostStatus } from "./hostStatus";
import type { AppServices } from "./useAppServices";

/** Ties the frame's services to the window; answers the host's status and the window's controls. */
export function useWindowLifecycle(services: AppServices, documentLoaded: boolean, title: string) {
  const { app, store, flows, recovery, updates } = services;
  // First, so that the probe is the first command the host receives.
  const host = useHostStatus(services.importSummaries);
  const report = useCallback((statusMessage: string) => store.set({ statusMessage }), [store]);
  const nativeWindow = useNativeWindow(report);
  const { handle } = nativeWindow;

  // The recovery offer goes with the shell's full bridge (the one that also has the window).
  // After a restart of the page the script comes back first, so its copy is not offered.
  // A page loaded again after a restart reopens what was open, not the file the program was
  // started with.
  useEffect(() => {
    if (handle) {
      const first =
        pageRestart() !== null
          ? reopenAfterRestart(store, hostBridge, flows, recovery)
          : openLaunchFile(flows);
      void first.finally(() => recovery.loadOffer());
    }
  }, [handle, store, flows, recovery]);
  // Once for the frame's store, which lives as long as the page.
  useState(() => rememberOpenScript(store));

  useEffect(() => () => app.dispose(), [app]);
  // Set once a close request was let through, so the page does not hold the window it let go.
  const closeAccepted = useRef(false);
  useEffect(() => guardUnload(() => store.get().dirty && !closeAccepted.current), [store]);

  // Before a document is loaded there is nothing a close could lose, so the window closes
  // as the shell decides, unless a downloaded update waits to be installed on quitting;
  // once a document is loaded every close request goes through the leave question.
  const updateReady = useSyncExternalStore(
    (listener) => updates.subscribe(listener),
    () => updates.snapshot().phase === "ready",
  );
  useEffect(() => {
    if (!handle || !(documentLoaded || updateReady)) return;
    let live = true;
    let stop: (() => void) | null = null;
    handle
      .onCloseRequested((request) => answerCloseRequest(flows, request, updates))
      .then(
        (unlisten) => (live ? (stop = unlisten) : unlisten()),
        () => {},
      );
    return () => {
      live = false;
      stop?.();
    };
  }, [handle, documentLoaded, updateReady, flows, updates]);

  useEffect(() => {
    document.title = title;
  }, [title]);
  return { ...host, nativeWindow };
}
