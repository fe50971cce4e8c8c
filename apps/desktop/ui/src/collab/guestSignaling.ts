/**
 * A guest's connections to the signaling service: the first join with its time-out, and the
 * rejoin attempts of a guest whose link to the host dropped, every 3 s within its rejoin window,
 * until the service says the host's room is gone.
 * The session owns the phase, the rejoin ticket and the link to the host; this module reports
 * what the service answered and when the session has to end or give up.
 */

import type { OpenSignaling } from "./hostRoom";
import type { SessionEndReason } from "./sessionEndMessages";
import type { SignalingConnection } from "./signalingSocket";
import { guestEndReasons, type IceServerRecord, type SignalData } from "./signalingProtocol";

/** How long a first join may stay "connecting". */
export const joinTimeoutMs = 15000;
/** Pause between rejoin attempts. */
export const reconnectRetryMs = 3000;
/** How long a guest keeps trying to rejoin. */
export const awayGraceMs = 120000;

export type GuestPhase =
  "connecting" | "waiting" | "syncing" | "guest" | "reconnecting" | "disconnected" | "other";

export interface RejoinTicket {
  key: string;
  code: string | null;
  /** Milliseconds since 1970; 0 until the first loss. */
  until: number;
}

export interface GuestSignalingHooks {
  openSignaling: OpenSignaling;
  now(): number;
  phase(): GuestPhase;
  ticket(): RejoinTicket | null;
  /** Whether a peer link to the host exists (the service no longer matters then). */
  hasHostLink(): boolean;
  /** The service let this connection in: send the join request. */
  onJoined(iceServers: IceServerRecord[], rejoining: boolean): void;
  onSignal(data: SignalData): void;
  /** The session has to end with `reason`. */
  onEnd(reason: SessionEndReason): void;
  /** A rejoin attempt starts: the session enters "reconnecting". */
  onReconnecting(): void;
  /** Before an attempt is retried: the session drops its link to the host and its timers. */
  onRetrying(): void;
  /** The rejoin window ran out: the session shows "disconnected". */
  onDisconnected(): void;
}

export interface GuestSignaling {
  /** A first join with the canonical `code`. */
  join(code: string): void;
  /** Rejoin with the session's ticket. */
  reconnect(): void;
  /** The current attempt failed: try again after the pause, within the window. */
  retry(): void;
  /** Restarts the rejoin window and reconnects at once. */
  rejoinNow(): void;
  signal(data: SignalData): void;
  /** Closes the connection and stops every timer. */
  stop(): void;
}

export function createGuestSignaling(hooks: GuestSignalingHooks): GuestSignaling {
  let connection: SignalingConnection | null = null;
  let joinTimer: ReturnType<typeof setTimeout> | undefined;
  let retryTimer: ReturnType<typeof setTimeout> | undefined;

  const stopJoinTimer = () => {
    clearTimeout(joinTimer);
    joinTimer = undefined;
  };
  const stopRetryTimer = () => {
    clearTimeout(retryTimer);
    retryTimer = undefined;
  };
  const dropConnection = () => {
    connection?.close();
    connection = null;
  };

  const connect = (code: string, rejoining: boolean) => {
    dropConnection();
    const opened: SignalingConnection = hooks.openSignaling(
      { role: "guest", code, rejoin: rejoining },
      (message) => {
        if (connection !== opened) return;
        switch (message.type) {
          case "joined":
            if (!rejoining) stopJoinTimer();
            hooks.onJoined(Array.isArray(message.iceServers) ? message.iceServers : [], rejoining);
            return;
          case "signal":
            hooks.onSignal(message.data);
            return;
          case "error": {
            if (hooks.hasHostLink()) return;
            // The service no longer has the host's room: the host's program closed or lost its
            // connection, and no later attempt can find the session again.
            if (rejoining && (message.reason === "no_session" || message.reason === "host_left"))
              return hooks.onEnd("host_gone");
            if (rejoining) return retry();
            const reason = (guestEndReasons as readonly string[]).includes(message.reason)
              ? (message.reason as SessionEndReason)
              : "lost";
            return hooks.onEnd(reason);
          }
          case "closed": {
            if (hooks.hasHostLink()) return;
            if (rejoining) return retry();
            const phase = hooks.phase();
            if (phase === "connecting" || phase === "waiting")
              hooks.onEnd(message.opened ? "lost" : "unreachable");
          }
        }
      },
    );
    connection = opened;
  };

  const reconnect = () => {
    const ticket = hooks.ticket();
    if (!ticket?.code) return hooks.onEnd("lost");
    hooks.onReconnecting();
    connect(ticket.code, true);
  };

  const retry = () => {
    stopRetryTimer();
    dropConnection();
    hooks.onRetrying();
    const ticket = hooks.ticket();
    if (!ticket) return hooks.onEnd("lost");
    if (hooks.now() > ticket.until) return hooks.onDisconnected();
    retryTimer = setTimeout(() => {
      retryTimer = undefined;
      reconnect();
    }, reconnectRetryMs);
  };

  return {
    join(code) {
      connect(code, false);
      stopJoinTimer();
      joinTimer = setTimeout(() => {
        joinTimer = undefined;
        if (hooks.phase() === "connecting") hooks.onEnd("unreachable");
      }, joinTimeoutMs);
    },
    reconnect,
    retry,
    rejoinNow() {
      stopRetryTimer();
      const ticket = hooks.ticket();
      if (ticket) ticket.until = hooks.now() + awayGraceMs;
      reconnect();
    },
    signal(data) {
      connection?.signal(data);
    },
    stop() {
      stopJoinTimer();
      stopRetryTimer();
      dropConnection();
    },
  };
}
