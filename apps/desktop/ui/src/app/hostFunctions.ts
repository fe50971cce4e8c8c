// The host's own functions the page calls, named "plugin:<plug-in>|<command>": for each, its
// arguments and its reply. The peer links' functions are declared beside them in
// collab/desktopPeer.ts and taken in here. `hostFunctionNames` names every one; a test holds it
// to the shared list (tests/fixtures/shared/host_functions.json) that the native shell's
// permission grant is checked against, so a function called on one side only fails.

import type { PeerFunctions } from "../collab/desktopPeer";
import type { Command, InvokerOf, NoArgs } from "../model/commandInvoker";

/** Whose events a listener wants: everyone's, or those of one window. */
export type HostEventTarget = { kind: "Any" } | { kind: "Window"; label: string };

/** One file-type choice: a name and extensions without the dot. */
export interface DialogFilter {
  name: string;
  extensions: string[];
}

/** What the open dialog offers; one item is chosen. */
export interface OpenDialogOptions {
  title?: string;
  multiple?: false;
  /** True picks a folder, false a file. */
  directory?: boolean;
  /** The folder to start in, or a file in it. */
  defaultPath?: string;
  filters?: DialogFilter[];
}

/** What the save dialog offers. */
export interface SaveDialogOptions {
  title?: string;
  /** The folder to start in, or a folder joined with a proposed file name. */
  defaultPath?: string;
  filters?: DialogFilter[];
}

/** A function of the window `label`. */
type WindowFunction<Reply> = Command<{ label: string }, Reply>;

/** Every host function the page calls, by name. */
export interface HostFunctions extends PeerFunctions {
  /** Answers the id the listener is kept under, for `unlisten`. */
  "plugin:event|listen": Command<
    { event: string; target: HostEventTarget; handler: number },
    number
  >;
  "plugin:event|unlisten": Command<{ event: string; eventId: number }, null>;
  "plugin:window|minimize": WindowFunction<null>;
  "plugin:window|toggle_maximize": WindowFunction<null>;
  "plugin:window|is_maximized": WindowFunction<boolean>;
  "plugin:window|close": WindowFunction<null>;
  "plugin:window|destroy": WindowFunction<null>;
  "plugin:window|hide_tooltip": WindowFunction<null>;
  /** Answers the chosen path, or null when the writer cancels. */
  "plugin:dialog|open": Command<{ options: OpenDialogOptions }, string | null>;
  "plugin:dialog|save": Command<{ options: SaveDialogOptions }, string | null>;
  /** Answers null when the clipboard holds no text. */
  "plugin:clipboard|read_text": Command<NoArgs, string | null>;
  /** Whether the page holds typing that no recovery copy or save has kept yet. */
  "plugin:page|unkept_changes": Command<{ unkept: boolean }, null>;
  /** The running program's version, "X.Y.Z". */
  "plugin:app|version": Command<NoArgs, string>;
}

export type HostFunctionName = keyof HostFunctions;

/** Every host function's name; the type makes it name each one of `HostFunctions`, no other. */
export const hostFunctionNames = Object.keys({
  "plugin:event|listen": true,
  "plugin:event|unlisten": true,
  "plugin:window|minimize": true,
  "plugin:window|toggle_maximize": true,
  "plugin:window|is_maximized": true,
  "plugin:window|close": true,
  "plugin:window|destroy": true,
  "plugin:window|hide_tooltip": true,
  "plugin:dialog|open": true,
  "plugin:dialog|save": true,
  "plugin:clipboard|read_text": true,
  "plugin:page|unkept_changes": true,
  "plugin:app|version": true,
  "plugin:peer|open": true,
  "plugin:peer|signal": true,
  "plugin:peer|send": true,
  "plugin:peer|close": true,
} satisfies Record<HostFunctionName, true>) as HostFunctionName[];

/** Calls one host function; resolves with its reply or rejects with the host's message. */
export type HostFunctionCaller = InvokerOf<HostFunctions>;
