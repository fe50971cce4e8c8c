// The start-up probe of the native host: with a host present, the frame asks once for the
// installed dictionaries and records the outcome on <body> (data-host-ready or data-host-error),
// which the native smoke test awaits.

import { useEffect, useMemo, useState } from "react";
import { hostAvailable, invoke } from "../../app/host";
import type { ImportSummaryStore } from "../../setup";

/** What the start-up probe of the native host has found so far. */
export type HostStatus =
  | { kind: "absent" }
  | { kind: "probing" }
  | { kind: "ready"; dictionaries: string[] }
  | { kind: "failed"; message: string };

/** Probes the host once and hands the installed dictionaries to the import summaries. */
export function useHostStatus(importSummaries: ImportSummaryStore): {
  status: HostStatus;
  installedDictionaries: string[];
} {
  const [status, setStatus] = useState<HostStatus>(() =>
    hostAvailable() ? { kind: "probing" } : { kind: "absent" },
  );
  useEffect(() => {
    if (!hostAvailable()) return;
    invoke("installed_dictionaries").then(
      (reply) => {
        document.body.dataset.hostReady = JSON.stringify(reply);
        setStatus({ kind: "ready", dictionaries: reply });
      },
      (message: string) => {
        document.body.dataset.hostError = message;
        setStatus({ kind: "failed", message });
      },
    );
  }, []);
  const installedDictionaries = useMemo(
    () => (status.kind === "ready" ? status.dictionaries : []),
    [status],
  );
  useEffect(
    () => importSummaries.setInstalledDictionaries(installedDictionaries),
    [importSummaries, installedDictionaries],
  );
  return { status, installedDictionaries };
}

/** The home screen's line about the desktop host: nothing once it answers or while it starts. */
export function hostStatusText(status: HostStatus): string | null {
  switch (status.kind) {
    case "absent":
      return "Running in the browser: the desktop host is not available.";
    case "probing":
    case "ready":
      return null;
    case "failed":
      return `Desktop host error: ${status.message}`;
  }
}
