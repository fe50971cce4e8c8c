/**
 * One WebSocket connection to the signaling service: a host's for its room, or a guest's for one
 * attempt to join. It passes the service's messages on, sends connection signals and keeps
 * itself alive with a ping. The WebSocket constructor and the endpoint can be handed in, so that
 * tests and other hosts can replace them.
 */

import { signalingEndpoint } from "./signalingEndpoint";
import {
  collabProtocolVersion,
  hostPath,
  joinPathPrefix,
  type ServiceMessage,
  type SignalData,
} from "./signalingProtocol";

/** Interval of the keep-alive ping. */
export const signalingPingMs = 30000;

export type SignalingOptions = { role: "host" } | { role: "guest"; code: string; rejoin: boolean };

/** What the session receives: the service's messages but `pong`, and the socket's closing. */
export type SignalingMessage =
  Exclude<ServiceMessage, { type: "pong" }> | { type: "closed"; opened: boolean };

export interface SignalingConnection {
  /** Sends a signal (to the guest connection `to` when the host names one); dropped unless open. */
  signal(data: SignalData, to?: string): void;
  /** Stops the ping and closes the socket; no `closed` message follows. */
  close(): void;
}

/** The part of a WebSocket the connection uses. */
export interface SignalingSocket {
  readonly readyState: number;
  send(text: string): void;
  close(): void;
  onopen: ((event: unknown) => void) | null;
  onclose: ((event: unknown) => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
}

export interface SignalingTransport {
  /** The service's address without a path, e.g. "wss://signal.example". */
  endpoint: string;
  createSocket(url: string): SignalingSocket;
}

const webSocketOpen = 1;

const browserTransport = (): SignalingTransport => ({
  endpoint: signalingEndpoint,
  createSocket: (url) => new WebSocket(url) as unknown as SignalingSocket,
});

/** The connection's address: endpoint, path for the role, protocol number and rejoin flag. */
export function signalingUrl(endpoint: string, options: SignalingOptions): string {
  const path =
    options.role === "host" ? hostPath : joinPathPrefix + encodeURIComponent(options.code);
  const rejoin = options.role === "guest" && options.rejoin ? "&rejoin=1" : "";
  return `${endpoint}${path}?v=${collabProtocolVersion}${rejoin}`;
}

/** A frame from the service -> its message, or null for frames to ignore. */
function readFrame(data: unknown): SignalingMessage | null {
  if (typeof data !== "string") return null;
  let value: unknown;
  try {
    value = JSON.parse(data);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const type = (value as { type?: unknown }).type;
  if (typeof type !== "string" || type === "pong" || type === "closed") return null;
  return value as SignalingMessage;
}

export function openSignalingSocket(
  options: SignalingOptions,
  onMessage: (message: SignalingMessage) => void,
  transport: SignalingTransport = browserTransport(),
): SignalingConnection {
  let socket: SignalingSocket;
  try {
    socket = transport.createSocket(signalingUrl(transport.endpoint, options));
  } catch {
    queueMicrotask(() => onMessage({ type: "closed", opened: false }));
    return { signal: () => {}, close: () => {} };
  }
  let opened = false;
  let finished = false;
  let ping: ReturnType<typeof setInterval> | undefined;
  const stopPing = () => {
    if (ping !== undefined) clearInterval(ping);
    ping = undefined;
  };
  const send = (text: string) => {
    if (socket.readyState === webSocketOpen) socket.send(text);
  };

  socket.onopen = () => {
    if (finished) return;
    opened = true;
    ping = setInterval(() => send('{"type":"ping"}'), signalingPingMs);
  };
  socket.onmessage = (event) => {
    if (finished) return;
    const message = readFrame(event.data);
    if (message) onMessage(message);
  };
  socket.onclose = () => {
    stopPing();
    if (finished) return;
    finished = true;
    onMessage({ type: "closed", opened });
  };

  return {
    signal(data, to) {
      if (finished) return;
      send(
        JSON.stringify(to === undefined ? { type: "signal", data } : { type: "signal", data, to }),
      );
    },
    close() {
      if (finished) return;
      finished = true;
      stopPing();
      socket.close();
    },
  };
}
