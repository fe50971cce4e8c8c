// Clients and a service for the tests: sockets whose messages can be awaited in order.

import assert from "node:assert/strict";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { after } from "node:test";
import { WebSocket } from "ws";
import { attachSignaling, type SignalingOptions } from "../src/server.js";

export type Message = Record<string, unknown> & { type: string };

export const generous = { perMinute: 100_000, burst: 100_000 };

/** A service on a random port of `host`; stopped after the file's tests. */
export async function startService(overrides: Partial<SignalingOptions> = {}, host = "127.0.0.1") {
  const logs: string[] = [];
  const server = createServer();
  const service = attachSignaling(server, {
    roomLimit: generous,
    joinLimit: generous,
    maxConnectionsPerAddress: 10_000,
    // The tests open hundreds of connections at once from one address.
    maxUnfinishedPerAddress: 10_000,
    maxUnfinished: 10_000,
    log: (line) => logs.push(line),
    ...overrides,
  });
  await new Promise<void>((done) => server.listen(0, host, done));
  const name = host.includes(":") ? `[${host}]` : host;
  const url = `ws://${name}:${(server.address() as AddressInfo).port}`;
  after(async () => {
    await service.close();
    await new Promise((done) => server.close(done));
  });
  return { url, logs, service };
}

/** A client whose messages can be awaited in order. */
export class Client {
  readonly socket: WebSocket;
  private readonly inbox: Message[] = [];
  private waiting: ((message: Message) => void) | null = null;
  readonly closed: Promise<number>;
  /** 101 once the socket opened, else the HTTP status that refused the upgrade (0: none). */
  readonly status: Promise<number>;

  /** `localAddress`: the loopback address to connect from, to stand for another client. */
  constructor(url: string, headers: Record<string, string> = {}, localAddress?: string) {
    this.socket = new WebSocket(url, { headers, ...(localAddress ? { localAddress } : {}) });
    this.status = new Promise((done) => {
      this.socket.once("open", () => done(101));
      this.socket.once("unexpected-response", (_request, response) => {
        done(response.statusCode ?? 0);
        this.socket.terminate();
      });
      this.socket.once("close", () => done(0));
    });
    this.socket.on("message", (data) => {
      const message = JSON.parse(data.toString()) as Message;
      if (this.waiting) {
        const deliver = this.waiting;
        this.waiting = null;
        deliver(message);
      } else this.inbox.push(message);
    });
    this.socket.on("error", () => {});
    this.closed = new Promise((done) => this.socket.on("close", (code) => done(code)));
  }

  next(): Promise<Message> {
    const queued = this.inbox.shift();
    if (queued) return Promise.resolve(queued);
    return new Promise((done) => (this.waiting = done));
  }

  send(value: unknown): void {
    this.socket.send(typeof value === "string" ? value : JSON.stringify(value));
  }

  /** Sends a ping and waits for its pong, so that everything sent before has been handled. */
  async roundTrip(): Promise<void> {
    this.send({ type: "ping" });
    for (;;) if ((await this.next()).type === "pong") return;
  }
}

export async function openRoom(
  url: string,
  localAddress?: string,
): Promise<{ host: Client; code: string }> {
  const host = new Client(`${url}/v1/host?v=1`, {}, localAddress);
  const room = await host.next();
  assert.equal(room.type, "room");
  return { host, code: room.code as string };
}

export const joinPath = (url: string, code: string, query = "v=1") =>
  `${url}/v1/join/${encodeURIComponent(code)}?${query}`;

export async function joinRoom(url: string, code: string, localAddress?: string): Promise<Client> {
  const guest = new Client(joinPath(url, code), {}, localAddress);
  assert.deepEqual(await guest.next(), { type: "joined", iceServers: [] });
  return guest;
}

/** Resolves once `condition` holds, looking again every few milliseconds. */
export async function until(condition: () => boolean | Promise<boolean>): Promise<void> {
  while (!(await condition())) await new Promise((done) => setTimeout(done, 10));
}
