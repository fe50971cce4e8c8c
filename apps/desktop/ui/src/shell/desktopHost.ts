import { hostAvailable } from "./host";

// The same page runs inside the desktop program and, as a fallback, in a plain browser. The
// difference is asked for at each decision rather than once at start-up: tests and the web
// fallback may add or remove the host object while the page runs.

/**
 * True when the desktop shell's script interface (the object it puts on the window for command
 * calls) is present, so that files, the library, recovery, printing and updates are available.
 */
export function isDesktopHost(): boolean {
  return hostAvailable();
}
