// The signaling service over real sockets on 127.0.0.1.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { isCanonicalSessionCode } from "../../../apps/desktop/ui/src/collab/signalingProtocol.js";
import { Client, joinPath, joinRoom, openRoom, startService } from "./client.js";

describe("rooms and joins", () => {
  it("issues canonical codes, distinct across 1,000 live rooms", async () => {
    const { url, service } = await startService();
    const rooms = await Promise.all(Array.from({ length: 1000 }, () => openRoom(url)));
    const codes = new Set(rooms.map((room) => room.code));
    assert.equal(codes.size, 1000);
    assert.ok([...codes].every(isCanonicalSessionCode));
    assert.equal(service.roomCount, 1000);
    for (const { host } of rooms) host.socket.close();
    await Promise.all(rooms.map(({ host }) => host.closed));
  });

  it("refuses joins with the reason, then closes", async () => {
    let clock = 1_000_000;
    const { url } = await startService({ now: () => clock, maxGuests: 8 });
    const expiring = await openRoom(url);
    clock += 30 * 60_000 + 1;
    const { host, code } = await openRoom(url);
    const guests = await Promise.all(Array.from({ length: 8 }, () => joinRoom(url, code)));
    const cases: [string, string][] = [
      [joinPath(url, "BV-0000-0000"), "no_session"],
      [joinPath(url, "%E0%A4%A"), "no_session"],
      [joinPath(url, expiring.code), "expired"],
      [joinPath(url, code), "full"],
      [joinPath(url, code, "v=0"), "old_version"],
      [joinPath(url, code, "x=1"), "old_version"],
    ];
    for (const [path, reason] of cases) {
      const refused = new Client(path);
      assert.deepEqual(await refused.next(), { type: "error", reason }, path);
      await refused.closed;
    }
    // A returning guest still gets into a room whose code has expired; the host decides.
    const back = new Client(joinPath(url, expiring.code, "v=1&rejoin=1"));
    assert.deepEqual(await back.next(), { type: "joined", iceServers: [] });
    for (const client of [...guests, back, host, expiring.host]) client.socket.close();
  });

  it("tells a waiting guest that the host left, and the host that a guest left", async () => {
    const { url } = await startService();
    const { host, code } = await openRoom(url);
    const staying = await joinRoom(url, code);
    const leaving = await joinRoom(url, code);
    leaving.send({ type: "signal", data: { kind: "request", name: "B" } });
    const request = await host.next();
    leaving.socket.close();
    assert.deepEqual(await host.next(), { type: "left", id: request.from });
    host.socket.close();
    assert.deepEqual(await staying.next(), {
      type: "error",
      reason: "host_left",
    });
    await staying.closed;
  });

  it("limits rooms per address", async () => {
    const { url } = await startService({
      roomLimit: { perMinute: 0.001, burst: 2 },
    });
    await openRoom(url);
    await openRoom(url);
    const third = new Client(`${url}/v1/host?v=1`);
    assert.deepEqual(await third.next(), {
      type: "error",
      reason: "rate_limited",
    });
  });
});

describe("relay", () => {
  it("relays known signals inside a room only, and logs none of their data", async () => {
    const { url, logs } = await startService();
    const roomA = await openRoom(url);
    const roomB = await openRoom(url);
    const guestA = await joinRoom(url, roomA.code);
    const guestB = await joinRoom(url, roomB.code);
    const marker = "secret-sdp-7f3a";

    // An unknown kind is not relayed; the guest's `to` is no way out of its room.
    guestA.send({ type: "signal", data: { kind: "evil", sdp: marker } });
    guestA.send({
      type: "signal",
      data: { kind: "offer", sdp: marker },
      to: "someone",
    });
    const relayed = await roomA.host.next();
    assert.equal(relayed.type, "signal");
    assert.equal(typeof relayed.from, "string");
    assert.deepEqual(relayed.data, { kind: "offer", sdp: marker });
    assert.deepEqual(Object.keys(relayed), ["type", "from", "data"]);

    // Host B names guest A: nothing arrives there. Its pong proves the signal was handled
    // before host A's own answer is sent.
    const guestAId = relayed.from as string;
    roomB.host.send({
      type: "signal",
      data: { kind: "answer", sdp: marker },
      to: guestAId,
    });
    await roomB.host.roundTrip();
    roomA.host.send({
      type: "signal",
      data: { kind: "answer", sdp: "mine" },
      to: guestAId,
    });
    assert.deepEqual(await guestA.next(), {
      type: "signal",
      data: { kind: "answer", sdp: "mine" },
    });
    // Nothing reached guest B either: its next message is its own pong.
    guestB.send({ type: "ping" });
    assert.deepEqual(await guestB.next(), { type: "pong" });

    guestA.send({ type: "ping" });
    assert.deepEqual(await guestA.next(), { type: "pong" });
    assert.ok(!logs.some((line) => line.includes(marker)), logs.join("\n"));
  });

  it("closes the connection on bad frames", async () => {
    const { url, logs } = await startService();
    const frames: [string, unknown][] = [
      ["a frame over 64 KiB", JSON.stringify({ type: "ping", pad: "x".repeat(65536) })],
      ["text that is not JSON", "{type:ping}"],
      ["an unknown type", { type: "hello" }],
      ["a JSON array", [{ type: "ping" }]],
      ["a binary frame", Buffer.from('{"type":"ping"}')],
    ];
    for (const [what, frame] of frames) {
      const { host, code } = await openRoom(url);
      const guest = await joinRoom(url, code);
      if (Buffer.isBuffer(frame)) guest.socket.send(frame, { binary: true });
      else guest.send(frame);
      await guest.closed;
      assert.equal((await host.next()).type, "left", what);
      host.socket.close();
    }
    assert.ok(logs.some((line) => line.startsWith("closed a connection")));
  });
});
