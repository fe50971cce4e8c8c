// Instances that share rooms through a redis-server of the test's own, each instance a process
// of its own so that it can be killed.

import assert from "node:assert/strict";
import { fork, type ChildProcess } from "node:child_process";
import { once } from "node:events";
import { fileURLToPath } from "node:url";
import { after, before, beforeEach, describe, it } from "node:test";
import { Redis } from "ioredis";
import type { InstanceSettings } from "../src/instance.js";
import { Client, generous, joinPath, joinRoom, openRoom, until, type Message } from "./client.js";
import { findProgram, RedisServer } from "./redisServer.js";

const binary = findProgram("redis-server");
// An instance is given up after three missed beats: at a second a beat, a test machine loaded
// enough to stall a process for a moment does not lose a live instance's rooms, and the tests
// that wait for a killed one to be given up wait on it, not on a time.
const heartbeatMs = 1000;

interface Running {
  url: string;
  child: ChildProcess;
}

const children = new Set<ChildProcess>();

async function spawnInstance(
  redis: RedisServer,
  service: InstanceSettings["service"] = {},
): Promise<Running> {
  const entry = fileURLToPath(new URL("./instanceProcess.js", import.meta.url));
  const settings: InstanceSettings = {
    host: "127.0.0.1",
    port: 0,
    redis: redis.url,
    heartbeatMs,
    service: {
      roomLimit: generous,
      joinLimit: generous,
      messageLimit: generous,
      maxUnfinishedPerAddress: 10_000,
      ...service,
    },
  };
  const child = fork(entry, [JSON.stringify(settings)]);
  children.add(child);
  const [{ url }] = (await once(child, "message")) as [{ url: string }];
  return { url, child };
}

async function kill({ child }: Running): Promise<void> {
  child.kill("SIGKILL");
  await once(child, "exit");
  children.delete(child);
}

const signal = (n: number) => ({ type: "signal", data: { kind: "ice", n } });

/** The host's id for `guest`, learnt from a join request the guest sends. */
async function admit(host: Client, guest: Client): Promise<string> {
  guest.send({ type: "signal", data: { kind: "request", name: "G" } });
  const request = await host.next();
  assert.equal(request.type, "signal");
  assert.deepEqual(request.data, { kind: "request", name: "G" });
  return request.from as string;
}

/**
 * `count` signals each way, sent at once; each side gets the other's in order and nothing more
 * (the marker sent last is the next thing to arrive).
 */
async function exchange(host: Client, guest: Client, id: string, count: number): Promise<void> {
  for (let n = 0; n < count; n++) {
    guest.send(signal(n));
    host.send({ ...signal(n), to: id });
  }
  const receive = async (client: Client, expected: (n: number) => Message) => {
    for (let n = 0; n < count; n++) assert.deepEqual(await client.next(), expected(n));
  };
  await Promise.all([
    receive(host, (n) => ({ type: "signal", from: id, data: { kind: "ice", n } })),
    receive(guest, (n) => ({ type: "signal", data: { kind: "ice", n } })),
  ]);
  guest.send(signal(-1));
  host.send({ ...signal(-1), to: id });
  assert.deepEqual((await host.next()).data, { kind: "ice", n: -1 });
  assert.deepEqual((await guest.next()).data, { kind: "ice", n: -1 });
}

/** Joins until `reason` is the answer (a room outlives its instance until its lease ends). */
async function untilRefused(url: string, code: string, reason: string): Promise<void> {
  await until(async () => {
    const guest = new Client(joinPath(url, code));
    const answer = await guest.next();
    guest.socket.close();
    return answer.type === "error" && answer.reason === reason;
  });
}

