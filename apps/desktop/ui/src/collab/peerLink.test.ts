import { describe, expect, it } from "vitest";
import { maxChunkCount } from "./messageChunks";
import {
  openPeerLink,
  sendPauseBytes,
  sendResumeBytes,
  type ConnectionSignal,
  type IceCandidateJson,
  type PeerChannel,
  type PeerConnection,
  type PeerMessage,
  type SessionDescriptionText,
} from "./peerLink";

class FakeChannel implements PeerChannel {
  readyState = "connecting";
  bufferedAmount = 0;
  bufferedAmountLowThreshold = 0;
  sent: string[] = [];
  onopen: ((event: unknown) => void) | null = null;
  onclose: ((event: unknown) => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onbufferedamountlow: ((event: unknown) => void) | null = null;
  constructor(readonly label: string) {}
  send(text: string) {
    this.sent.push(text);
  }
  close() {
    this.readyState = "closed";
  }
  open() {
    this.readyState = "open";
    this.onopen?.({});
  }
}

/** A connection whose descriptions resolve when the test says so. */
class FakeConnection implements PeerConnection {
  connectionState = "new";
  calls: string[] = [];
  channel: FakeChannel | null = null;
  closed = false;
  private pendingRemote: (() => void)[] = [];
  onicecandidate: PeerConnection["onicecandidate"] = null;
  ondatachannel: PeerConnection["ondatachannel"] = null;
  onconnectionstatechange: PeerConnection["onconnectionstatechange"] = null;
  createDataChannel(label: string) {
    this.channel = new FakeChannel(label);
    return this.channel;
  }
  createOffer = async (): Promise<SessionDescriptionText> => ({ type: "offer", sdp: "o" });
  createAnswer = async (): Promise<SessionDescriptionText> => ({ type: "answer", sdp: "a" });
  async setLocalDescription(description: SessionDescriptionText) {
    this.calls.push(`local ${description.type}`);
  }
  setRemoteDescription(description: SessionDescriptionText) {
    this.calls.push(`remote ${description.type}`);
    return new Promise<void>((resolve) => this.pendingRemote.push(resolve));
  }
  finishRemote() {
    for (const resolve of this.pendingRemote.splice(0)) resolve();
  }
  async addIceCandidate(candidate: IceCandidateJson) {
    this.calls.push(`ice ${candidate.candidate}`);
    if (candidate.candidate === "bad") throw new Error("unusable");
  }
  close() {
    this.closed = true;
  }
  fail() {
    this.connectionState = "failed";
    this.onconnectionstatechange?.({});
  }
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

function link(initiator: boolean) {
  const connection = new FakeConnection();
  const signals: ConnectionSignal[] = [];
  const messages: PeerMessage[] = [];
  const closes: string[] = [];
  const peer = openPeerLink(
    {
      initiator,
      iceServers: [],
      onSignal: (signal) => signals.push(signal),
      onOpen: () => closes.push("open"),
      onMessage: (message) => messages.push(message),
      onClose: (reason) => closes.push(reason),
    },
    () => connection,
  );
  return { connection, peer, signals, messages, closes };
}

const ice = (candidate: string): ConnectionSignal => ({ kind: "ice", candidate: { candidate } });

describe("openPeerLink", () => {
  it("adds candidates that came before the offer after it, in order, then answers", async () => {
    const { connection, peer, signals } = link(false);
    peer.handleSignal(ice("c1"));
    peer.handleSignal({ kind: "offer", sdp: "o" });
    peer.handleSignal(ice("bad"));
    peer.handleSignal(ice("c3"));
    await settle();
    expect(connection.calls).toEqual(["remote offer"]);
    connection.finishRemote();
    await settle();
    peer.handleSignal(ice("c4"));
    await settle();
    expect(connection.calls).toEqual([
      "remote offer",
      "ice c1",
      "ice bad",
      "ice c3",
      "local answer",
      "ice c4",
    ]);
    expect(signals).toEqual([{ kind: "answer", sdp: "a" }]);
  });

  it("creates the ordered channel 'brevane' and offers on start; takes any announced channel", async () => {
    const host = link(true);
    host.peer.start();
    await settle();
    expect(host.connection.channel?.label).toBe("brevane");
    expect(host.signals).toEqual([{ kind: "offer", sdp: "o" }]);
    const guest = link(false);
    const announced = new FakeChannel("other");
    guest.connection.ondatachannel?.({ channel: announced });
    announced.open();
    announced.onmessage?.({ data: '{"type":"welcome"}' });
    expect(guest.messages).toEqual([{ type: "welcome" }]);
    expect(guest.closes).toEqual(["open"]);
  });

  it("holds sends while 4 MiB are buffered and resumes in order at the low-buffer event", () => {
    const { connection, peer } = link(true);
    const channel = connection.channel!;
    peer.send({ type: "first" });
    expect(channel.sent).toEqual([]);
    channel.open();
    expect(channel.sent).toEqual(['{"type":"first"}']);
    expect(channel.bufferedAmountLowThreshold).toBe(sendResumeBytes);
    channel.bufferedAmount = sendPauseBytes;
    peer.send({ type: "second" });
    peer.send({ type: "third" });
    expect(channel.sent).toHaveLength(1);
    channel.bufferedAmount = sendResumeBytes;
    channel.onbufferedamountlow?.({});
    expect(channel.sent).toEqual(['{"type":"first"}', '{"type":"second"}', '{"type":"third"}']);
  });

  it("chunks a 40000-character message as three pieces that arrive once, whole", () => {
    const sender = link(true);
    const receiver = link(false);
    const incoming = new FakeChannel("brevane");
    receiver.connection.ondatachannel?.({ channel: incoming });
    sender.connection.channel!.open();
    const text = "x".repeat(40000 - 24);
    sender.peer.send({ type: "big", text });
    const frames = sender.connection.channel!.sent;
    expect(frames.map((frame) => JSON.parse(frame).n)).toEqual([3, 3, 3]);
    for (const frame of frames) incoming.onmessage?.({ data: frame });
    incoming.onmessage?.({ data: new ArrayBuffer(8) });
    expect(receiver.messages).toEqual([{ type: "big", text }]);
  });

  it("close() sends nothing still queued and calls no onClose", () => {
    const { connection, peer, closes } = link(true);
    const channel = connection.channel!;
    peer.send({ type: "queued" });
    peer.close();
    channel.open();
    channel.onclose?.({});
    connection.fail();
    expect(channel.sent).toEqual([]);
    expect(closes).toEqual([]);
    expect(connection.closed).toBe(true);
  });

  it("fails once when both the connection fails and the channel closes", () => {
    const { connection, closes } = link(true);
    connection.fail();
    connection.channel!.onclose?.({});
    expect(closes).toEqual(["failed"]);
  });

  it("fails the link on the third chunk that breaks a cap", () => {
    const { connection, closes, messages } = link(true);
    const channel = connection.channel!;
    channel.open();
    const oversized = (id: number) => JSON.stringify({ $f: id, i: 0, n: maxChunkCount + 1, d: "" });
    channel.onmessage?.({ data: oversized(1) });
    channel.onmessage?.({ data: oversized(2) });
    channel.onmessage?.({ data: '{"type":"still here"}' });
    expect(closes).toEqual(["open"]);
    channel.onmessage?.({ data: oversized(3) });
    expect(closes).toEqual(["open", "failed"]);
    expect(messages).toEqual([{ type: "still here" }]);
  });

  it("fails on a description that is no text, and ignores signals once closed", async () => {
    const { connection, peer, closes } = link(false);
    peer.handleSignal({ kind: "offer", sdp: 5 } as unknown as ConnectionSignal);
    await settle();
    expect(closes).toEqual(["failed"]);
    peer.handleSignal({ kind: "offer", sdp: "o" });
    await settle();
    expect(connection.calls).toEqual([]);
  });
});
