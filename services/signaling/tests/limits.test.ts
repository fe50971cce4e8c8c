// Limits that protect the service from many connections, and the instance's command line and
// health endpoints, without Redis.

import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { once } from "node:events";
import { connect, createServer, type AddressInfo, type Socket } from "node:net";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, it } from "node:test";
import { startInstance } from "../src/instance.js";
import { addressKey } from "../src/rateLimit.js";
import { Client, joinRoom, openRoom, startService, until } from "./client.js";
import { findProgram } from "./redisServer.js";

/** A raw connection that sends the first part of an upgrade request and no more. */
function halfSent(url: string): Socket {
  const { hostname, port } = new URL(url.replace(/^ws/, "http"));
  const socket = connect(Number(port), hostname.replace(/^\[|\]$/g, ""));
  socket.on("error", () => {});
  socket.on("connect", () => socket.write("GET /v1/host?v=1 HTTP/1.1\r\nHost: x\r\n"));
  return socket;
}

describe("limits", () => {
  it("keys IPv4 addresses as they are and IPv6 addresses by their /64", () => {
    const cases: [string, string][] = [
      ["203.0.113.7", "203.0.113.7"],
      ["::ffff:203.0.113.7", "203.0.113.7"],
      ["2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"],
      ["2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"],
      ["2001:0DB8:0001:0002::9", "2001:db8:1:2::/64"],
      ["2001:db8::1", "2001:db8:0:0::/64"],
      ["2001:db8:1::", "2001:db8:1:0::/64"],
      ["::1", "0:0:0:0::/64"],
      ["fe80::1%eth0", "fe80:0:0:0::/64"],
      ["64:ff9b::198.51.100.1", "64:ff9b:0:0::/64"],
    ];
    for (const [address, key] of cases) assert.equal(addressKey(address), key, address);
  });

  it("counts connections from [::1] under its /64", async () => {
    const { url } = await startService({ maxConnectionsPerAddress: 2 }, "::1");
    const rooms = [await openRoom(url), await openRoom(url)];
    assert.equal(await new Client(`${url}/v1/host?v=1`).status, 429);
    rooms[0]!.host.socket.close();
    await rooms[0]!.host.closed;
    await until(async () => (await new Client(`${url}/v1/host?v=1`).status) === 101);
    rooms[1]!.host.socket.close();
  });

  it("counts a trusted proxy's clients by the address it forwards", async () => {
    const { url } = await startService({
      maxConnectionsPerAddress: 1,
      trustedProxies: ["127.0.0.1"],
    });
    const from = (address: string) =>
      new Client(`${url}/v1/host?v=1`, { "X-Forwarded-For": `198.51.100.9, ${address}` });
    const cases: [string, number][] = [
      ["203.0.113.1", 101],
      ["203.0.113.2", 101],
      ["203.0.113.1", 429],
      ["2001:db8:1:2::1", 101],
      ["2001:db8:1:2::2", 429],
      ["2001:db8:1:3::1", 101],
      // Not an address: the client counts as the proxy itself, which may connect once.
      ["not-an-address", 101],
      ["", 429],
    ];
    const clients = [];
    for (const [address, status] of cases) {
      const client = from(address);
      assert.equal(await client.status, status, address);
      clients.push(client);
    }
    for (const client of clients) client.socket.terminate();
  });

  it("closes a connection that sends messages past its limit", async () => {
    const { url, logs } = await startService({ messageLimit: { perMinute: 0.001, burst: 5 } });
    const { host, code } = await openRoom(url);
    const guest = await joinRoom(url, code);
    for (let i = 0; i < 5; i++) guest.send({ type: "ping" });
    for (let i = 0; i < 5; i++) assert.deepEqual(await guest.next(), { type: "pong" });
    guest.send({ type: "ping" });
    assert.equal(await guest.closed, 1008);
    assert.equal((await host.next()).type, "left");
    // One line, the room by a hash and never by its code.
    const line = logs.find((entry) => entry.startsWith("closed a connection: too many messages"));
    assert.match(line ?? "", /^[^\n]* room=[0-9a-f]{12}$/);
    assert.ok(!logs.some((entry) => entry.includes(code)));
    host.socket.close();
  });

  it("holds a few unfinished requests per address, each only until its header time-out", async () => {
    const { url, service } = await startService({
      maxUnfinishedPerAddress: 2,
      headerTimeoutMs: 60_000,
    });
    const held = [halfSent(url), halfSent(url)];
    await until(() => service.unfinishedRequests === 2);
    const third = halfSent(url);
    await once(third, "close");
    assert.equal(await new Client(`${url}/v1/host?v=1`).status, 0);
    held[0]!.destroy();
    await until(() => service.unfinishedRequests === 1);
    const { host } = await openRoom(url);
    host.socket.close();
    held[1]!.destroy();

    const quick = await startService({ headerTimeoutMs: 50 });
    const slow = [halfSent(quick.url), connect(Number(new URL(quick.url).port), "127.0.0.1")];
    await Promise.all(slow.map((socket) => once(socket, "close")));
  });
});

