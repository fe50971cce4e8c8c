// The page side of the bridge to the native host.
//
// Before any page script runs, the desktop shell puts one object on the top window:
// `window.__BREVANE_HOST__`. Its `invoke` sends a named command with JSON arguments and
// answers with the parsed JSON reply (or an ArrayBuffer for raw-byte replies). A failed
// command rejects with the host's message as a plain string, and callers show that text as
// is, so this module keeps it a string instead of wrapping it in an Error.
//
// The same `invoke` reaches the host's own functions, named "plugin:<plug-in>|<command>", which
// go out through `callHost` over their own table (hostFunctions.ts): events (`listen`), the
// window (`currentWindow`), the file dialogs (`showOpenDialog`, `showSaveDialog`), the
// clipboard's text (`readClipboardText`) and the co-writing peer links. The host refuses every
// other host function with "Command <name> not allowed by ACL".

import type { CommandInvoker } from "./commands";
import type {
  HostEventTarget,
  HostFunctionCaller,
  OpenDialogOptions,
  SaveDialogOptions,
} from "./hostFunctions";

export type {
  DialogFilter,
  HostEventTarget,
  OpenDialogOptions,
  SaveDialogOptions,
} from "./hostFunctions";

/** The object the native shell injects into the page. */
export interface BrevaneHost {
  /** Runs the command `name`; resolves with its reply, rejects with its message string. */
  invoke(name: string, args?: object): Promise<unknown>;
  /** Keeps `callback` under a new id that the host can run it by (for event listeners). */
  registerCallback?(callback: (event: never) => void): number;
  /** Forgets the callback `id`. */
  unregisterCallback?(id: number): void;
  /** The label of the window the page runs in. */
  windowLabel?: string;
  /** The co-writing signaling service's origin, the one the page's security policy admits. */
  signalingEndpoint?: string;
  /** The operating system the program runs on ("linux"), which names the keys it shows. */
  platform?: string;
  /** The absolute path of the file the program was started with, or null. */
  launchFile?: string | null;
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

/** The signaling origin the desktop program admits, or null outside it. */
export function hostSignalingEndpoint(): string | null {
  const endpoint = currentHost()?.signalingEndpoint;
  return typeof endpoint === "string" ? endpoint : null;
}

/** The file the desktop program was started with (`brevane FILE`), or null. */
export function hostLaunchFile(): string | null {
  const path = currentHost()?.launchFile;
  return typeof path === "string" && path !== "" ? path : null;
}

/**
 * Sends the command `name` with its arguments (none is `{}`) to the native host.
 * Resolves with the reply as the host parsed it; rejects with the host's error message string
 * exactly as given, or `hostMissingMessage` without a host.
 */
export const invoke: CommandInvoker = (name, ...args) => send(name, args[0] ?? {});

/** Calls the host function `name` (see `HostFunctions`); fails like `invoke`. */
export const callHost: HostFunctionCaller = (name, ...args) => send(name, args[0] ?? {});

// Every call of the host, the commands of the table and the host's own functions alike.
async function send<T>(name: string, args: object): Promise<T> {
  const host = currentHost();
  if (!host) throw hostMissingMessage;
  try {
    return (await host.invoke(name, args)) as T;
  } catch (reason) {
    throw messageOf(reason);
  }
}

// --- events ------------------------------------------------------------------------------

/** Raised on the window when it is asked to close while the page listens for it. */
export const closeRequestedEvent = "window:close-requested";
/** Raised on the window after every change of its size, maximising included. */
export const resizedEvent = "window:resized";
/** Sent to everyone while an update downloads, with `UpdateProgress`. */
export const updateProgressEvent = "update-progress";

/** One event as the host delivers it. */
export interface HostEvent<T> {
  event: string;
  /** The id `listen` registered the handler under. */
  id: number;
  payload: T;
}

/** The payload of `updateProgressEvent`: bytes so far, and the announced length or null. */
export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}

/** Removes a listener; its handler runs no more from the moment it is called. */
export type Unlisten = () => void;

/**
 * Runs `handler` for every later event `event` meant for `target` (everyone by default).
 * Resolves with the function that removes the listener again; rejects with the host's
 * message, or `hostMissingMessage` without a host.
 */
export async function listen<T>(
  event: string,
  handler: (event: HostEvent<T>) => void,
  target: HostEventTarget = { kind: "Any" },
): Promise<Unlisten> {
  const host = currentHost();
  if (!host?.registerCallback || !host.unregisterCallback) throw hostMissingMessage;
  const { unregisterCallback } = host;
  const handlerId = host.registerCallback(handler as (event: never) => void);
  let eventId: number;
  try {
    eventId = await callHost("plugin:event|listen", { event, target, handler: handlerId });
  } catch (reason) {
    unregisterCallback(handlerId);
    throw reason;
  }
  return () => {
    unregisterCallback(handlerId);
    // The handler is gone on this side already; a failed removal on the host's side only
    // leaves it calling a callback that no longer exists.
    callHost("plugin:event|unlisten", { event, eventId }).catch(() => {});
  };
}

