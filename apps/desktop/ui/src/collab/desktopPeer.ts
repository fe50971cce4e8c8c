/**
 * Peer connections for the desktop window, whose web view has no WebRTC: each drives one native
 * link of the desktop program through its host functions ("plugin:peer|open", "signal", "send",
 * "close") and hears it through the program's events. They have the shape `openPeerLink` expects
 * of the browser's connection, so a session's links behave the same in both places. Nothing is
 * put on the window.
 *
 * The native link makes its data channel and its descriptions itself: the initiator's offer and
 * the other side's answer arrive as events, and `createOffer`/`createAnswer` hand them on. The
 * channel keeps its own copy of the buffered amount, the native value last reported plus what
 * is still on its way to the program, so that flow control never waits on a call.
 */

import type { Command, InvokerOf } from "../model/commandInvoker";
import type {
  IceCandidateJson,
  PeerChannel,
  PeerConnection,
  PeerConnectionFactory,
  SessionDescriptionText,
} from "./peerLink";
import type { IceServerRecord } from "./signalingProtocol";

/** The host functions of the native links, part of the page's table of host functions. */
export interface PeerFunctions {
  /** Answers the new link's id. */
  "plugin:peer|open": Command<{ initiator: boolean; iceServers: IceServerRecord[] }, string>;
  "plugin:peer|signal": Command<{ link: string; signal: NativeSignal }, null>;
  /** Answers the link's buffered amount once the text is queued. */
  "plugin:peer|send": Command<{ link: string; text: string }, number>;
  "plugin:peer|close": Command<{ link: string }, null>;
}

/** The part of the desktop bridge the connections use. */
export interface PeerBridge {
  /** Runs a host function; rejects with the program's message. */
  invoke: InvokerOf<PeerFunctions>;
  /** Hears every later `event`; resolves once the program delivers it. */
  listen(event: string, handler: (event: { payload: unknown }) => void): Promise<unknown>;
}

/** The events of the native links, each with the link's id in `link`. */
export const peerEvents = {
  signal: "peer:signal",
  open: "peer:open",
  message: "peer:message",
  bufferedLow: "peer:buffered-low",
  close: "peer:close",
} as const;

type PeerEventName = (typeof peerEvents)[keyof typeof peerEvents];

/** A description or candidate, to or from the native link. */
export interface NativeSignal {
  kind: "offer" | "answer" | "ice";
  sdp?: string;
  candidate?: IceCandidateJson;
}

interface PeerEvent {
  link: string;
  signal?: NativeSignal;
  text?: string;
  buffered?: number;
  reason?: string;
}

/** The length of `text` in UTF-8 bytes, as the program counts a frame. */
export function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next < 0xe000) {
        bytes += 4;
        i++;
      } else bytes += 3;
    } else bytes += 3;
  }
  return bytes;
}

/** A promise with its settling functions, for a description the program sends later. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  // A description nobody asked for is no unhandled rejection.
  promise.catch(() => {});
  return { promise, resolve, reject };
}

class NativeChannel implements PeerChannel {
  readyState = "connecting";
  bufferedAmountLowThreshold = 0;
  onopen: ((event: unknown) => void) | null = null;
  onclose: ((event: unknown) => void) | null = null;
  onmessage: ((event: { data: unknown }) => void) | null = null;
  onbufferedamountlow: ((event: unknown) => void) | null = null;
  /** The program's buffered amount as last reported. */
  private reported = 0;
  /** The bytes of texts handed to the program whose calls have not answered yet. */
  private inFlight = 0;

  constructor(private readonly connection: NativeConnection) {}

  get bufferedAmount() {
    return this.reported + this.inFlight;
  }

  send(text: string) {
    if (this.readyState !== "open") throw new Error("The data channel is not open.");
    const bytes = utf8Length(text);
    this.inFlight += bytes;
    this.connection
      .onLink((link) => this.connection.bridge.invoke("plugin:peer|send", { link, text }))
      .then(
        (amount) =>
          this.update(() => {
            this.inFlight -= bytes;
            if (typeof amount === "number") this.reported = amount;
          }),
        () => {
          this.inFlight -= bytes;
          this.connection.fail();
        },
      );
  }

  /** The program reported that its buffer fell to its threshold. */
  bufferedLow(amount: number) {
    this.update(() => {
      this.reported = amount;
    });
  }

  close() {
    this.connection.close();
  }

  /** Applies `change` and fires `onbufferedamountlow` when it took the amount to the threshold. */
  private update(change: () => void) {
    const before = this.bufferedAmount;
    change();
    const threshold = this.bufferedAmountLowThreshold;
    if (this.readyState === "open" && before > threshold && this.bufferedAmount <= threshold)
      this.onbufferedamountlow?.({});
  }
}

