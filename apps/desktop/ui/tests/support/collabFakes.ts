/**
 * An in-memory co-writing world for tests and benchmarks: a signaling service with rooms, peer
 * links that pair through its signals, and writers, each an application with a real editor
 * (the script editor's own plug-ins) bound to its own session. Everything sent waits in one
 * queue until `settle` delivers it, so tests decide when the network moves.
 */

import { EditorState, TextSelection, type Plugin, type Transaction } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { createCollabSession } from "../../src/collab/collabSession";
import { applyDocumentPatches, type PatchOp } from "../../src/collab/documentPatches";
import type { OpenSignaling } from "../../src/collab/hostRoom";
import { ChunkAssembler, parsePeerMessage, splitIntoChunks } from "../../src/collab/messageChunks";
import type { CollabPeer, ConnectionSignal, PeerLinkOptions } from "../../src/collab/peerLink";
import type { CollabSession, SessionAppBinding } from "../../src/collab/sessionTypes";
import type { SignalingMessage } from "../../src/collab/signalingSocket";
import type { SignalData } from "../../src/collab/signalingProtocol";
import { scriptToEditorDoc } from "../../src/editor/convert/toEditor";
import { scriptEditorPlugins } from "../../src/editor/editorPlugins";
import type { BrevaneDocument } from "../../src/model/document";
import { nextElementType } from "../../src/model/elementTypes";

type Deliver = (message: SignalingMessage) => void;

interface FakePeer extends CollabPeer {
  readonly id: number;
  options: PeerLinkOptions;
  other: FakePeer | null;
  closed: boolean;
  /** Joins the chunks this end receives, as a real link's channel does. */
  readonly assembler: ChunkAssembler;
}

/** A message a peer sent, kept as its text and read when a test looks at it. */
class SentMessage {
  private read: Record<string, unknown> | undefined;
  constructor(
    readonly from: number,
    private readonly text: string,
  ) {}
  get message(): Record<string, unknown> {
    return (this.read ??= JSON.parse(this.text) as Record<string, unknown>);
  }
}

export class FakeNetwork {
  private readonly queue: (() => void)[] = [];
  private readonly rooms = new Map<string, { host: Deliver; guests: Map<string, Deliver> }>();
  private readonly peers = new Map<number, FakePeer>();
  private counter = 0;
  /** While set, new rooms never open: the service stays silent towards their hosts. */
  silentRooms = false;
  /** Every message a peer sent, in sending order. */
  readonly sent: SentMessage[] = [];

  /** The links not closed yet, on either end. */
  get openLinks(): number {
    return [...this.peers.values()].filter((peer) => !peer.closed).length;
  }

  post(work: () => void): void {
    this.queue.push(work);
  }

  /** Delivers everything, including what the deliveries send, until the network is quiet. */
  async settle(): Promise<void> {
    for (let idle = 0; idle < 5;) {
      const work = this.queue.shift();
      if (work) {
        idle = 0;
        work();
      } else idle++;
      await Promise.resolve();
    }
  }

  readonly openSignaling: OpenSignaling = (options, onMessage) => {
    const id = `c${++this.counter}`;
    let open = true;
    if (options.role === "host") {
      const code = `BV-RM00-${String(this.counter).padStart(4, "0")}`;
      const room = { host: onMessage, guests: new Map<string, Deliver>() };
      this.rooms.set(code, room);
      if (!this.silentRooms)
        this.post(
          () =>
            open &&
            onMessage({ type: "room", code, expires: Date.now() + 3_600_000, iceServers: [] }),
        );
      return {
        signal: (data: SignalData, to?: string) => {
          const guest = to === undefined ? undefined : room.guests.get(to);
          if (open && guest)
            this.post(() => guest({ type: "signal", data: structuredClone(data) }));
        },
        close: () => {
          open = false;
          this.rooms.delete(code);
        },
      };
    }
    const room = this.rooms.get(options.code);
    if (!room) {
      this.post(() => onMessage({ type: "error", reason: "no_session" }));
      return { signal: () => {}, close: () => {} };
    }
    room.guests.set(id, onMessage);
    this.post(() => open && onMessage({ type: "joined", iceServers: [] }));
    return {
      signal: (data: SignalData) => {
        if (open)
          this.post(() => room.host({ type: "signal", from: id, data: structuredClone(data) }));
      },
      close: () => {
        open = false;
        room.guests.delete(id);
      },
    };
  };

  /** The service restarts: every room is gone and each host hears its connection close. */
  restartService(): void {
    for (const room of this.rooms.values())
      this.post(() => room.host({ type: "closed", opened: true }));
    this.rooms.clear();
  }

  readonly openPeer = (options: PeerLinkOptions): CollabPeer => {
    const net = this;
    const peer: FakePeer = {
      id: ++this.counter,
      options,
      other: null,
      closed: false,
      assembler: new ChunkAssembler(),
      start() {
        net.post(() => !peer.closed && options.onSignal({ kind: "offer", sdp: String(peer.id) }));
      },
      handleSignal(signal: ConnectionSignal) {
        if (signal.kind !== "offer" || peer.closed) return;
        const initiator = net.peers.get(Number(signal.sdp));
        if (!initiator || initiator.closed) return;
        peer.other = initiator;
        initiator.other = peer;
        options.onSignal({ kind: "answer", sdp: String(peer.id) });
        net.post(() => !initiator.closed && initiator.options.onOpen());
        net.post(() => !peer.closed && options.onOpen());
      },
      send(message: object) {
        peer.sendText(JSON.stringify(message));
      },
      sendText(text: string) {
        const other = peer.other;
        if (peer.closed || !other) return;
        net.sent.push(new SentMessage(peer.id, text));
        // The texts travel in chunks and are read on arrival, the way a real link carries them.
        for (const chunk of splitIntoChunks(text, net.sent.length))
          net.post(() => {
            if (other.closed) return;
            const whole = other.assembler.push(chunk);
            const message = whole === null ? null : parsePeerMessage(whole);
            if (message) other.options.onMessage(message);
          });
      },
      close() {
        if (peer.closed) return;
        peer.closed = true;
        const other = peer.other;
        if (other) net.post(() => net.drop(other));
      },
    };
    this.peers.set(peer.id, peer);
    return peer;
  };

