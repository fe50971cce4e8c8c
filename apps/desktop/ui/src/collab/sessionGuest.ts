/**
 * The guest's half of a live session: joining by code, the link to the host, the first
 * `welcome`, confirmed steps and patches from the host, losing the host and rejoining with the
 * rejoin ticket, and taking over hosting when the host hands it over. Every host message passes
 * its schema first: a broken one makes the guest leave with "out_of_sync", a broken `welcome`
 * ends the join with "lost". A `welcome` while in the session is the host refusing a step or
 * patch of this guest: the guest takes the host's document as it is.
 */

import type { BrevaneDocument } from "../model/document";
import {
  attachCollab,
  collabVersion,
  detachCollab,
  isCollabAttached,
  receiveRemoteSteps,
  replaceEditorDoc,
  sendableStepsJSON,
  stepsFromJSON,
} from "./collabSteps";
import { clearRemoteCursors, setRemoteCursor } from "./remoteCursors";
import type { Node } from "prosemirror-model";
import { checkDocument, checkDocumentRecords, readEditorDoc } from "./documentChecks";
import { openedEditorDoc } from "./welcomeDoc";
import { diffDocument, patchPathKey } from "./documentPatches";
import {
  awayGraceMs,
  createGuestSignaling,
  type GuestPhase,
  type RejoinTicket,
} from "./guestSignaling";
import { isConnectionSignal, readHostMessage, type HostMessage } from "./peerMessages";
import type { CollabPeer, ConnectionSignal, PeerMessage } from "./peerLink";
import { normalizeDisplayName } from "../model/presenceIdentity";
import type { SessionCore } from "./sessionCore";
import type { SessionEndReason } from "./sessionEndMessages";
import { collabProtocolVersion, type IceServerRecord, type SignalData } from "./signalingProtocol";
import { connectTimeoutMs, hostSilenceMs, hostWatchMs, idleSessionState } from "./sessionTypes";

type Welcome = Extract<HostMessage, { type: "welcome" }>;
type Catchup = Extract<HostMessage, { type: "catchup" }>;
type Handover = Extract<HostMessage, { type: "handover" }>;

export interface GuestSide {
  join(code: string): void;
  rejoinNow(): void;
  leave(reason: "left" | "out_of_sync"): void;
  send(message: object): void;
  hasLink(): boolean;
  takingOver(): boolean;
  /** Whether this writer's screenplay came from a `welcome`. */
  joinedAsGuest(): boolean;
  sendPresence(): void;
  /** The former host rejoins the new host's room like a guest whose link dropped. */
  rejoinAsFormerHost(key: string, code: string): void;
  reset(): void;
}

const guestPhases: readonly string[] = [
  "connecting",
  "waiting",
  "syncing",
  "guest",
  "reconnecting",
  "disconnected",
];

/**
 * The host's editor document of a welcome whose document passes the checks: the one it carries,
 * else the one its document opens into; null when either does not read.
 */
function welcomeEditorDoc(message: Welcome): Node | null {
  if (message.doc !== undefined)
    return checkDocument(message.document) === null ? readEditorDoc(message.doc) : null;
  if (checkDocumentRecords(message.document) !== null) return null;
  try {
    return openedEditorDoc(message.document as BrevaneDocument);
  } catch {
    return null;
  }
}

