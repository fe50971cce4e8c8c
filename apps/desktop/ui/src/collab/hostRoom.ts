/**
 * The host's room at the signaling service: opening it, its code and the code's expiry, losing
 * it, and the new rooms it tries by itself while it has none, 1, 2, 4 … 30 s apart, so that the
 * code comes back once the service does (restarted, or another instance in place of a lost one).
 * Guests already in a session do not depend on the room (their peer links bypass the service),
 * so a lost room only changes the code status.
 */

import type { SignalingConnection, SignalingMessage, SignalingOptions } from "./signalingSocket";
import type { IceServerRecord, SignalData } from "./signalingProtocol";

/** How long a room may take to open. */
export const roomOpenTimeoutMs = 15000;
/** The first pause before a new room once the host has none; each failure doubles it. */
export const roomRetryFirstMs = 1000;
/** The longest pause between two attempts. */
export const roomRetryLongestMs = 30000;

/** The pause before attempt `failures` + 1 (`failures` attempts in a row found no room). */
export const roomRetryDelay = (failures: number): number =>
  Math.min(roomRetryLongestMs, roomRetryFirstMs * 2 ** Math.max(0, failures - 1));

export type CodeStatus = "none" | "opening" | "open" | "expired" | "unreachable";

export interface RoomState {
  code: string | null;
  codeExpires: number | null;
  codeStatus: CodeStatus;
}

export type OpenSignaling = (
  options: SignalingOptions,
  onMessage: (message: SignalingMessage) => void,
) => SignalingConnection;

export interface HostRoomHooks {
  openSignaling: OpenSignaling;
  /** Milliseconds since 1970. */
  now(): number;
  /** The room's code or status changed. */
  onChange(state: RoomState): void;
  /** The room opened with `code` (the session announces it to its guests). */
  onRoom(code: string): void;
  onSignal(from: string, data: SignalData): void;
  /** A guest connection of the room closed. */
  onLeft(id: string): void;
}

export interface HostRoom {
  readonly state: RoomState;
  /** The ICE servers of the last room that opened. */
  readonly iceServers: IceServerRecord[];
  open(): void;
  /** Closes the room; the code stops working. */
  close(): void;
  /** A new room with a new code in place of the current one. */
  newCode(): void;
  /** A signal for the guest connection `to`; dropped while no room is open. */
  signal(data: SignalData, to: string): void;
}

export function createHostRoom(hooks: HostRoomHooks): HostRoom {
  let state: RoomState = { code: null, codeExpires: null, codeStatus: "none" };
  let iceServers: IceServerRecord[] = [];
  let connection: SignalingConnection | null = null;
  let timer: ReturnType<typeof setTimeout> | undefined;
  // Attempts in a row that ended without a room; an open room starts the count again.
  let failures = 0;

  const setState = (next: RoomState) => {
    state = next;
    hooks.onChange(state);
  };
  const stopTimer = () => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
  };
  const dropConnection = () => {
    connection?.close();
    connection = null;
  };

  const lose = () => {
    stopTimer();
    dropConnection();
    failures++;
    timer = setTimeout(() => {
      timer = undefined;
      if (state.codeStatus === "unreachable") open();
    }, roomRetryDelay(failures));
    setState({ code: null, codeExpires: null, codeStatus: "unreachable" });
  };

  const open = () => {
    stopTimer();
    dropConnection();
    setState({ code: null, codeExpires: null, codeStatus: "opening" });
    timer = setTimeout(lose, roomOpenTimeoutMs);
    const opened: SignalingConnection = hooks.openSignaling({ role: "host" }, (message) => {
      if (connection !== opened) return;
      switch (message.type) {
        case "room": {
          stopTimer();
          failures = 0;
          iceServers = Array.isArray(message.iceServers) ? message.iceServers : [];
          const expires = Number(message.expires);
          setState({ code: String(message.code), codeExpires: expires, codeStatus: "open" });
          timer = setTimeout(
            () => {
              timer = undefined;
              setState({ ...state, codeStatus: "expired" });
            },
            Math.max(0, expires - hooks.now()),
          );
          hooks.onRoom(state.code!);
          return;
        }
        case "signal":
          if (typeof message.from === "string") hooks.onSignal(message.from, message.data);
          return;
        case "left":
          if (typeof message.id === "string") hooks.onLeft(message.id);
          return;
        case "closed":
        case "error":
          connection = null;
          lose();
      }
    });
    connection = opened;
  };

  const close = () => {
    stopTimer();
    dropConnection();
    failures = 0;
    setState({ code: null, codeExpires: null, codeStatus: "none" });
  };

  return {
    get state() {
      return state;
    },
    get iceServers() {
      return iceServers;
    },
    open,
    close,
    newCode() {
      close();
      open();
    },
    signal(data, to) {
      connection?.signal(data, to);
    },
  };
}