  /** The link `peer` belongs to ends: its side hears that it closed. */
  private drop(peer: FakePeer): void {
    if (peer.closed) return;
    peer.closed = true;
    peer.options.onClose("closed");
  }

  /** Both ends of every live link of `writer` hear that it dropped. */
  dropLinks(writer: Writer): void {
    for (const peer of this.peers.values())
      if (!peer.closed && peer.other && writer.ownsPeer(peer)) {
        this.drop(peer.other);
        this.drop(peer);
      }
  }

  /**
   * `writer`'s program dies: the service forgets every room (the tests have one host), and the
   * writer's links fall silent without their other ends hearing of it, as a link to a dead
   * program stays open for a long while.
   */
  vanish(writer: Writer): void {
    for (const peer of this.peers.values()) if (writer.ownsPeer(peer)) peer.closed = true;
    this.rooms.clear();
  }

  /** The one host's program is gone and its guests' links have noticed: no room, no link. */
  hostDied(): void {
    this.rooms.clear();
    for (const peer of this.peers.values()) this.drop(peer);
  }

  /** Delivers `message` over every link `to` ever had, closed and replaced ones included. */
  deliverStale(to: Writer, message: Record<string, unknown>): void {
    for (const peer of this.peers.values())
      if (to.ownsPeer(peer)) peer.options.onMessage(message as { type: string });
  }

  /** Delivers `message` as it stands to `to`, as if sent over its live link with `from`. */
  inject(to: Writer, from: Writer, message: Record<string, unknown>): void {
    const target = [...this.peers.values()].find(
      (peer) => !peer.closed && to.ownsPeer(peer) && peer.other && from.ownsPeer(peer.other),
    );
    if (!target) throw new Error("no live link between these writers");
    this.post(() => target.options.onMessage(message as { type: string }));
  }
}

/** One writer: an application with its document and editor, bound to its own session. */
export class Writer {
  readonly session: CollabSession;
  document: BrevaneDocument;
  state: EditorState;
  copyClosed = false;
  private readonly listeners = new Set<(state: EditorState) => void>();
  private readonly peerOptions = new Set<PeerLinkOptions>();
  private readonly basePlugins: Plugin[];

  /** `plugins` replaces the script editor's own plug-ins. */
  constructor(net: FakeNetwork, document: BrevaneDocument, name: string, plugins?: Plugin[]) {
    this.basePlugins =
      plugins ??
      scriptEditorPlugins({
        nextElement: nextElementType,
        isUppercase: (type) => type === "scene_heading" || type === "character",
      });
    this.document = document;
    this.state = this.stateOf(document);
    const { session, bind } = createCollabSession(net.openSignaling, (options) => {
      this.peerOptions.add(options);
      return net.openPeer(options);
    });
    this.session = session;
    const editor = {
      get state() {
        return writer.state;
      },
      dispatch: (tr: Transaction) => this.dispatch(tr),
      updateState: (state: EditorState) => void (this.state = state),
    };
    const writer = this;
    const binding: SessionAppBinding = {
      editor: () => editor,
      subscribe: (listener) => {
        this.listeners.add(listener);
        return () => void this.listeners.delete(listener);
      },
      document: () => this.document,
      openDocument: async (next) => {
        this.document = next;
        this.state = this.stateOf(next);
      },
      profile: () => ({ name, color: "" }),
      applyShared: (ops: PatchOp[]) => {
        this.document = applyDocumentPatches(this.document, ops);
        session.documentChanged(this.document);
      },
      discardCopy: () => void (this.copyClosed = true),
    };
    bind(binding);
  }

  ownsPeer(peer: { options: PeerLinkOptions }): boolean {
    return this.peerOptions.has(peer.options);
  }

  private stateOf(document: BrevaneDocument): EditorState {
    return EditorState.create({
      doc: scriptToEditorDoc(document.project),
      plugins: this.basePlugins,
    });
  }

  dispatch(tr: Transaction): void {
    this.state = this.state.apply(tr);
    for (const listener of [...this.listeners]) listener(this.state);
  }

  /**
   * Types `text` at the end of element `index` (the last one by default) as an editor view does:
   * the plug-ins' text input handlers first (true capitals, say), else the plain insertion.
   */
  type(text: string, index = this.state.doc.childCount - 1): void {
    let pos = 0;
    for (let i = 0; i <= index; i++) pos += this.state.doc.child(i).nodeSize;
    const at = pos - 1;
    const placed = () => this.state.tr.setSelection(TextSelection.create(this.state.doc, at));
    const writer = this;
    const view = {
      get state() {
        return writer.state;
      },
      composing: false,
      dispatch: (tr: Transaction) => writer.dispatch(tr),
    } as unknown as EditorView;
    const deflt = () => placed().insertText(text, at);
    const handled = this.state.plugins.some((plugin) =>
      plugin.props.handleTextInput?.call(plugin, view, at, at, text, deflt),
    );
    if (!handled) this.dispatch(deflt());
  }

  /** Changes the document outside the editor and tells the session. */
  change(edit: (document: BrevaneDocument) => BrevaneDocument): void {
    this.document = edit(this.document);
    this.session.documentChanged(this.document);
  }

  get phase() {
    return this.session.getSnapshot().phase;
  }
}