type Register = (link: string, connection: NativeConnection) => void;

class NativeConnection implements PeerConnection {
  connectionState = "new";
  onicecandidate: PeerConnection["onicecandidate"] = null;
  ondatachannel: PeerConnection["ondatachannel"] = null;
  onconnectionstatechange: PeerConnection["onconnectionstatechange"] = null;
  private channel: NativeChannel | null = null;
  private opening: Promise<string> | null = null;
  private link: string | null = null;
  private ended = false;
  private localSet = false;
  private readonly heldCandidates: IceCandidateJson[] = [];
  private readonly offer = deferred<SessionDescriptionText>();
  private readonly answer = deferred<SessionDescriptionText>();

  constructor(
    readonly bridge: PeerBridge,
    private readonly ready: Promise<void>,
    private readonly iceServers: IceServerRecord[],
    private readonly router: {
      register: Register;
      forget(link: string): void;
      opening(delta: number): void;
    },
  ) {}

  createDataChannel(): PeerChannel {
    this.channel ??= new NativeChannel(this);
    void this.open(true).catch(() => {});
    return this.channel;
  }
  createOffer() {
    return this.offer.promise;
  }
  createAnswer() {
    return this.answer.promise;
  }
  async setLocalDescription() {
    // The program sets its own descriptions as it makes them. Its candidates are handed on
    // once the page has relayed the description, as a browser's would come after it.
    if (this.localSet) return;
    this.localSet = true;
    setTimeout(() => {
      for (const candidate of this.heldCandidates.splice(0)) this.relayCandidate(candidate);
    }, 0);
  }
  async setRemoteDescription(description: SessionDescriptionText) {
    if (description.type !== "offer" && description.type !== "answer")
      throw new Error(`unsupported description ${description.type}`);
    if (description.type === "offer") await this.open(false);
    await this.signal({ kind: description.type, sdp: description.sdp ?? "" });
  }
  async addIceCandidate(candidate: IceCandidateJson) {
    await this.signal({ kind: "ice", candidate });
  }
  close() {
    if (this.ended) return;
    this.end("closed");
    const link = this.link;
    if (link !== null) {
      this.router.forget(link);
      this.bridge.invoke("plugin:peer|close", { link }).catch(() => {});
    }
  }

  /** Runs `call` with this connection's link once it is open. */
  async onLink<T>(call: (link: string) => Promise<T>): Promise<T> {
    if (!this.opening || this.ended) throw new Error("The peer link is not open.");
    const link = await this.opening;
    if (this.ended) throw new Error("The peer link is closed.");
    return call(link);
  }

  private signal(signal: NativeSignal): Promise<null> {
    return this.onLink((link) => this.bridge.invoke("plugin:peer|signal", { link, signal }));
  }

  /** The connection failed: its link is gone or refused a call. */
  fail() {
    if (this.ended) return;
    const link = this.link;
    this.end("failed");
    if (link !== null) {
      this.router.forget(link);
      this.bridge.invoke("plugin:peer|close", { link }).catch(() => {});
    }
    this.onconnectionstatechange?.({});
  }