export function createGuestSide(core: SessionCore): GuestSide {
  let ticket: RejoinTicket | null = null;
  let link: CollabPeer | null = null;
  let held: HostMessage[] | null = null;
  let inFlight = false;
  let fromWelcome = false;
  let iceServers: IceServerRecord[] = [];
  let connectTimer: ReturnType<typeof setTimeout> | undefined;
  let takeover: { message: Handover; roomOpen: boolean } | null = null;
  // The host's silence: when its link last brought anything, whether the host sends `alive` at
  // all (older hosts do not), and the watch that counts a silent host as lost.
  let lastHeard = 0;
  let hostSaysAlive = false;
  let watchTimer: ReturnType<typeof setInterval> | undefined;
  let lastWatch = 0;

  const phase = () => core.snapshot.phase;
  const stopConnectTimer = () => {
    clearTimeout(connectTimer);
    connectTimer = undefined;
  };
  const dropLink = () => {
    link?.close();
    link = null;
  };
  const stopWatch = () => {
    clearInterval(watchTimer);
    watchTimer = undefined;
  };
  /** Watches the host's link from now on; a watch that itself ran late judges nothing. */
  const watchHost = () => {
    stopWatch();
    lastHeard = lastWatch = Date.now();
    watchTimer = setInterval(() => {
      const now = Date.now();
      const late = now - lastWatch > 2 * hostWatchMs;
      lastWatch = now;
      if (late) lastHeard = now;
      else if (link && hostSaysAlive && phase() === "guest" && now - lastHeard > hostSilenceMs)
        hostLost(link, "closed");
    }, hostWatchMs);
  };

  const leave = (reason: "left" | "out_of_sync") => {
    link?.send({ type: "bye", reason });
    core.finish(reason === "left" ? null : reason);
  };
  const endJoin = (reason: SessionEndReason) => {
    link?.send({ type: "bye", reason: "out_of_sync" });
    core.finish(reason);
  };

  const sendSteps = () => {
    const editor = core.editor();
    if (inFlight || !link || phase() !== "guest" || !editor || !isCollabAttached(editor.state))
      return;
    const sendable = sendableStepsJSON(editor.state);
    if (!sendable) return;
    link.send({ type: "steps", ...sendable });
    inFlight = true;
  };

  const sendPresence = () => {
    const self = core.snapshot.self;
    if (self && core.ownPresence)
      link?.send({ type: "presence", id: self.id, ...core.ownPresence });
  };

  const signaling = createGuestSignaling({
    openSignaling: core.openSignaling,
    now: Date.now,
    phase: () => (guestPhases.includes(phase()) ? (phase() as GuestPhase) : "other"),
    ticket: () => ticket,
    hasHostLink: () => link !== null,
    onJoined(servers, rejoining) {
      iceServers = servers;
      if (!rejoining) core.update({ phase: "waiting" });
      const self = core.snapshot.self;
      const profile = core.app.profile();
      const editor = core.editor();
      signaling.signal({
        kind: "request",
        name: self?.name ?? normalizeDisplayName(profile.name),
        color: self?.color ?? profile.color,
        protocol: collabProtocolVersion,
        buildsDoc: true,
        ...(rejoining && ticket && editor
          ? { rejoin: { key: ticket.key, version: collabVersion(editor.state) } }
          : {}),
      });
    },
    onSignal: (data) => handleSignal(data),
    onEnd: (reason) => core.finish(reason),
    onReconnecting: () => {
      const editor = core.editor();
      if (editor) clearRemoteCursors(editor);
      core.update({ phase: "reconnecting" });
    },
    onRetrying() {
      stopConnectTimer();
      dropLink();
    },
    onDisconnected: () => core.update({ phase: "disconnected" }),
  });

  const hostLost = (peer: CollabPeer, reason: "closed" | "failed") => {
    if (peer !== link) return;
    dropLink();
    stopConnectTimer();
    const now = phase();
    if (now === "guest" && ticket) {
      ticket.until = Date.now() + awayGraceMs;
      inFlight = false;
      signaling.reconnect();
    } else if (now === "reconnecting" || now === "disconnected") signaling.retry();
    else core.finish(now === "syncing" && reason === "failed" ? "connect_failed" : "lost");
  };

  function handleSignal(data: SignalData) {
    if (data.kind === "denied") {
      const reason = data.reason;
      return core.finish(
        reason === "rejoin" ? "lost" : reason === "version" ? "version" : "denied",
      );
    }
    if (!isConnectionSignal(data)) return;
    if (data.kind === "offer" && !link) {
      const peer: CollabPeer = core.openPeer({
        initiator: false,
        iceServers,
        onSignal: (signal) => {
          if (link === peer) signaling.signal(signal);
        },
        onOpen: () => {
          if (link === peer) stopConnectTimer();
        },
        onMessage: (message) => {
          if (link !== peer) return;
          lastHeard = Date.now();
          if (message.type === "alive") hostSaysAlive = true;
          onMessage(message);
        },
        onClose: (reason) => hostLost(peer, reason),
      });
      link = peer;
      if (phase() !== "reconnecting") {
        core.update({ phase: "syncing" });
        held = [];
      }
      stopConnectTimer();
      connectTimer = setTimeout(() => {
        connectTimer = undefined;
        if (phase() === "syncing") core.finish("connect_failed");
        else if (phase() === "reconnecting") signaling.retry();
      }, connectTimeoutMs);
    }
    link?.handleSignal(data as ConnectionSignal);
  }

  const attach = async (message: Welcome) => {
    const peer = link;
    stopConnectTimer();
    signaling.stop();
    if (message.protocol !== collabProtocolVersion) return core.finish("version");
    const hostDoc = welcomeEditorDoc(message);
    if (!hostDoc) return endJoin("lost");
    await core.app.openDocument(message.document as BrevaneDocument);
    const editor = core.editor();
    if (!editor || phase() !== "syncing" || link !== peer) return;
    // Opening the document built the host's editor document already, unless something changed
    // the editor since.
    if (!editor.state.doc.eq(hostDoc)) replaceEditorDoc(editor, hostDoc);
    attachCollab(editor, message.version, message.you.id);
    core.baseline = core.app.document();
    ticket = { key: message.key, code: message.code, until: 0 };
    fromWelcome = true;
    core.subscribeEditor(sendSteps);
    core.update({ phase: "guest", self: message.you, guestCopies: message.guestCopies });
    core.setParticipants(message.participants);
    watchHost();
    sendPresence();
    const waiting = held ?? [];
    held = null;
    for (const next of waiting) if (link === peer) handle(next);
  };

  /** Back in after a rejoin: the shared fields are reconciled with the host's document. */
  const rejoined = (message: Welcome | Catchup) => {
    stopConnectTimer();
    signaling.stop();
    held = null;
    if (message.code && ticket) ticket.code = message.code;
    const hostDoc = message.document as BrevaneDocument;
    const local = core.app.document();
    const own = new Set(core.pending.keys());
    if (core.baseline)
      for (const op of diffDocument(core.baseline, local)) own.add(patchPathKey(op.path));
    const ownOps = diffDocument(hostDoc, local).filter((op) => own.has(patchPathKey(op.path)));
    core.baseline = hostDoc;
    core.app.applyShared(diffDocument(local, hostDoc));
    core.pending.clear();
    core.app.applyShared(ownOps);
    core.update({ phase: "guest", self: message.you, guestCopies: message.guestCopies });
    core.setParticipants(message.participants);
    watchHost();
    inFlight = false;
    sendSteps();
    core.documentChanged(core.app.document());
    sendPresence();
    core.resendCursor();
  };

  const receiveSteps = (from: number, json: object[], clientIDs: string[]): boolean => {
    const editor = core.editor();
    if (!editor || from !== collabVersion(editor.state)) return false;
    const steps = stepsFromJSON(editor.state, json);
    return steps !== null && receiveRemoteSteps(editor, steps, clientIDs);
  };

  const known = (id: string) =>
    id !== core.snapshot.self?.id && core.snapshot.participants.some((p) => p.id === id);

  function handle(message: HostMessage) {
    switch (message.type) {
      case "confirmed":
        if (!receiveSteps(message.from, message.steps, message.clientIDs))
          return leave("out_of_sync");
        inFlight = false;
        return sendSteps();
      case "cursor": {
        const editor = core.editor();
        const participant = core.snapshot.participants.find((p) => p.id === message.id);
        if (!editor || !participant || !known(message.id)) return;
        return setRemoteCursor(editor, {
          ...participant,
          anchor: message.anchor,
          head: message.head,
        });
      }
      case "presence":
        if (!known(message.id)) return;
        return core.update({
          presence: {
            ...core.snapshot.presence,
            [message.id]: { view: message.view, focus: message.focus },
          },
        });
      case "participants":
        return core.setParticipants(message.participants);
      case "code":
        if (ticket) ticket.code = message.code;
        return;
      case "policy":
        return core.update({ guestCopies: message.guestCopies });
      case "shared": {
        if (message.author === core.snapshot.self?.id) {
          for (const op of message.ops) {
            const key = patchPathKey(op.path);
            if (core.pending.get(key) === message.seq) core.pending.delete(key);
          }
          return;
        }
        const ops = message.ops.filter((op) => !core.pending.has(patchPathKey(op.path)));
        if (!core.receiveShared(ops)) leave("out_of_sync");
        return;
      }
      case "moved":
        if (!ticket) return;
        core.announce(`${message.host} is the host now.`);
        ticket.code = message.code;
        ticket.until = Date.now() + awayGraceMs;
        dropLink();
        inFlight = false;
        return signaling.reconnect();
      case "handover":
        return prepareTakeover(message);
      case "handover-go":
        if (takeover?.roomOpen) takeOver(takeover.message);
        return;
      case "handover-cancelled":
        if (!takeover) return;
        takeover = null;
        return core.host.dropRoom();
      case "bye":
        return core.finish(message.reason === "removed" ? "removed" : "ended");
      case "alive":
        return;
    }
  }

  const prepareTakeover = (message: Handover) => {
    const editor = core.editor();
    if (!editor || collabVersion(editor.state) !== message.version || takeover) {
      link?.send({ type: "handover-failed" });
      return;
    }
    const prepared = { message, roomOpen: false };
    takeover = prepared;
    core.update({ codeStatus: "opening" });
    core.host.prepareRoom((status, code) => {
      if (takeover !== prepared) return;
      if (status === "open") {
        prepared.roomOpen = true;
        link?.send({ type: "handover-ready", code });
        return;
      }
      takeover = null;
      core.host.dropRoom();
      link?.send({ type: "handover-failed" });
      core.update({ codeStatus: "none" });
    });
  };

  const takeOver = (message: Handover) => {
    stopWatch();
    takeover = null;
    core.pending.clear();
    inFlight = false;
    ticket = null;
    const old = link;
    link = null;
    old?.close();
    core.host.takeOver(message.members, message.guestCopies);
  };

  function onMessage(raw: PeerMessage) {
    const read = readHostMessage(raw);
    if (!read.ok) {
      if (!read.invalid) return;
      return raw.type === "welcome" && phase() === "syncing"
        ? endJoin("lost")
        : leave("out_of_sync");
    }
    const message = read.message;
    if (message.type === "welcome") {
      if (phase() === "syncing") return void attach(message);
      if (phase() === "reconnecting") return reload(message);
      if (phase() === "guest") return resync(message);
      return;
    }
    if (message.type === "catchup") {
      if (phase() === "reconnecting") resume(message);
      return;
    }
    if (held) held.push(message);
    else if (phase() === "guest") handle(message);
  }

  /**
   * Puts a welcome's editor document in place of the own one, collab history included; false
   * (having left the session) when the welcome cannot be used.
   */
  const takeWelcomeDoc = (message: Welcome): boolean => {
    const editor = core.editor();
    const doc =
      message.protocol === collabProtocolVersion && editor ? welcomeEditorDoc(message) : null;
    if (!editor || !doc) {
      leave("out_of_sync");
      return false;
    }
    detachCollab(editor);
    replaceEditorDoc(editor, doc);
    attachCollab(editor, message.version, message.you.id);
    if (ticket) ticket.key = message.key;
    return true;
  };

  const reload = (message: Welcome) => {
    if (takeWelcomeDoc(message)) rejoined(message);
  };

  /** The host's document in place of the own copy: unconfirmed steps and pending patches go. */
  const resync = (message: Welcome) => {
    if (!takeWelcomeDoc(message)) return;
    if (ticket && message.code) ticket.code = message.code;
    const hostDoc = message.document as BrevaneDocument;
    const local = core.app.document();
    core.pending.clear();
    core.baseline = hostDoc;
    core.app.applyShared(diffDocument(local, hostDoc));
    core.update({ self: message.you, guestCopies: message.guestCopies });
    core.setParticipants(message.participants);
    inFlight = false;
    core.resendCursor();
  };

  const resume = (message: Catchup) => {
    if (checkDocument(message.document) !== null) return leave("out_of_sync");
    if (!receiveSteps(message.from, message.steps, message.clientIDs)) return leave("out_of_sync");
    rejoined(message);
  };

  return {
    join(code) {
      core.snapshot = { ...idleSessionState, phase: "connecting", code, lastCode: code };
      core.update({});
      signaling.join(code);
    },
    rejoinNow() {
      const now = phase();
      if ((now !== "reconnecting" && now !== "disconnected") || !ticket) return;
      stopConnectTimer();
      dropLink();
      signaling.rejoinNow();
    },
    leave,
    send: (message) => link?.send(message),
    hasLink: () => link !== null,
    takingOver: () => takeover !== null,
    joinedAsGuest: () => fromWelcome,
    sendPresence,
    rejoinAsFormerHost(key, code) {
      ticket = { key, code, until: Date.now() + awayGraceMs };
      inFlight = false;
      core.subscribeEditor(sendSteps);
      signaling.reconnect();
    },
    reset() {
      signaling.stop();
      stopConnectTimer();
      stopWatch();
      hostSaysAlive = false;
      if (link) core.closeLater(link);
      link = null;
      ticket = null;
      held = null;
      inFlight = false;
      takeover = null;
      fromWelcome = false;
    },
  };
}
