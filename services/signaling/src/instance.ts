/**
 * One running instance: the HTTP(S) server with the WebSocket service on it, the health
 * endpoints for a load balancer, and the room store (this process alone, or Redis shared by
 * every instance).
 */

import { readFileSync } from "node:fs";
import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import { createServer as createSecureServer } from "node:https";
import type { AddressInfo } from "node:net";
import { RedisRoomStore } from "./redisRoomStore.js";
import {
  attachSignaling,
  defaultSignalingOptions,
  type SignalingOptions,
  type SignalingService,
} from "./server.js";

export interface InstanceSettings {
  host: string;
  port: number;
  cert?: string;
  key?: string;
  /** Redis URL; without it rooms live in this process alone. */
  redis?: string;
  heartbeatMs?: number;
  service?: Partial<SignalingOptions>;
}

export interface Instance {
  server: Server;
  service: SignalingService;
  /** The address actually listened on (the port chosen when 0 was asked). */
  url: string;
  stop(): Promise<void>;
}

/**
 * `/healthz`: the process serves. `/readyz`: it can admit new rooms and guests, which with
 * Redis means Redis answers; a load balancer sends new connections only to ready instances.
 */
function answerHealth(service: SignalingService) {
  return (request: IncomingMessage, response: ServerResponse) => {
    const path = new URL(request.url ?? "/", "http://service").pathname;
    if (path === "/healthz") response.writeHead(200).end("ok\n");
    else if (path === "/readyz")
      service.ready()
        ? response.writeHead(200).end("ready\n")
        : response.writeHead(503).end("not ready\n");
    else response.writeHead(404).end();
  };
}

/** Starts an instance; throws "cannot reach Redis at URL" when Redis is asked for and absent. */
export async function startInstance(settings: InstanceSettings): Promise<Instance> {
  const store = settings.redis
    ? await RedisRoomStore.open(settings.redis, {
        heartbeatMs: settings.heartbeatMs ?? 2000,
        log: settings.service?.log ?? defaultSignalingOptions.log,
      })
    : undefined;
  const server =
    settings.cert !== undefined && settings.key !== undefined
      ? createSecureServer({
          cert: readFileSync(settings.cert),
          key: readFileSync(settings.key),
          handshakeTimeout: 10_000,
        })
      : createServer();
  const service = attachSignaling(server, {
    ...settings.service,
    ...(store ? { store, logSalt: await store.sharedSalt() } : {}),
  });
  server.on("request", answerHealth(service));
  await new Promise<void>((done, fail) => {
    server.once("error", fail);
    server.listen(settings.port, settings.host, () => done());
  });
  const { port } = server.address() as AddressInfo;
  const host = settings.host.includes(":") ? `[${settings.host}]` : settings.host;
  return {
    server,
    service,
    url: `${settings.cert ? "wss" : "ws"}://${host}:${port}`,
    async stop() {
      await service.close();
      await store?.close();
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
    },
  };
}