describe(
  "instances sharing rooms through Redis",
  {
    skip: binary ? false : "redis-server is not installed (scripts/bootstrap installs it)",
    timeout: 180_000,
  },
  () => {
    let redis: RedisServer;
    let inspect: Redis;
    before(async () => {
      redis = await RedisServer.start(binary!);
      inspect = new Redis(redis.url);
      inspect.on("error", () => {}); // Redis is restarted under it
    });
    // Each test's instances are killed by its end; what they left in Redis goes with them.
    beforeEach(async () => {
      await inspect.flushall();
    });
    after(async () => {
      for (const child of children) child.kill("SIGKILL");
      inspect.disconnect();
      await redis.stop();
    });

    it("relays between instances in order, and a later instance serves the same room", async () => {
      const [a, b] = await Promise.all([spawnInstance(redis), spawnInstance(redis)]);
      const { host, code } = await openRoom(a.url);
      const guest = await joinRoom(b.url, code);
      const id = await admit(host, guest);
      await exchange(host, guest, id, 1000);

      const c = await spawnInstance(redis);
      const second = await joinRoom(c.url, code);
      const secondId = await admit(host, second);
      await exchange(host, second, secondId, 10);
      second.socket.close();
      assert.deepEqual(await host.next(), { type: "left", id: secondId });
      host.socket.close();
      assert.deepEqual(await guest.next(), { type: "error", reason: "host_left" });
      await Promise.all([a, b, c].map(kill));
    });

    it("outlives a killed guest instance, and ends a killed host's room", async () => {
      const [a, b] = await Promise.all([spawnInstance(redis), spawnInstance(redis)]);
      const { host, code } = await openRoom(a.url);
      const guest = await joinRoom(b.url, code);
      const id = await admit(host, guest);
      await exchange(host, guest, id, 20);

      await kill(b);
      await guest.closed;
      const back = new Client(joinPath(a.url, code, "v=1&rejoin=1"));
      assert.deepEqual(await back.next(), { type: "joined", iceServers: [] });
      // The instance that gives B up tells the host that B's guest has gone, before or after
      // the guest's request through A.
      back.send({ type: "signal", data: { kind: "request", name: "G" } });
      const heard = [await host.next(), await host.next()];
      const backId = heard.find((message) => message.type === "signal")?.from as string;
      assert.deepEqual(
        heard.find((message) => message.type === "left"),
        { type: "left", id },
      );
      await exchange(host, back, backId, 20);

      const b2 = await spawnInstance(redis);
      await kill(a);
      await untilRefused(b2.url, code, "no_session");
      await until(async () => (await inspect.exists(`bv:room:${code}`)) === 0);
      const fresh = await openRoom(b2.url);
      assert.notEqual(fresh.code, code);
      fresh.host.socket.close();
      await kill(b2);
    });

    it("holds the per-address limits over all instances together", async () => {
      const limits = { maxConnectionsPerAddress: 4, joinLimit: { perMinute: 0.001, burst: 3 } };
      const [a, b] = await Promise.all([
        spawnInstance(redis, limits),
        spawnInstance(redis, limits),
      ]);
      const hosts = await Promise.all([a, a, b, b].map(({ url }) => openRoom(url)));
      assert.equal(await new Client(`${a.url}/v1/host?v=1`).status, 429);
      assert.equal(await new Client(`${b.url}/v1/host?v=1`).status, 429);
      for (const { host } of hosts) host.socket.close();
      await Promise.all(hosts.map(({ host }) => host.closed));

      // Guessed codes: three answers over both instances, then no more. The hosts' connections
      // may not all be released yet: an upgrade refused for them takes no token, so try again.
      const answers: string[] = [];
      for (const { url } of [a, b, a, b]) {
        let guess = new Client(joinPath(url, "BV-0000-0000"));
        while ((await guess.status) === 429) guess = new Client(joinPath(url, "BV-0000-0000"));
        answers.push((await guess.next()).reason as string);
      }
      assert.deepEqual(answers, ["no_session", "no_session", "no_session", "rate_limited"]);
      await Promise.all([a, b].map(kill));
    });

    it("serves what the instances hold after Redis restarts from an older snapshot", async () => {
      const [a, b] = await Promise.all([spawnInstance(redis), spawnInstance(redis)]);
      const closed = await openRoom(a.url);
      const kept = await openRoom(b.url);
      const keptGuest = await joinRoom(a.url, kept.code);
      const keptId = await admit(kept.host, keptGuest);
      const leaving = await joinRoom(b.url, kept.code);
      const leavingId = await admit(kept.host, leaving);
      await inspect.save();

      // Since the snapshot: one room closed, another opened, a guest gone from the kept room.
      closed.host.socket.close();
      await until(async () => (await inspect.exists(`bv:room:${closed.code}`)) === 0);
      const opened = await openRoom(a.url);
      leaving.socket.close();
      assert.deepEqual(await kept.host.next(), { type: "left", id: leavingId });
      await until(async () => (await inspect.hlen(`bv:room:${kept.code}:guests`)) === 1);

      await redis.kill();
      await redis.resume("snapshot");
      const back = Date.now();
      for (const { url } of [a, b]) {
        await until(async () => {
          const guest = new Client(joinPath(url, opened.code));
          const answer = await guest.next();
          guest.socket.close();
          return answer.type === "joined";
        });
        const refused = new Client(joinPath(url, closed.code));
        assert.deepEqual(await refused.next(), { type: "error", reason: "no_session" });
      }
      assert.ok(Date.now() - back < 10_000, `joinable after ${Date.now() - back} ms`);
      // The kept room counts its one guest, and its signals still pass between instances.
      await until(async () => (await inspect.hlen(`bv:room:${kept.code}:guests`)) === 1);
      await exchange(kept.host, keptGuest, keptId, 10);
      await Promise.all([a, b].map(kill));
    });

    it("refuses new rooms while Redis is away, relays locally, and recovers by itself", async () => {
      const a = await spawnInstance(redis);
      const ready = async () => (await fetch(`${a.url.replace(/^ws/, "http")}/readyz`)).status;
      const { host, code } = await openRoom(a.url);
      const guest = await joinRoom(a.url, code);
      const id = await admit(host, guest);

      await redis.kill();
      await until(async () => (await ready()) === 503);
      const refused = new Client(`${a.url}/v1/host?v=1`);
      assert.deepEqual(await refused.next(), { type: "error", reason: "full" });
      await exchange(host, guest, id, 20);

      // Back empty: the instance writes its room back, so the code admits guests again.
      await redis.resume();
      await until(async () => (await ready()) === 200);
      const late = await joinRoom(a.url, code);
      await admit(host, late);
      await kill(a);
    });
  },
);