// --- the window --------------------------------------------------------------------------

/** A close request the page may cancel. */
export interface CloseRequest {
  /** Keeps the window open. */
  preventDefault(): void;
  /** Whether `preventDefault` was called. */
  readonly defaultPrevented: boolean;
}

/** The window the page runs in. Every call rejects with the host's message on failure. */
export interface HostWindow {
  readonly label: string;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  isMaximized(): Promise<boolean>;
  /** Asks the window to close: with an `onCloseRequested` handler, that handler decides. */
  close(): Promise<void>;
  /** Closes the window at once, without a close request. */
  destroy(): Promise<void>;
  /** Takes down a tooltip the window shows for the page's `title` attributes. */
  hideTooltip(): Promise<void>;
  /** Runs `handler` after every change of the window's size. */
  onResized(handler: () => void): Promise<Unlisten>;
  /**
   * Holds every close request of the window for `handler`. When the handler settles without
   * calling `preventDefault`, the window is destroyed; when it throws, the window stays.
   */
  onCloseRequested(handler: (request: CloseRequest) => void | Promise<void>): Promise<Unlisten>;
}

/** The window the page runs in, or null outside the desktop program. Makes no call. */
export function currentWindow(): HostWindow | null {
  const host = currentHost();
  if (!host) return null;
  const label = host.windowLabel ?? "main";
  const target: HostEventTarget = { kind: "Window", label };
  const run = (name: WindowAction) => callHost(name, { label }).then(() => {});
  const self: HostWindow = {
    label,
    minimize: () => run("plugin:window|minimize"),
    toggleMaximize: () => run("plugin:window|toggle_maximize"),
    isMaximized: () => callHost("plugin:window|is_maximized", { label }),
    close: () => run("plugin:window|close"),
    destroy: () => run("plugin:window|destroy"),
    hideTooltip: () => run("plugin:window|hide_tooltip"),
    onResized: (handler) => listen(resizedEvent, () => handler(), target),
    onCloseRequested: (handler) =>
      listen(
        closeRequestedEvent,
        () => {
          const request = closeRequest();
          void Promise.resolve()
            .then(() => handler(request))
            .then(() => (request.defaultPrevented ? undefined : self.destroy()))
            .catch(() => {});
        },
        target,
      ),
  };
  return self;
}

// The window's functions that answer nothing the page reads.
type WindowAction =
  | "plugin:window|minimize"
  | "plugin:window|toggle_maximize"
  | "plugin:window|close"
  | "plugin:window|destroy"
  | "plugin:window|hide_tooltip";

function closeRequest(): CloseRequest {
  let prevented = false;
  return {
    preventDefault: () => {
      prevented = true;
    },
    get defaultPrevented() {
      return prevented;
    },
  };
}

// --- file dialogs ------------------------------------------------------------------------

/** The system's open dialog: the chosen path, or null when the writer cancels. */
export function showOpenDialog(options: OpenDialogOptions): Promise<string | null> {
  return callHost("plugin:dialog|open", { options });
}

/** The system's save dialog: the chosen path, or null when the writer cancels. */
export function showSaveDialog(options: SaveDialogOptions): Promise<string | null> {
  return callHost("plugin:dialog|save", { options });
}

// --- the clipboard ------------------------------------------------------------------------

/**
 * The text on the system clipboard, or null when it holds none (the desktop program only). The
 * host answers only right after the writer pressed a key or button in the window, once for each
 * press, so call it straight from the writer's Paste.
 */
export function readClipboardText(): Promise<string | null> {
  return callHost("plugin:clipboard|read_text");
}

// --- the page's unkept typing -----------------------------------------------------------

/**
 * Tells the desktop program whether the page holds typing that neither a recovery copy nor a
 * save has kept, so that a page reloaded after its process died can say whether any was lost.
 */
export async function reportUnkeptChanges(unkept: boolean): Promise<null> {
  const answer = await callHost("plugin:page|unkept_changes", { unkept });
  // What the program holds now, on the page for the window tests to wait on.
  document.body.dataset.unkeptChanges = String(unkept);
  return answer;
}

// --- title-bar drag regions --------------------------------------------------------------

/**
 * The attribute that makes a title-bar element move the window when pressed: "true" (or
 * empty) for the element itself, "deep" for anywhere inside it, "false" never. The host's
 * script in the page handles the presses; a double press maximises or restores.
 */
export const dragRegionAttribute = "data-drag-region";

// --- internals ---------------------------------------------------------------------------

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
