/**
 * Bounds what an address may leave unfinished before its WebSocket upgrade: a connection must
 * complete its request headers within `headerTimeoutMs`, and an address that holds
 * `maxUnfinishedPerAddress` requests it began and did not finish gets no new connection until
 * one of them ends. A request counts as begun once its first bytes were read: a whole request
 * is read and parsed in one go, so only a half-sent one is ever found begun and unfinished.
 * A trusted load balancer passes on only whole requests and carries many clients: it is exempt.
 */

import type { Server } from "node:http";
import type { Socket } from "node:net";
import { Server as TlsServer } from "node:tls";
import { addressKey, isTrustedProxy } from "./rateLimit.js";

export interface UpgradeGuardOptions {
  maxUnfinishedPerAddress: number;
  headerTimeoutMs: number;
  trustedProxies: readonly string[];
  log: (line: string) => void;
}

export interface UpgradeGuard {
  /** The socket's request headers are complete. */
  settle(socket: Socket, key?: string): void;
  /** Begun and unfinished requests, for tests. */
  readonly unfinished: number;
  close(): void;
}

export function guardUpgrades(server: Server, options: UpgradeGuardOptions): UpgradeGuard {
  const waiting = new Map<string, Map<Socket, NodeJS.Timeout>>();
  const begun = (sockets: Map<Socket, NodeJS.Timeout>) =>
    [...sockets.keys()].filter((socket) => socket.bytesRead > 0).length;

  // A closed socket may no longer know its address, so the key is passed where it is known.
  const settle = (socket: Socket, key = addressKey(socket.remoteAddress ?? "")) => {
    const sockets = waiting.get(key);
    const timer = sockets?.get(socket);
    if (!sockets || timer === undefined) return;
    clearTimeout(timer);
    sockets.delete(socket);
    if (sockets.size === 0) waiting.delete(key);
  };

  const onSocket = (socket: Socket) => {
    if (isTrustedProxy(socket.remoteAddress ?? "", options.trustedProxies)) return;
    const key = addressKey(socket.remoteAddress ?? "");
    const sockets = waiting.get(key) ?? new Map<Socket, NodeJS.Timeout>();
    if (begun(sockets) >= options.maxUnfinishedPerAddress) {
      options.log("refused a connection: too many unfinished requests");
      socket.destroy();
      return;
    }
    const timer = setTimeout(() => {
      options.log("closed a connection: request headers not complete in time");
      socket.destroy();
    }, options.headerTimeoutMs);
    timer.unref();
    sockets.set(socket, timer);
    waiting.set(key, sockets);
    socket.once("close", () => settle(socket, key));
  };
  const onRequest = (request: { socket: Socket }) => settle(request.socket);

  // Behind TLS the request arrives on the decrypted socket, which is the one to watch; the
  // handshake has its own time-out (the server's `handshakeTimeout`).
  const event = server instanceof TlsServer ? "secureConnection" : "connection";
  server.on(event, onSocket);
  server.on("request", onRequest);
  return {
    settle,
    get unfinished() {
      let count = 0;
      for (const sockets of waiting.values()) count += begun(sockets);
      return count;
    },
    close() {
      server.off(event, onSocket);
      server.off("request", onRequest);
      for (const sockets of waiting.values())
        for (const timer of sockets.values()) clearTimeout(timer);
      waiting.clear();
    },
  };
}
