/**
 * The signaling service: rooms by session code, each with one host connection and up to eight
 * guest connections, and the relay of connection signals between a room's host and its guests.
 * It never reads or logs what a signal carries beyond its `kind`.
 */

import { randomBytes, randomInt } from "node:crypto";
import type { IncomingMessage, Server } from "node:http";
import type { Duplex } from "node:stream";
import { performance } from "node:perf_hooks";
import { WebSocketServer, type RawData, type WebSocket } from "ws";
import {
  canonicalSessionCode,
  hostPath,
  isSignalData,
  joinPathPrefix,
  maxSignalingFrameBytes,
  sessionCodeAlphabet,
  sessionCodeLength,
  type IceServerRecord,
  type ServiceMessage,
  type SignalingErrorReason,
} from "../../../apps/desktop/ui/src/collab/signalingProtocol.js";
import { AddressLimiter, type RateLimit } from "./rateLimit.js";

export interface SignalingOptions {
  /** Wall clock in milliseconds since 1970, for code expiry. */
  now: () => number;
  codeLifetimeMs: number;
  maxGuests: number;
  iceServers: IceServerRecord[];
  roomLimit: RateLimit;
  joinLimit: RateLimit;
  maxConnectionsPerAddress: number;
  /** A connection that sends nothing (not even a ping) for this long is dropped. */
  idleTimeoutMs: number;
  log: (line: string) => void;
}

export const defaultSignalingOptions: SignalingOptions = {
  now: Date.now,
  codeLifetimeMs: 30 * 60_000,
  maxGuests: 8,
  iceServers: [],
  roomLimit: { perMinute: 20, burst: 20 },
  joinLimit: { perMinute: 60, burst: 60 },
  maxConnectionsPerAddress: 100,
  idleTimeoutMs: 90_000,
  log: (line) => console.error(line),
};

const maxBufferedBytes = 1024 * 1024;

interface Peer {
  id: string;
  socket: WebSocket;
  room: Room;
  lastSeen: number;
}

interface Room {
  code: string;
  expires: number;
  host: Peer;
  guests: Map<string, Peer>;
}

type Route =
  | { role: "host"; version: number }
  | { role: "guest"; version: number; code: string | null; rejoin: boolean };

/** The route a request's path and query name, or null for any other path. */
function routeOf(url: string | undefined): Route | null {
  const parsed = new URL(url ?? "/", "http://service");
  const version = Number(parsed.searchParams.get("v") ?? "0");
  if (parsed.pathname === hostPath) return { role: "host", version };
  if (!parsed.pathname.startsWith(joinPathPrefix)) return null;
  let code: string | null;
  try {
    code = decodeURIComponent(parsed.pathname.slice(joinPathPrefix.length));
  } catch {
    code = null;
  }
  return {
    role: "guest",
    version,
    code,
    rejoin: parsed.searchParams.get("rejoin") === "1",
  };
}

export interface SignalingService {
  /** Live rooms, for tests and benchmarks. */
  readonly roomCount: number;
  close(): Promise<void>;
}