describe("instance", () => {
  it("answers health and readiness, and 404 elsewhere", async () => {
    const instance = await startInstance({ host: "127.0.0.1", port: 0 });
    const base = instance.url.replace(/^ws/, "http");
    const cases: [string, number][] = [
      ["/healthz", 200],
      ["/readyz", 200],
      ["/v1/host", 404],
      ["/", 404],
    ];
    for (const [path, status] of cases)
      assert.equal((await fetch(`${base}${path}`)).status, status, path);
    await instance.stop();
  });

  it("ships a load balancer configuration that spreads connections over ready instances", async () => {
    const file = fileURLToPath(new URL("../../../../deploy/haproxy.cfg", import.meta.url));
    const text = readFileSync(file, "utf8");
    const sections = new Map<string, string[]>();
    let current: string[] = [];
    for (const raw of text.split("\n")) {
      const line = raw.replace(/#.*$/, "").trimEnd();
      if (!line.trim()) continue;
      if (/^\S/.test(line)) sections.set(line.trim(), (current = []));
      else current.push(line.trim().replace(/\s+/g, " "));
    }
    const defaults = sections.get("defaults") ?? [];
    const frontend = sections.get("frontend signaling") ?? [];
    const backend = sections.get("backend instances") ?? [];
    const seconds = (directive: string) =>
      Number(/(\d+)s$/.exec(defaults.find((line) => line.startsWith(directive)) ?? "")?.[1]);
    assert.ok(frontend.includes("default_backend instances"));
    assert.ok([...frontend, ...defaults].includes("option forwardfor"));
    assert.ok(backend.includes("option httpchk GET /readyz"));
    assert.ok(backend.some((line) => /^default-server .*\bcheck\b/.test(line)));
    assert.ok(backend.filter((line) => line.startsWith("server ")).length >= 2);
    assert.ok(!backend.some((line) => /^(stick|cookie|balance (source|uri|hdr))/.test(line)));
    // Clients ping every 30 s and are dropped after 90 s of silence.
    assert.ok(seconds("timeout tunnel") > 30 && seconds("timeout tunnel") >= 90);
    assert.ok(seconds("timeout http-request") > 0);

    const haproxy = findProgram("haproxy");
    if (haproxy) {
      // Checked as it stands but for the certificate, which only the deployment has.
      const copy = join(mkdtempSync(join(tmpdir(), "signaling-haproxy-")), "haproxy.cfg");
      writeFileSync(copy, text.replace(/bind :443 ssl crt \S+/, "bind 127.0.0.1:8443"));
      const checked = spawnSync(haproxy, ["-c", "-f", copy], { encoding: "utf8" });
      assert.equal(checked.status, 0, checked.stderr);
    }
  });

  it("refuses to start with one line naming an unreachable Redis, but not its password", async () => {
    const probe = createServer().listen(0, "127.0.0.1");
    await once(probe, "listening");
    const { port } = probe.address() as AddressInfo;
    await new Promise((done) => probe.close(done));
    const main = fileURLToPath(new URL("../src/main.js", import.meta.url));
    const child = spawn(process.execPath, [main, "--listen", "127.0.0.1:0"], {
      env: { ...process.env, BREVANE_SIGNALING_REDIS: `redis://:hunter2@127.0.0.1:${port}` },
    });
    let errors = "";
    child.stderr.on("data", (chunk: Buffer) => (errors += chunk.toString()));
    const [code] = (await once(child, "exit")) as [number];
    assert.equal(code, 1);
    assert.equal(errors, `signaling: cannot reach Redis at redis://127.0.0.1:${port}\n`);
  });
});
