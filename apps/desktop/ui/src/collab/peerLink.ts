/**
 * A peer link: one peer connection between the host and one guest with one ordered, reliable
 * data channel "brevane", over which the session's messages travel as chunked JSON texts. The
 * connection comes from a factory that is handed in: the browser's RTCPeerConnection by default,
 * another implementation where the web view has none.
 */

import { ChunkAssembler, parsePeerMessage, splitIntoChunks } from "./messageChunks";
import type { IceServerRecord } from "./signalingProtocol";

/** Texts go to the channel only while less than this waits in its buffer. */
export const sendPauseBytes = 4 * 1024 * 1024;
/** Sending resumes when the buffered amount falls to this. */
export const sendResumeBytes = 1024 * 1024;
/** The data channel's label. */
export const peerChannelLabel = "brevane";
/** Chunks breaking the assembler's caps more often than this fail the link. */
const capBreaksAllowed = 2;
/** Candidates kept while no remote description is set; a peer sending more loses the rest. */
const maxHeldCandidates = 256;

export interface SessionDescriptionText {
  type: "offer" | "answer" | "pranswer" | "rollback";
  sdp?: string;
}

export interface IceCandidateJson {
  candidate?: string;
  sdpMid?: string | null;
  sdpMLineIndex?: number | null;
  usernameFragment?: string | null;
}

/** The part of an RTCDataChannel the link uses. */
export interface PeerChannel {
  readonly readyState: string;
  readonly bufferedAmount: number;
  bufferedAmountLowThreshold: number;
  send(text: string): void;
  close(): void;
  onopen: ((event: unknown) => void) | null;
  onclose: ((event: unknown) => void) | null;
  onmessage: ((event: { data: unknown }) => void) | null;
  onbufferedamountlow: ((event: unknown) => void) | null;
}

/** The part of an RTCPeerConnection the link uses. */
export interface PeerConnection {
  readonly connectionState: string;
  createDataChannel(label: string, options: { ordered: boolean }): PeerChannel;
  createOffer(): Promise<SessionDescriptionText>;
  createAnswer(): Promise<SessionDescriptionText>;
  setLocalDescription(description: SessionDescriptionText): Promise<void>;
  setRemoteDescription(description: SessionDescriptionText): Promise<void>;
  addIceCandidate(candidate: IceCandidateJson): Promise<void>;
  close(): void;
  onicecandidate: ((event: { candidate: { toJSON(): IceCandidateJson } | null }) => void) | null;
  ondatachannel: ((event: { channel: PeerChannel }) => void) | null;
  onconnectionstatechange: ((event: unknown) => void) | null;
}

export type PeerConnectionFactory = (iceServers: IceServerRecord[]) => PeerConnection;

/** Connection signals, exchanged through the signaling service. */
export type ConnectionSignal =
  | { kind: "offer"; sdp: string }
  | { kind: "answer"; sdp: string }
  | { kind: "ice"; candidate: IceCandidateJson };

export type PeerMessage = { type: string } & Record<string, unknown>;

export interface PeerLinkOptions {
  initiator: boolean;
  iceServers: IceServerRecord[];
  onSignal(signal: ConnectionSignal): void;
  onOpen(): void;
  onMessage(message: PeerMessage): void;
  /** The link ended by itself; at most once, and never after `close`(). */
  onClose(reason: "closed" | "failed"): void;
}

export interface CollabPeer {
  /** Initiator only: makes the offer and sends it. */
  start(): void;
  /** Applies a signal from the other end. */
  handleSignal(signal: ConnectionSignal): void;
  /** Queues a message for sending; ignored once the link is closed. */
  send(message: object): void;
  /** Queues a message already encoded as JSON (one encoding sent to several links). */
  sendText(text: string): void;
  /** Ends the link without calling `onClose`; queued texts are not sent. */
  close(): void;
}

const browserConnection: PeerConnectionFactory = (iceServers) =>
  new RTCPeerConnection({ iceServers }) as unknown as PeerConnection;

