import { useEffect, useState } from "react";
import { hostAvailable, invoke } from "./shell/host";
import { useTheme } from "./shell/useTheme";

/** What the start-up probe of the native host has found so far. */
type HostStatus =
  | { kind: "absent" }
  | { kind: "probing" }
  | { kind: "ready"; dictionaries: unknown }
  | { kind: "failed"; message: string };

/**
 * The application shell. For now it names the product and reports whether the native host
 * answers: with a host present it asks once for the installed dictionaries and records the
 * outcome on <body> (data-host-ready or data-host-error), which the native smoke test awaits.
 */
export function App() {
  // Keeps the theme markers in step with the stored choice and, for "system", the system's.
  useTheme();
  const [status, setStatus] = useState<HostStatus>(() =>
    hostAvailable() ? { kind: "probing" } : { kind: "absent" },
  );

  useEffect(() => {
    if (!hostAvailable()) return;
    invoke<unknown>("installed_dictionaries").then(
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

  return (
    <main className="app-shell">
      <h1>Brevane</h1>
      <p className="status-line" role="status">
        {statusText(status)}
      </p>
    </main>
  );
}

function statusText(status: HostStatus): string {
  switch (status.kind) {
    case "absent":
      return "Running in the browser: the desktop host is not available.";
    case "probing":
      return "Connecting to the desktop host…";
    case "ready":
      return `Desktop host ready. Installed dictionaries: ${JSON.stringify(status.dictionaries)}`;
    case "failed":
      return `Desktop host error: ${status.message}`;
  }
}
