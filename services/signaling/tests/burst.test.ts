// A burst of connections from one address, at the open-files limit many hosts run with, leaves
// room for writers at other addresses. The service runs in a process of its own under that limit.

import assert from "node:assert/strict";
import { spawn, type ChildProcess } from "node:child_process";
import { once } from "node:events";
import { connect } from "node:net";
import { fileURLToPath } from "node:url";
import { after, describe, it } from "node:test";
import type { InstanceSettings } from "../src/instance.js";
import { Client, generous, joinRoom, openRoom, until } from "./client.js";

const openFiles = 1024;

/** An instance under `ulimit -n 1024`, with the service's own limits but the room buckets. */
async function startLimited(): Promise<{ url: string; child: ChildProcess }> {
  const entry = fileURLToPath(new URL("./instanceProcess.js", import.meta.url));
  const settings: InstanceSettings = {
    host: "127.0.0.1",
    port: 0,
    service: { roomLimit: generous, joinLimit: generous },
  };
  // The shell lowers the limit and runs Node in its place, which keeps the IPC channel open.
  const child = spawn(
    "sh",
    [
      "-c",
      `ulimit -n ${openFiles} && exec "$0" "$@"`,
      process.execPath,
      entry,
      JSON.stringify(settings),
    ],
    { stdio: ["ignore", "inherit", "inherit", "ipc"] },
  );
  const [{ url }] = (await once(child, "message")) as [{ url: string }];
  return { url, child };
}

/**
 * `count` raw connections opened at once from 127.0.0.1, each sending `first` (if any) and no
 * more; `closed` counts those the service closed or refused.
 */
function flood(url: string, count: number, first: string | null) {
  const { port } = new URL(url.replace(/^ws/, "http"));
  let closed = 0;
  const sockets = Array.from({ length: count }, () => {
    const socket = connect({ port: Number(port), host: "127.0.0.1" });
    socket.on("error", () => {});
    socket.once("close", () => closed++);
    if (first !== null) socket.once("connect", () => socket.write(first));
    return socket;
  });
  return {
    get closed() {
      return closed;
    },
    destroy: () => sockets.forEach((socket) => socket.destroy()),
  };
}

describe("a burst of connections from one address", { timeout: 120_000 }, () => {
  const children: ChildProcess[] = [];
  after(() => children.forEach((child) => child.kill("SIGKILL")));

  const cases: [name: string, count: number, first: string | null][] = [
    ["requests begun and never finished", 1000, "GET /v1/host?v=1 HTTP/1.1\r\nHost: x\r\n"],
    ["connections that send nothing", 1100, null],
  ];
  for (const [name, count, first] of cases)
    it(`leaves room for a host elsewhere: ${name}`, async () => {
      const service = await startLimited();
      children.push(service.child);
      const live = await openRoom(service.url, "127.0.0.3");
      const guest = await joinRoom(service.url, live.code, "127.0.0.3");
      // The host's connection comes right behind the burst's. A service that kept the burst
      // would have no file left for it until the header time-out (10 s).
      const burst = flood(service.url, count, first);
      const started = Date.now();
      const host = new Client(`${service.url}/v1/host?v=1`, {}, "127.0.0.2");
      const room = await Promise.race([host.next(), host.closed.then(() => ({ type: "closed" }))]);
      assert.equal(room.type, "room");
      assert.ok(Date.now() - started < 2000, `a code after ${Date.now() - started} ms`);
      host.socket.close();
      // A session that was there before goes on.
      guest.send({ type: "signal", data: { kind: "ice", n: 1 } });
      assert.deepEqual((await live.host.next()).data, { kind: "ice", n: 1 });
      // The address keeps the four it may hold and no more; silent ones are let go after a few
      // seconds, long before the header time-out.
      await until(() => burst.closed >= count - 4);
      if (first === null) await until(() => burst.closed === count);
      burst.destroy();
      service.child.kill("SIGKILL");
    });
});