  /** One event of the program about this connection's link. */
  hear(event: PeerEventName, payload: PeerEvent) {
    if (this.ended) return;
    switch (event) {
      case peerEvents.signal:
        return this.heardSignal(payload.signal);
      case peerEvents.open: {
        this.connectionState = "connected";
        if (!this.channel) {
          this.channel = new NativeChannel(this);
          this.ondatachannel?.({ channel: this.channel });
        }
        this.channel.readyState = "open";
        return this.channel.onopen?.({});
      }
      case peerEvents.message:
        if (typeof payload.text === "string") this.channel?.onmessage?.({ data: payload.text });
        return;
      case peerEvents.bufferedLow:
        if (typeof payload.buffered === "number") this.channel?.bufferedLow(payload.buffered);
        return;
      case peerEvents.close: {
        this.router.forget(payload.link);
        if (payload.reason === "closed" && this.channel) {
          const channel = this.channel;
          this.end("closed");
          return channel.onclose?.({});
        }
        this.end("failed");
        return this.onconnectionstatechange?.({});
      }
    }
  }

  private heardSignal(signal: NativeSignal | undefined) {
    if (!signal) return;
    if (signal.kind === "offer") this.offer.resolve({ type: "offer", sdp: signal.sdp ?? "" });
    else if (signal.kind === "answer")
      this.answer.resolve({ type: "answer", sdp: signal.sdp ?? "" });
    else if (signal.candidate) {
      if (this.localSet && this.heldCandidates.length === 0) this.relayCandidate(signal.candidate);
      else this.heldCandidates.push(signal.candidate);
    }
  }

  private relayCandidate(candidate: IceCandidateJson) {
    if (!this.ended) this.onicecandidate?.({ candidate: { toJSON: () => candidate } });
  }

  /** Opens the native link once; the first caller says which side this is. */
  private open(initiator: boolean): Promise<string> {
    if (this.opening) return this.opening;
    this.connectionState = "connecting";
    this.router.opening(1);
    this.opening = (async () => {
      try {
        await this.ready;
        const link = await this.bridge.invoke("plugin:peer|open", {
          initiator,
          iceServers: this.iceServers,
        });
        if (typeof link !== "string") throw new Error("The program answered no link.");
        if (this.ended) {
          this.bridge.invoke("plugin:peer|close", { link }).catch(() => {});
          throw new Error("The peer link is closed.");
        }
        this.link = link;
        this.router.register(link, this);
        return link;
      } catch (reason) {
        this.fail();
        throw reason;
      } finally {
        this.router.opening(-1);
      }
    })();
    return this.opening;
  }

  private end(state: "closed" | "failed") {
    this.ended = true;
    this.connectionState = state;
    if (this.channel) this.channel.readyState = "closed";
    const gone = new Error("The peer link is closed.");
    this.offer.reject(gone);
    this.answer.reject(gone);
  }
}

/**
 * The connection factory of the desktop window over `bridge`. It listens to the links' events
 * once, on first use, and hands each to the connection of its link; events that arrive while a
 * link's id is still on its way are kept for it.
 */
export function desktopPeerConnections(bridge: PeerBridge): PeerConnectionFactory {
  const connections = new Map<string, NativeConnection>();
  const early: { event: PeerEventName; payload: PeerEvent }[] = [];
  let opening = 0;
  let ready: Promise<void> | null = null;

  const deliver = (event: PeerEventName, payload: unknown) => {
    if (typeof payload !== "object" || payload === null) return;
    const heard = payload as PeerEvent;
    if (typeof heard.link !== "string") return;
    const connection = connections.get(heard.link);
    if (connection) connection.hear(event, heard);
    else if (opening > 0) early.push({ event, payload: heard });
  };
  const router = {
    register(link: string, connection: NativeConnection) {
      connections.set(link, connection);
      for (const held of early.filter((item) => item.payload.link === link)) {
        early.splice(early.indexOf(held), 1);
        connection.hear(held.event, held.payload);
      }
    },
    forget: (link: string) => void connections.delete(link),
    opening(delta: number) {
      opening += delta;
      if (opening === 0) early.length = 0;
    },
  };
  const listenAll = async () => {
    await Promise.all(
      Object.values(peerEvents).map((event) =>
        bridge.listen(event, ({ payload }) => deliver(event, payload)),
      ),
    );
  };

  return (iceServers) => {
    // A failed start is tried again by the next connection.
    if (!ready) {
      ready = listenAll().catch((reason) => {
        ready = null;
        throw reason;
      });
      ready.catch(() => {});
    }
    return new NativeConnection(bridge, ready, iceServers, router);
  };
}