/** Serves the signaling protocol on `server`'s WebSocket upgrades. */
export function attachSignaling(
  server: Server,
  overrides: Partial<SignalingOptions> = {},
): SignalingService {
  const options = { ...defaultSignalingOptions, ...overrides };
  const monotonic = () => performance.now();
  const rooms = new Map<string, Room>();
  const peers = new Set<Peer>();
  const connectionsByAddress = new Map<string, number>();
  const roomLimiter = new AddressLimiter(options.roomLimit, monotonic);
  const joinLimiter = new AddressLimiter(options.joinLimit, monotonic);
  const sockets = new WebSocketServer({
    noServer: true,
    maxPayload: maxSignalingFrameBytes,
  });
  let issued = 0;

  const newId = () => `${(++issued).toString(36)}.${randomBytes(6).toString("hex")}`;
  const newCode = () => {
    for (;;) {
      let raw = "";
      for (let i = 0; i < sessionCodeLength; i++) raw += sessionCodeAlphabet[randomInt(32)];
      const code = canonicalSessionCode(raw);
      if (!rooms.has(code)) return code;
    }
  };
  // A peer that does not read its socket gets no more once 1 MiB waits for it, so a flood of
  // signals or pings cannot fill the service's memory; the session's time-outs cover the loss.
  const send = (socket: WebSocket, message: ServiceMessage) => {
    if (socket.readyState === socket.OPEN && socket.bufferedAmount < maxBufferedBytes)
      socket.send(JSON.stringify(message));
  };
  const refuse = (socket: WebSocket, reason: SignalingErrorReason) => {
    options.log(`refused a connection: ${reason}`);
    send(socket, { type: "error", reason });
    socket.close(1000);
  };
  const drop = (peer: Peer, why: string) => {
    options.log(`closed a connection: ${why}`);
    peer.socket.close(1008);
  };

  const relay = (peer: Peer, text: string) => {
    let message: unknown;
    try {
      message = JSON.parse(text);
    } catch {
      return drop(peer, "frame is not JSON");
    }
    if (typeof message !== "object" || message === null || Array.isArray(message))
      return drop(peer, "frame is not a message");
    const { type, data, to } = message as {
      type?: unknown;
      data?: unknown;
      to?: unknown;
    };
    if (type === "ping") return send(peer.socket, { type: "pong" });
    if (type !== "signal") return drop(peer, "unknown message type");
    if (!isSignalData(data)) return;
    const room = peer.room;
    if (peer === room.host) {
      const guest = typeof to === "string" ? room.guests.get(to) : undefined;
      if (guest) send(guest.socket, { type: "signal", data });
    } else if (room.guests.get(peer.id) === peer) {
      send(room.host.socket, { type: "signal", from: peer.id, data });
    }
  };

  const leave = (peer: Peer) => {
    peers.delete(peer);
    const room = peer.room;
    if (peer === room.host) {
      if (rooms.get(room.code) === room) rooms.delete(room.code);
      for (const guest of room.guests.values()) refuse(guest.socket, "host_left");
      room.guests.clear();
    } else if (room.guests.delete(peer.id)) {
      send(room.host.socket, { type: "left", id: peer.id });
    }
  };

  /** Admits a connection to a new or existing room, or refuses it with a reason. */
  const admit = (socket: WebSocket, route: Route, address: string): Peer | null => {
    if (!(Number.isInteger(route.version) && route.version >= 1)) {
      refuse(socket, "old_version");
      return null;
    }
    const peer = { id: newId(), socket, lastSeen: monotonic() } as Peer;
    if (route.role === "host") {
      if (!roomLimiter.take(address)) {
        refuse(socket, "rate_limited");
        return null;
      }
      const code = newCode();
      peer.room = {
        code,
        expires: options.now() + options.codeLifetimeMs,
        host: peer,
        guests: new Map(),
      };
      rooms.set(code, peer.room);
      send(socket, {
        type: "room",
        code,
        expires: peer.room.expires,
        iceServers: options.iceServers,
      });
      return peer;
    }
    if (!joinLimiter.take(address)) {
      refuse(socket, "rate_limited");
      return null;
    }
    const room = route.code === null ? undefined : rooms.get(route.code);
    // A returning guest may come back after the code's time: the host still decides.
    const reason: SignalingErrorReason | null = !room
      ? "no_session"
      : options.now() > room.expires && !route.rejoin
        ? "expired"
        : room.guests.size >= options.maxGuests
          ? "full"
          : null;
    if (reason || !room) {
      refuse(socket, reason ?? "no_session");
      return null;
    }
    peer.room = room;
    room.guests.set(peer.id, peer);
    send(socket, { type: "joined", iceServers: options.iceServers });
    return peer;
  };

  const onConnection = (socket: WebSocket, route: Route, address: string) => {
    socket.on("error", () => socket.terminate());
    const peer = admit(socket, route, address);
    if (!peer) return;
    peers.add(peer);
    socket.on("close", () => leave(peer));
    socket.on("message", (data: RawData, isBinary: boolean) => {
      peer.lastSeen = monotonic();
      if (isBinary) return drop(peer, "binary frame");
      relay(peer, data.toString());
    });
  };

  const onUpgrade = (request: IncomingMessage, stream: Duplex, head: Buffer) => {
    const route = routeOf(request.url);
    const address = request.socket.remoteAddress ?? "";
    const live = connectionsByAddress.get(address) ?? 0;
    if (!route || live >= options.maxConnectionsPerAddress) {
      stream.end(
        `HTTP/1.1 ${route ? "429 Too Many Requests" : "404 Not Found"}\r\nConnection: close\r\n\r\n`,
      );
      return;
    }
    connectionsByAddress.set(address, live + 1);
    sockets.handleUpgrade(request, stream, head, (socket) => {
      socket.once("close", () => release(address));
      onConnection(socket, route, address);
    });
  };
  const release = (address: string) => {
    const left = (connectionsByAddress.get(address) ?? 1) - 1;
    if (left > 0) connectionsByAddress.set(address, left);
    else connectionsByAddress.delete(address);
  };
  server.on("upgrade", onUpgrade);

  const sweep = setInterval(
    () => {
      const stale = monotonic() - options.idleTimeoutMs;
      for (const peer of peers) if (peer.lastSeen < stale) peer.socket.terminate();
      roomLimiter.sweep();
      joinLimiter.sweep();
    },
    Math.max(1000, options.idleTimeoutMs / 3),
  );
  sweep.unref();

  return {
    get roomCount() {
      return rooms.size;
    },
    async close() {
      clearInterval(sweep);
      server.off("upgrade", onUpgrade);
      for (const peer of peers) peer.socket.terminate();
      await new Promise<void>((done) => sockets.close(() => done()));
    },
  };
}
