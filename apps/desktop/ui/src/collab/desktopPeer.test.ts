import { describe, expect, it } from "vitest";
import {
  desktopPeerConnections,
  peerEvents,
  utf8Length,
  type PeerBridge,
  type PeerFunctions,
} from "./desktopPeer";
import {
  openPeerLink,
  sendPauseBytes,
  sendResumeBytes,
  type ConnectionSignal,
  type PeerMessage,
} from "./peerLink";

type Call = { name: string; args: Record<string, unknown> };

/** The desktop bridge as the program answers it: each call by a rule the test sets. */
class FakeBridge implements PeerBridge {
  calls: Call[] = [];
  handlers = new Map<string, (event: { payload: unknown }) => void>();
  /** Calls of "send" wait here until the test answers them. */
  pendingSends: ((amount: number) => void)[] = [];
  links = 0;
  refuse: Record<string, string> = {};

  invoke: PeerBridge["invoke"] = (name, ...args) => this.answer(name, args[0] ?? {}) as never;
  answer(name: keyof PeerFunctions, args: object): Promise<unknown> {
    const call = { name, args: args as Record<string, unknown> };
    this.calls.push(call);
    const command = name.replace("plugin:peer|", "");
    if (this.refuse[command]) return Promise.reject(this.refuse[command]);
    if (command === "open") return Promise.resolve(`link${++this.links}`);
    if (command === "send")
      return new Promise<unknown>((resolve) => this.pendingSends.push(resolve));
    return Promise.resolve(null);
  }
  listen(event: string, handler: (event: { payload: unknown }) => void) {
    this.handlers.set(event, handler);
    return Promise.resolve(() => {});
  }
  emit(event: string, payload: object) {
    this.handlers.get(event)?.({ payload });
  }
  named(command: string) {
    return this.calls.filter((call) => call.name === `plugin:peer|${command}`).map((c) => c.args);
  }
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function session(initiator: boolean, bridge = new FakeBridge()) {
  const factory = desktopPeerConnections(bridge);
  const signals: ConnectionSignal[] = [];
  const messages: PeerMessage[] = [];
  const events: string[] = [];
  const peer = openPeerLink(
    {
      initiator,
      iceServers: [{ urls: "stun:127.0.0.1:3478" }],
      onSignal: (signal) => signals.push(signal),
      onOpen: () => events.push("open"),
      onMessage: (message) => messages.push(message),
      onClose: (reason) => events.push(reason),
    },
    factory,
  );
  return { bridge, factory, peer, signals, messages, events };
}

describe("desktop peer connections", () => {
  it("drive an initiator's native link: offer, answer, candidates, open, messages, close", async () => {
    const { bridge, peer, signals, messages, events } = session(true);
    peer.start();
    await settle();
    expect(bridge.named("open")).toEqual([
      { initiator: true, iceServers: [{ urls: "stun:127.0.0.1:3478" }] },
    ]);
    const candidate = { candidate: "candidate:1", sdpMid: "0", sdpMLineIndex: 0 };
    bridge.emit(peerEvents.signal, { link: "link1", signal: { kind: "offer", sdp: "v=0 o" } });
    bridge.emit(peerEvents.signal, { link: "link1", signal: { kind: "ice", candidate } });
    bridge.emit(peerEvents.signal, { link: "other", signal: { kind: "ice", candidate } });
    // The candidate waits until the page has relayed the offer.
    await settle();
    await settle();
    expect(signals).toEqual([
      { kind: "offer", sdp: "v=0 o" },
      { kind: "ice", candidate },
    ]);

    peer.handleSignal({ kind: "answer", sdp: "v=0 a" });
    await settle();
    peer.handleSignal({ kind: "ice", candidate: { candidate: "candidate:2" } });
    await settle();
    expect(bridge.named("signal")).toEqual([
      { link: "link1", signal: { kind: "answer", sdp: "v=0 a" } },
      { link: "link1", signal: { kind: "ice", candidate: { candidate: "candidate:2" } } },
    ]);

    peer.send({ type: "early" });
    bridge.emit(peerEvents.open, { link: "link1" });
    bridge.emit(peerEvents.message, { link: "link1", text: '{"type":"welcome"}' });
    expect(events).toEqual(["open"]);
    expect(messages).toEqual([{ type: "welcome" }]);
    await settle();
    expect(bridge.named("send")).toEqual([{ link: "link1", text: '{"type":"early"}' }]);

    peer.close();
    bridge.emit(peerEvents.message, { link: "link1", text: '{"type":"late"}' });
    expect(bridge.named("close")).toEqual([{ link: "link1" }]);
    expect(messages).toHaveLength(1);
    expect(events).toEqual(["open"]);
  });

  it("open the other side's link only with the offer, and take events that beat the id", async () => {
    const bridge = new FakeBridge();
    let answerOpen: (link: string) => void = () => {};
    const answer = bridge.answer.bind(bridge);
    bridge.answer = (name, args) =>
      name === "plugin:peer|open"
        ? (bridge.calls.push({ name, args: args as Record<string, unknown> }),
          new Promise((resolve) => (answerOpen = resolve)))
        : answer(name, args);
    const { peer, signals, events, messages } = session(false, bridge);
    await settle();
    expect(bridge.named("open")).toEqual([]);
    peer.handleSignal({ kind: "offer", sdp: "v=0 o" });
    await settle();
    expect(bridge.named("open")).toEqual([
      { initiator: false, iceServers: [{ urls: "stun:127.0.0.1:3478" }] },
    ]);
    // The program's answer and the channel arrive before the id reaches the page.
    bridge.emit(peerEvents.signal, { link: "guest", signal: { kind: "answer", sdp: "v=0 a" } });
    bridge.emit(peerEvents.open, { link: "guest" });
    bridge.emit(peerEvents.message, { link: "guest", text: '{"type":"hello"}' });
    answerOpen("guest");
    await settle();
    expect(bridge.named("signal")).toEqual([
      { link: "guest", signal: { kind: "offer", sdp: "v=0 o" } },
    ]);
    expect(signals).toEqual([{ kind: "answer", sdp: "v=0 a" }]);
    expect(events).toEqual(["open"]);
    expect(messages).toEqual([{ type: "hello" }]);
  });

  it("count texts on their way to the program and resume at 1 MiB, from a reply or the low event", async () => {
    const { bridge, factory } = session(true);
    const connection = factory([]);
    const channel = connection.createDataChannel("brevane", { ordered: true });
    channel.bufferedAmountLowThreshold = sendResumeBytes;
    let lows = 0;
    channel.onbufferedamountlow = () => lows++;
    await settle();
    bridge.emit(peerEvents.open, { link: "link2" });
    expect(channel.readyState).toBe("open");

    channel.send("é".repeat(1000));
    channel.send("x".repeat(10));
    expect(channel.bufferedAmount).toBe(2010);
    await settle();
    bridge.pendingSends.shift()!(sendPauseBytes);
    await settle();
    expect(channel.bufferedAmount).toBe(sendPauseBytes + 10);
    bridge.pendingSends.shift()!(sendResumeBytes + 1);
    await settle();
    expect([channel.bufferedAmount, lows]).toEqual([sendResumeBytes + 1, 0]);
    bridge.emit(peerEvents.bufferedLow, { link: "link2", buffered: sendResumeBytes });
    expect([channel.bufferedAmount, lows]).toEqual([sendResumeBytes, 1]);

    channel.send("y".repeat(5 * 1024 * 1024));
    await settle();
    bridge.pendingSends.shift()!(0);
    await settle();
    expect([channel.bufferedAmount, lows]).toEqual([0, 2]);
  });

  it("end the link once on the program's refusals and its close", async () => {
    const cases: [string, (s: ReturnType<typeof session>) => void, string[]][] = [
      ["a 17th link", () => {}, ["failed"]],
      [
        "a refused send",
        (s) => {
          s.bridge.refuse.send = "the frame is larger than 65536 bytes";
          s.bridge.emit(peerEvents.open, { link: "link1" });
          s.peer.send({ type: "x" });
        },
        ["open", "failed"],
      ],
      [
        "a description that does not parse",
        (s) => {
          s.bridge.refuse.signal = "the session description does not parse";
          s.peer.handleSignal({ kind: "answer", sdp: "nonsense" });
        },
        ["failed"],
      ],
      [
        "the channel closing",
        (s) => {
          s.bridge.emit(peerEvents.open, { link: "link1" });
          s.bridge.emit(peerEvents.close, { link: "link1", reason: "closed" });
          s.bridge.emit(peerEvents.close, { link: "link1", reason: "failed" });
        },
        ["open", "closed"],
      ],
      [
        "the connection failing",
        (s) => s.bridge.emit(peerEvents.close, { link: "link1", reason: "failed" }),
        ["failed"],
      ],
    ];
    for (const [name, act, expected] of cases) {
      const bridge = new FakeBridge();
      if (name === "a 17th link") bridge.refuse.open = "a window holds at most 16 peer links";
      const s = session(true, bridge);
      s.peer.start();
      await settle();
      act(s);
      await settle();
      await settle();
      expect(s.events, name).toEqual(expected);
    }
  });

  it("count UTF-8 bytes as the program does", () => {
    const cases: [string, number][] = [
      ["", 0],
      ["abc", 3],
      ["é", 2],
      ["€", 3],
      ["😀", 4],
      ["\ud83d", 3],
      ["a\ud83dx", 5],
    ];
    for (const [text, bytes] of cases) expect(utf8Length(text), JSON.stringify(text)).toBe(bytes);
  });
});