export function openPeerLink(
  options: PeerLinkOptions,
  createConnection: PeerConnectionFactory = browserConnection,
): CollabPeer {
  const connection = createConnection(options.iceServers);
  const assembler = new ChunkAssembler();
  const queue: string[] = [];
  const heldCandidates: IceCandidateJson[] = [];
  let channel: PeerChannel | null = null;
  let remoteDescriptionSet = false;
  let counter = 0;
  let closed = false;

  const shutDown = () => {
    closed = true;
    queue.length = 0;
    heldCandidates.length = 0;
    channel?.close();
    connection.close();
  };
  const fail = (reason: "closed" | "failed") => {
    if (closed) return;
    shutDown();
    options.onClose(reason);
  };

  const pump = () => {
    if (!channel || channel.readyState !== "open") return;
    let sent = 0;
    try {
      while (sent < queue.length && !closed && channel.bufferedAmount < sendPauseBytes) {
        channel.send(queue[sent]!);
        sent++;
      }
    } catch {
      fail("failed");
      return;
    }
    queue.splice(0, sent);
  };

  const receive = (data: unknown) => {
    if (closed || typeof data !== "string") return;
    const whole = assembler.push(data);
    if (assembler.capBreaks > capBreaksAllowed) return fail("failed");
    if (whole === null) return;
    const message = parsePeerMessage(whole);
    if (message) options.onMessage(message);
  };

  const attach = (opened: PeerChannel) => {
    channel = opened;
    opened.bufferedAmountLowThreshold = sendResumeBytes;
    opened.onopen = () => {
      if (closed) return;
      pump();
      options.onOpen();
    };
    opened.onclose = () => fail("closed");
    opened.onmessage = (event) => receive(event.data);
    opened.onbufferedamountlow = () => {
      if (!closed) pump();
    };
  };

  connection.onicecandidate = (event) => {
    if (!closed && event.candidate)
      options.onSignal({ kind: "ice", candidate: event.candidate.toJSON() });
  };
  connection.onconnectionstatechange = () => {
    if (connection.connectionState === "failed") fail("failed");
  };
  if (options.initiator) attach(connection.createDataChannel(peerChannelLabel, { ordered: true }));
  else
    connection.ondatachannel = (event) => {
      if (closed || channel) return;
      attach(event.channel);
    };

  const addCandidate = async (candidate: IceCandidateJson) => {
    try {
      await connection.addIceCandidate(candidate);
    } catch {
      // A candidate the connection cannot use is skipped.
    }
  };

  /** Sets the remote description, then adds the candidates held for it in arrival order. */
  const setRemote = async (description: SessionDescriptionText) => {
    await connection.setRemoteDescription(description);
    // Candidates arriving while the held ones are added join the end of the list.
    while (heldCandidates.length > 0 && !closed) await addCandidate(heldCandidates.shift()!);
    remoteDescriptionSet = true;
  };

  const apply = async (signal: ConnectionSignal) => {
    if ((signal.kind === "offer" || signal.kind === "answer") && typeof signal.sdp !== "string")
      throw new Error(`${signal.kind} without a description`);
    switch (signal.kind) {
      case "offer": {
        await setRemote({ type: "offer", sdp: signal.sdp });
        if (closed) return;
        const answer = await connection.createAnswer();
        if (closed) return;
        await connection.setLocalDescription(answer);
        if (!closed) options.onSignal({ kind: "answer", sdp: answer.sdp ?? "" });
        return;
      }
      case "answer":
        return setRemote({ type: "answer", sdp: signal.sdp });
      case "ice":
        if (typeof signal.candidate !== "object" || signal.candidate === null) return;
        if (remoteDescriptionSet) return addCandidate(signal.candidate);
        if (heldCandidates.length < maxHeldCandidates) heldCandidates.push(signal.candidate);
    }
  };

  const sendText = (text: string) => {
    counter++;
    for (const chunk of splitIntoChunks(text, counter)) queue.push(chunk);
    pump();
  };

  return {
    start() {
      if (closed) return;
      void (async () => {
        const offer = await connection.createOffer();
        if (closed) return;
        await connection.setLocalDescription(offer);
        if (!closed) options.onSignal({ kind: "offer", sdp: offer.sdp ?? "" });
      })().catch(() => fail("failed"));
    },
    handleSignal(signal) {
      if (closed) return;
      apply(signal).catch(() => fail("failed"));
    },
    send(message) {
      if (!closed) sendText(JSON.stringify(message));
    },
    sendText(text) {
      if (!closed) sendText(text);
    },
    close() {
      if (!closed) shutDown();
    },
  };
}
