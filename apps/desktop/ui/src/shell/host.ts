// The page side of the bridge to the native host.
//
// Before any page script runs, the desktop shell puts one object on the top window:
// `window.__BREVANE_HOST__`. Its `invoke` sends a named command with JSON arguments and
// answers with the parsed JSON reply (or an ArrayBuffer for raw-byte replies). A failed
// command rejects with the host's message as a plain string, and callers show that text as
// is, so this module keeps it a string instead of wrapping it in an Error.

/** The object the native shell injects into the page. */
export interface BrevaneHost {
  /** Runs the command `name`; resolves with its reply, rejects with its message string. */
  invoke(name: string, args: object): Promise<unknown>;
}

declare global {
  interface Window {
    /** Present only when the page runs inside the desktop program. */
    __BREVANE_HOST__?: BrevaneHost;
  }
}

/** The rejection of `invoke` when the page runs without the desktop program. */
export const hostMissingMessage = "The Brevane desktop host is not available in this window.";

/** True when the page runs inside the desktop program and can send commands. */
export function hostAvailable(): boolean {
  return currentHost() !== undefined;
}

/**
 * Sends the command `name` with `args` to the native host.
 * Resolves with the reply as the host parsed it (the caller names its type `T`); rejects with
 * the host's error message string exactly as given, or `hostMissingMessage` without a host.
 */
export async function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const host = currentHost();
  if (!host) throw hostMissingMessage;
  try {
    return (await host.invoke(name, args)) as T;
  } catch (reason) {
    throw messageOf(reason);
  }
}

// Looked up on every call: the shell injects the object before the page's scripts run, but
// tests and the web fallback may add or remove it later.
function currentHost(): BrevaneHost | undefined {
  if (typeof window === "undefined") return undefined;
  const host = window.__BREVANE_HOST__;
  return typeof host?.invoke === "function" ? host : undefined;
}

// The host rejects with a string. A bridge built on the web view's own message promise may
// reject with an Error (or DOMException) that carries the same text, so take its message;
// anything else becomes its string form, never an object the caller cannot print.
function messageOf(reason: unknown): string {
  if (typeof reason === "string") return reason;
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "object" && reason !== null && "message" in reason) {
    const { message } = reason;
    if (typeof message === "string") return message;
  }
  return String(reason);
}
