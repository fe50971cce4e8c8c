/**
 * The signaling service: rooms by session code, each with one host connection and up to eight
 * guest connections, and the relay of connection signals between a room's host and its guests.
 * What other instances must see (live codes, guests, counters) lives in a `RoomStore`; this
 * file holds the sockets of this instance, and a room here is the part of a room whose sockets
 * are here. A signal for a socket elsewhere goes out on the room's channel. It never reads or
 * logs what a signal carries beyond its `kind`.
 */

import { createHmac, randomBytes, randomInt } from "node:crypto";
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
import { addressKey, clientAddress, type RateLimit } from "./rateLimit.js";
import { MemoryRoomStore, type Envelope, type RoomStore } from "./roomStore.js";
import { defaultMaxUnfinished, guardUpgrades } from "./upgradeGuard.js";

export interface SignalingOptions {
  /** Wall clock in milliseconds since 1970, for code expiry. */
  now: () => number;
  codeLifetimeMs: number;
  maxGuests: number;
  iceServers: IceServerRecord[];
  roomLimit: RateLimit;
  joinLimit: RateLimit;
  /** Messages one connection may send; past them it is closed. */
  messageLimit: RateLimit;
  maxConnectionsPerAddress: number;
  /** Connections an address may hold before their request headers are complete. */
  maxUnfinishedPerAddress: number;
  /** The same over all addresses: below the process's open-files limit. */
  maxUnfinished: number;
  /** A connection that sends nothing for this long is closed. */
  firstByteTimeoutMs: number;
  headerTimeoutMs: number;
  /** Addresses of load balancers whose X-Forwarded-For names the client. */
  trustedProxies: string[];
  /** A connection that sends nothing (not even a ping) for this long is dropped. */
  idleTimeoutMs: number;
  /** Where rooms are shared; by default this process alone. */
  store?: RoomStore;
  /** Key under which codes are hashed in the log; random unless instances share one. */
  logSalt: string;
  log: (line: string) => void;
}

export const defaultSignalingOptions: SignalingOptions = {
  now: Date.now,
  codeLifetimeMs: 30 * 60_000,
  maxGuests: 8,
  iceServers: [],
  roomLimit: { perMinute: 20, burst: 20 },
  joinLimit: { perMinute: 60, burst: 60 },
  messageLimit: { perMinute: 600, burst: 300 },
  maxConnectionsPerAddress: 100,
  maxUnfinishedPerAddress: 4,
  maxUnfinished: defaultMaxUnfinished(),
  firstByteTimeoutMs: 3000,
  headerTimeoutMs: 10_000,
  trustedProxies: [],
  idleTimeoutMs: 90_000,
  logSalt: randomBytes(16).toString("hex"),
  log: (line) => console.error(line),
};

const maxBufferedBytes = 1024 * 1024;

interface Peer {
  id: string;
  socket: WebSocket;
  room: Room;
  lastSeen: number;
  /** The connection's message bucket. */
  tokens: number;
  tokensAt: number;
}

/** The sockets of one room on this instance: its host when the host is here, and its guests. */
interface Room {
  code: string;
  expires: number;
  host: Peer | null;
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
  /** Rooms hosted here, for tests and benchmarks. */
  readonly roomCount: number;
  /** Connections whose request is not complete yet, for tests. */
  readonly unfinishedRequests: number;
  /** Whether new rooms and guests can be admitted (the room store answers). */
  ready(): boolean;
  close(): Promise<void>;
}

