import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  openSignalingSocket,
  signalingPingMs,
  signalingUrl,
  type SignalingMessage,
  type SignalingSocket,
} from "./signalingSocket";

class FakeSocket implements SignalingSocket {
  readyState = 0;
  sent: string[] = [];
  closeCalls = 0;
  onopen: ((event: unknown) => void) | null = null;
  onclose: ((event: unknown) => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  constructor(readonly url: string) {}
  send(text: string) {
    this.sent.push(text);
  }
  close() {
    this.closeCalls++;
    this.readyState = 3;
  }
  open() {
    this.readyState = 1;
    this.onopen?.({});
  }
  drop() {
    this.readyState = 3;
    this.onclose?.({});
  }
  receive(data: unknown) {
    this.onmessage?.({ data });
  }
}

function connect(options: Parameters<typeof openSignalingSocket>[0] = { role: "host" }) {
  const sockets: FakeSocket[] = [];
  const received: SignalingMessage[] = [];
  const connection = openSignalingSocket(options, (message) => received.push(message), {
    endpoint: "wss://signal.test",
    createSocket: (url) => {
      const socket = new FakeSocket(url);
      sockets.push(socket);
      return socket;
    },
  });
  return { connection, socket: sockets[0]!, received };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("openSignalingSocket", () => {
  it.each([
    [{ role: "host" } as const, "wss://e/v1/host?v=1"],
    [
      { role: "guest", code: "BV-7K2Q-M9XH", rejoin: false } as const,
      "wss://e/v1/join/BV-7K2Q-M9XH?v=1",
    ],
    [
      { role: "guest", code: "a b/c", rejoin: true } as const,
      "wss://e/v1/join/a%20b%2Fc?v=1&rejoin=1",
    ],
  ])("addresses %j as %s", (options, url) => {
    expect(signalingUrl("wss://e", options)).toBe(url);
  });

  it("pings 30000 ms after opening and every 30000 ms, and never hands a pong on", () => {
    const { socket, received } = connect();
    socket.open();
    vi.advanceTimersByTime(signalingPingMs - 1);
    expect(socket.sent).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(socket.sent).toEqual(['{"type":"ping"}']);
    vi.advanceTimersByTime(signalingPingMs);
    expect(socket.sent).toHaveLength(2);
    socket.receive('{"type":"pong"}');
    expect(received).toEqual([]);
  });

  it("ignores frames that are not JSON objects with a type, binary frames and a forged closed", () => {
    const { socket, received } = connect();
    socket.open();
    for (const frame of [
      "not json",
      "[1]",
      "null",
      '{"type":5}',
      new ArrayBuffer(4),
      '{"type":"closed","opened":true}',
    ])
      socket.receive(frame);
    socket.receive('{"type":"left","id":"g1"}');
    expect(received).toEqual([{ type: "left", id: "g1" }]);
  });

  it("reports a socket closing by itself with whether it had opened, and stops pinging", () => {
    const first = connect();
    first.socket.drop();
    const second = connect();
    second.socket.open();
    second.socket.drop();
    vi.advanceTimersByTime(signalingPingMs * 3);
    expect(first.received).toEqual([{ type: "closed", opened: false }]);
    expect(second.received).toEqual([{ type: "closed", opened: true }]);
    expect(second.socket.sent).toEqual([]);
  });

  it("says nothing after close(), and sends signals only while open", () => {
    const { connection, socket, received } = connect();
    connection.signal({ kind: "offer", sdp: "x" }, "g1");
    socket.open();
    connection.signal({ kind: "offer", sdp: "x" }, "g1");
    connection.signal({ kind: "request", name: "A" });
    connection.close();
    socket.drop();
    vi.advanceTimersByTime(signalingPingMs);
    expect(socket.sent).toEqual([
      '{"type":"signal","data":{"kind":"offer","sdp":"x"},"to":"g1"}',
      '{"type":"signal","data":{"kind":"request","name":"A"}}',
    ]);
    expect(socket.closeCalls).toBe(1);
    expect(received).toEqual([]);
  });

  it("reports a socket that cannot be created as closed, after the call returns", async () => {
    const received: SignalingMessage[] = [];
    openSignalingSocket({ role: "host" }, (message) => received.push(message), {
      endpoint: "wss://e",
      createSocket: () => {
        throw new Error("blocked");
      },
    });
    expect(received).toEqual([]);
    await Promise.resolve();
    expect(received).toEqual([{ type: "closed", opened: false }]);
  });
});
