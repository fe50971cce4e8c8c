/**
 * Bounds what clients may leave unfinished before their WebSocket upgrade, so that a burst of
 * connections cannot take every file the process may open. A connection counts against its
 * address from the moment it is accepted until its request headers are complete (or it
 * closes): an address holding `maxUnfinishedPerAddress` such connections, or the process
 * holding `maxUnfinished` over all addresses, gets no new connection meanwhile. A connection
 * must send its first bytes within `firstByteTimeoutMs` and complete its headers within
 * `headerTimeoutMs`. A trusted load balancer passes on only whole requests and carries many
 * clients: it is exempt.
 */

import { readFileSync } from "node:fs";
import type { Server } from "node:http";
import type { Socket } from "node:net";
import { addressKey, isTrustedProxy } from "./rateLimit.js";

export interface UpgradeGuardOptions {
  maxUnfinishedPerAddress: number;
  maxUnfinished: number;
  firstByteTimeoutMs: number;
  headerTimeoutMs: number;
  trustedProxies: readonly string[];
  log: (line: string) => void;
}

export interface UpgradeGuard {
  /** The socket's request headers are complete. */
  settle(socket: Socket): void;
  /** Connections accepted whose request is not complete yet, for tests. */
  readonly unfinished: number;
  close(): void;
}

/**
 * The process's limit of open files (the soft one), or null where it cannot be read. Only
 * Linux shows it to the process without a native call.
 */
export function openFilesLimit(): number | null {
  try {
    const limits = readFileSync("/proc/self/limits", "utf8");
    const soft = /^Max open files\s+(\d+)/m.exec(limits)?.[1];
    return soft === undefined ? null : Number(soft);
  } catch {
    return null;
  }
}

/**
 * A quarter of the open-files limit: the rest stays for upgraded connections, Redis and the
 * process itself. Unfinished requests normally last a round trip, so a thousand is plenty.
 */
export function defaultMaxUnfinished(limit = openFilesLimit()): number {
  return limit === null ? 256 : Math.max(16, Math.min(1024, Math.floor(limit / 4)));
}

interface Waiting {
  socket: Socket;
  key: string;
  timers: NodeJS.Timeout[];
}

// The plain socket and, behind TLS, the decrypted one share the peer's address and port, which
// is how a request found on the decrypted socket finds the connection it came on.
const peerOf = (socket: Socket) => `${socket.remoteAddress} ${socket.remotePort}`;

export function guardUpgrades(server: Server, options: UpgradeGuardOptions): UpgradeGuard {
  const waiting = new Map<string, Waiting>();
  const perAddress = new Map<string, number>();

  const forget = (peer: string) => {
    const entry = waiting.get(peer);
    if (!entry) return;
    for (const timer of entry.timers) clearTimeout(timer);
    waiting.delete(peer);
    const left = (perAddress.get(entry.key) ?? 1) - 1;
    if (left > 0) perAddress.set(entry.key, left);
    else perAddress.delete(entry.key);
  };

  // On the TCP connection itself, also behind TLS: a client that never completes its
  // handshake holds a file as long as one that never sends its headers.
  const onConnection = (socket: Socket) => {
    const address = socket.remoteAddress ?? "";
    if (isTrustedProxy(address, options.trustedProxies)) return;
    const key = addressKey(address);
    const held = perAddress.get(key) ?? 0;
    if (held >= options.maxUnfinishedPerAddress || waiting.size >= options.maxUnfinished) {
      options.log("refused a connection: too many unfinished requests");
      socket.destroy();
      return;
    }
    const peer = peerOf(socket);
    const close = (why: string) => () => {
      options.log(`closed a connection: ${why}`);
      socket.destroy();
    };
    const silent = setTimeout(() => {
      if (socket.bytesRead === 0) close("nothing sent in time")();
    }, options.firstByteTimeoutMs);
    const slow = setTimeout(close("request headers not complete in time"), options.headerTimeoutMs);
    silent.unref();
    slow.unref();
    waiting.set(peer, { socket, key, timers: [silent, slow] });
    perAddress.set(key, held + 1);
    // Only this connection's own entry: after it settled, another may come from the same port.
    socket.once("close", () => waiting.get(peer)?.socket === socket && forget(peer));
  };
  const settle = (socket: Socket) => forget(peerOf(socket));
  const onRequest = (request: { socket: Socket }) => settle(request.socket);

  server.on("connection", onConnection);
  server.on("request", onRequest);
  return {
    settle,
    get unfinished() {
      return waiting.size;
    },
    close() {
      server.off("connection", onConnection);
      server.off("request", onRequest);
      for (const peer of [...waiting.keys()]) forget(peer);
    },
  };
}