/** Serves the signaling protocol on `server`'s WebSocket upgrades. */
export function attachSignaling(
  server: Server,
  overrides: Partial<SignalingOptions> = {},
): SignalingService {
  const options = { ...defaultSignalingOptions, ...overrides };
  const monotonic = () => performance.now();
  const store = options.store ?? new MemoryRoomStore(monotonic);
  const rooms = new Map<string, Room>();
  const peers = new Set<Peer>();
  /**
   * Rooms and guests being admitted, code by peer id: their store write is done or on its way,
   * and this instance does not hold them yet.
   */
  const admitting = new Map<string, string>();
  /** Connections this instance counted in the store, by address key. */
  const counted = new Map<string, number>();
  let hosted = 0;
  const sockets = new WebSocketServer({
    noServer: true,
    maxPayload: maxSignalingFrameBytes,
  });
  const guard = guardUpgrades(server, options);
  let issued = 0;

  const roomTag = (code: string) =>
    createHmac("sha256", options.logSalt).update(code).digest("hex").slice(0, 12);
  const log = (line: string, room?: Room) =>
    options.log(room ? `${line} room=${roomTag(room.code)}` : line);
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
  const refuse = (socket: WebSocket, reason: SignalingErrorReason, room?: Room) => {
    log(`refused a connection: ${reason}`, room);
    send(socket, { type: "error", reason });
    socket.close(1000);
  };
  const drop = (peer: Peer, why: string) => {
    log(`closed a connection: ${why}`, peer.room);
    peer.socket.close(1008);
  };

  /** This instance's part of room `code`, watching the room's channel while it exists. */
  const localRoom = async (code: string, expires: number): Promise<Room> => {
    const known = rooms.get(code);
    if (known) return known;
    const room: Room = { code, expires, host: null, guests: new Map() };
    rooms.set(code, room);
    try {
      await store.watch(code, (envelope) => receiveEnvelope(room, envelope));
    } catch (error) {
      forgetIfEmpty(room);
      throw error;
    }
    return room;
  };
  const forgetIfEmpty = (room: Room) => {
    if (room.host || room.guests.size > 0 || rooms.get(room.code) !== room) return;
    rooms.delete(room.code);
    store.unwatch(room.code);
  };
  /** The room has ended: its guests here are told so and let go. */
  const endRoom = (room: Room) => {
    for (const guest of room.guests.values()) {
      void store.leave(room.code, guest.id);
      refuse(guest.socket, "host_left", room);
    }
    room.guests.clear();
    forgetIfEmpty(room);
  };

  const receiveEnvelope = (room: Room, envelope: Envelope) => {
    if (envelope.t === "guest") {
      if (room.host)
        send(room.host.socket, { type: "signal", from: envelope.from, data: envelope.data });
    } else if (envelope.t === "host") {
      const guest = room.guests.get(envelope.to);
      if (guest) send(guest.socket, { type: "signal", data: envelope.data });
    } else if (envelope.t === "left") {
      // A guest of this instance is never reported gone by another.
      if (room.host && !room.guests.has(envelope.id))
        send(room.host.socket, { type: "left", id: envelope.id });
    } else if (!room.host) endRoom(room);
  };

  const underMessageLimit = (peer: Peer) => {
    const now = monotonic();
    const { perMinute, burst } = options.messageLimit;
    peer.tokens = Math.min(burst, peer.tokens + ((now - peer.tokensAt) * perMinute) / 60_000);
    peer.tokensAt = now;
    if (peer.tokens < 1) return false;
    peer.tokens -= 1;
    return true;
  };

  const relay = (peer: Peer, text: string) => {
    if (!underMessageLimit(peer)) return drop(peer, "too many messages");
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
      if (typeof to !== "string") return;
      const guest = room.guests.get(to);
      // A guest elsewhere: the instance that holds `to` in this room, if any, delivers it.
      if (guest) send(guest.socket, { type: "signal", data });
      else store.publish(room.code, { t: "host", to, data });
    } else if (room.guests.get(peer.id) === peer) {
      if (room.host) send(room.host.socket, { type: "signal", from: peer.id, data });
      else store.publish(room.code, { t: "guest", from: peer.id, data });
    }
  };

  const leave = (peer: Peer) => {
    peers.delete(peer);
    const room = peer.room;
    if (peer === room.host) {
      room.host = null;
      hosted--;
      void store.closeRoom(room.code);
      store.publish(room.code, { t: "end" });
      log("closed a room", room);
      endRoom(room);
    } else if (room.guests.get(peer.id) === peer) {
      room.guests.delete(peer.id);
      void store.leave(room.code, peer.id);
      if (room.host) send(room.host.socket, { type: "left", id: peer.id });
      else store.publish(room.code, { t: "left", id: peer.id });
      forgetIfEmpty(room);
    }
  };

  /** Admits a connection to a new or existing room, or refuses it with a reason. */
  const admit = async (socket: WebSocket, route: Route, key: string): Promise<Peer | null> => {
    if (!(Number.isInteger(route.version) && route.version >= 1)) {
      refuse(socket, "old_version");
      return null;
    }
    // Without the shared store no room can be opened or found: the service is at capacity.
    if (!store.ready()) {
      refuse(socket, "full");
      return null;
    }
    const now = monotonic();
    const peer = { id: newId(), socket, lastSeen: now, tokensAt: now } as Peer;
    peer.tokens = options.messageLimit.burst;
    if (route.role === "host") {
      if (!(await store.take("room", key, options.roomLimit))) {
        refuse(socket, "rate_limited");
        return null;
      }
      const expires = options.now() + options.codeLifetimeMs;
      let code = newCode();
      admitting.set(peer.id, code);
      try {
        while (!(await store.openRoom(code, peer.id, expires)))
          admitting.set(peer.id, (code = newCode()));
        try {
          peer.room = await localRoom(code, expires);
        } catch (error) {
          void store.closeRoom(code);
          throw error;
        }
        peer.room.host = peer;
      } finally {
        admitting.delete(peer.id);
      }
      hosted++;
      log("opened a room", peer.room);
      send(socket, { type: "room", code, expires, iceServers: options.iceServers });
      return peer;
    }
    if (!(await store.take("join", key, options.joinLimit))) {
      refuse(socket, "rate_limited");
      return null;
    }
    const code = route.code;
    if (code === null) {
      refuse(socket, "no_session");
      return null;
    }
    admitting.set(peer.id, code);
    try {
      const verdict = await store.join(code, peer.id, {
        rejoin: route.rejoin,
        now: options.now(),
        maxGuests: options.maxGuests,
      });
      if (!verdict.admitted) {
        refuse(socket, verdict.reason);
        return null;
      }
      try {
        peer.room = await localRoom(code, verdict.expires);
      } catch (error) {
        void store.leave(code, peer.id);
        throw error;
      }
      peer.room.guests.set(peer.id, peer);
    } finally {
      admitting.delete(peer.id);
    }
    send(socket, { type: "joined", iceServers: options.iceServers });
    return peer;
  };

  const onConnection = (socket: WebSocket, route: Route, key: string) => {
    socket.on("error", () => socket.terminate());
    // Frames that come while admission waits on the store are handled once it is done.
    let peer: Peer | null = null;
    let closed = false;
    const early: [RawData, boolean][] = [];
    const receive = (admitted: Peer, data: RawData, isBinary: boolean) => {
      admitted.lastSeen = monotonic();
      if (isBinary) return drop(admitted, "binary frame");
      relay(admitted, data.toString());
    };
    socket.on("message", (data: RawData, isBinary: boolean) => {
      if (peer) receive(peer, data, isBinary);
      else if (early.push([data, isBinary]) > options.messageLimit.burst) socket.terminate();
    });
    socket.on("close", () => {
      closed = true;
      if (peer) leave(peer);
    });
    admit(socket, route, key).then(
      (admitted) => {
        if (!admitted) return;
        peers.add(admitted);
        if (closed) return leave(admitted);
        peer = admitted;
        for (const [data, isBinary] of early.splice(0)) receive(admitted, data, isBinary);
      },
      () => refuse(socket, "full"),
    );
  };

  const release = (key: string) => {
    const left = (counted.get(key) ?? 1) - 1;
    if (left > 0) counted.set(key, left);
    else counted.delete(key);
    store.release(key);
  };
  const onUpgrade = async (request: IncomingMessage, stream: Duplex, head: Buffer) => {
    guard.settle(request.socket);
    const route = routeOf(request.url);
    const key = addressKey(clientAddress(request, options.trustedProxies));
    // A store that does not answer admits the connection uncounted; admission refuses it then.
    const counts = route
      ? await store.connect(key, options.maxConnectionsPerAddress).catch(() => null)
      : false;
    if (counts) counted.set(key, (counted.get(key) ?? 0) + 1);
    if (stream.destroyed) {
      if (counts) release(key);
      return;
    }
    if (counts === false) {
      stream.end(
        `HTTP/1.1 ${route ? "429 Too Many Requests" : "404 Not Found"}\r\nConnection: close\r\n\r\n`,
      );
      return;
    }
    sockets.handleUpgrade(request, stream, head, (socket) => {
      if (counts) socket.once("close", () => release(key));
      onConnection(socket, route!, key);
    });
  };
  server.on("upgrade", onUpgrade);

  store.resume(
    () => ({
      rooms: [...rooms.values()].flatMap((room) =>
        room.host ? [[room.code, room.host.id, room.expires] as [string, string, number]] : [],
      ),
      guests: [...rooms.values()].flatMap((room) =>
        [...room.guests.keys()].map((id) => [room.code, id] as [string, string]),
      ),
      conns: [...counted],
      pending: [...admitting].map(([id, code]) => [code, id] as [string, string]),
    }),
    (code) => {
      const host = rooms.get(code)?.host;
      if (host) drop(host, "room taken by another instance");
    },
  );

  const sweep = setInterval(
    () => {
      const stale = monotonic() - options.idleTimeoutMs;
      for (const peer of peers) if (peer.lastSeen < stale) peer.socket.terminate();
    },
    Math.max(1000, options.idleTimeoutMs / 3),
  );
  sweep.unref();

  return {
    get roomCount() {
      return hosted;
    },
    get unfinishedRequests() {
      return guard.unfinished;
    },
    ready: () => store.ready(),
    async close() {
      clearInterval(sweep);
      guard.close();
      server.off("upgrade", onUpgrade);
      for (const peer of peers) peer.socket.terminate();
      await new Promise<void>((done) => sockets.close(() => done()));
      if (!options.store) await store.close();
    },
  };
}
