/**
 * The host's half of a live session: its room, admitting guests by hand or by rejoin key, the
 * member table with away times, the authority over editing steps with its history, relaying,
 * and handing hosting over to a guest. Every message of a guest passes its schema first; a guest
 * that sends anything broken is removed. Steps that read well but would leave a
 * script that does not save (checked on a scratch copy first) are refused, and that guest is
 * sent the host's document afresh.
 */

import type { Step } from "prosemirror-transform";
import {
  attachCollab,
  collabVersion,
  isCollabAttached,
  receiveRemoteSteps,
  StepHistory,
  stepsFromJSON,
  unconfirmedSteps,
} from "./collabSteps";
import { setRemoteCursor } from "./remoteCursors";
import { checkGuestSteps } from "./stepChecks";
import { revisionPasses } from "./saveRules";
import { createHostRoom, type HostRoom } from "./hostRoom";
import {
  isConnectionSignal,
  readGuestMessage,
  readJoinSignal,
  type HandoverMember,
  type HostMessage,
  type Participant,
} from "./peerMessages";
import type { CollabPeer, ConnectionSignal, PeerMessage } from "./peerLink";
import { normalizeDisplayName, pickPresenceColor } from "../model/presenceIdentity";
import type { SessionCore } from "./sessionCore";
import { createHandover, type GuestLink, type Member } from "./sessionHandover";
import { collabProtocolVersion, type SignalData } from "./signalingProtocol";
import { welcomeDocField } from "./welcomeDoc";
import {
  awayTimeMs,
  hostAliveMs,
  idleSessionState,
  randomHex,
  type JoinRequest,
} from "./sessionTypes";

export interface HostSide {
  start(): void;
  isHost(): boolean;
  handingOver(): boolean;
  broadcast(message: HostMessage, exceptId?: string): void;
  allow(id: string): void;
  deny(id: string): void;
  remove(id: string): void;
  makeHost(id: string): void;
  cancelHandover(withNotice: boolean): void;
  newCode(): void;
  setGuestCopies(flag: boolean): void;
  /** Sends the own presence to every guest. */
  sendPresence(): void;
  /** Ends the session for everyone. */
  end(): void;
  /** Chosen guest: opens the room to take over in; answers through `onRoom`. */
  prepareRoom(onRoom: (status: "open" | "failed", code: string, expires: number) => void): void;
  dropRoom(): void;
  /** Chosen guest: becomes the host of the prepared room with the handed-over members. */
  takeOver(members: HandoverMember[], guestCopies: boolean): void;
  reset(): void;
}

export function createHostSide(core: SessionCore): HostSide {
  let room: HostRoom | null = null;
  const members = new Map<string, Member>();
  const links = new Map<string, GuestLink>();
  const requests = new Map<string, JoinRequest>();
  // The connections whose latest request said the guest builds its own editor document.
  const docBuilders = new Set<string>();
  const departed = new Map<string, Participant>();
  let history = new StepHistory(0);
  let flushQueued = false;
  let confirming = false;
  // How many of the host's unconfirmed steps went to the guests already, ahead of the queued
  // task in which the host's own editor takes their confirmation.
  let sentAhead = 0;
  let preparing: ((status: "open" | "failed", code: string, expires: number) => void) | null = null;
  const queuedSignals: [string, SignalData][] = [];
  // The code the host last had open, and whether the host itself asked to replace it.
  let hostCode: string | null = null;
  let codeAsked = false;
  // Tells every linked guest that this host is there, so that a guest notices a host that is gone
  // long before its link does.
  let aliveTimer: ReturnType<typeof setInterval> | undefined;
  const sayAlive = () => {
    clearInterval(aliveTimer);
    aliveTimer = setInterval(() => {
      if (isHost()) broadcast({ type: "alive" });
    }, hostAliveMs);
  };

  const isHost = () => core.snapshot.self?.host === true;
  const linkOf = (member: Member | undefined) =>
    member?.link ? links.get(member.link) : undefined;

  const participantList = (): Participant[] => [
    core.snapshot.self!,
    ...[...members.values()].map((m) =>
      m.link ? m.participant : { ...m.participant, away: true as const },
    ),
  ];
  const publishParticipants = (exceptId?: string) => {
    const list = participantList();
    core.setParticipants(list);
    broadcast({ type: "participants", participants: list }, exceptId);
  };

  /** Sends `message` to every linked member but `exceptId`, encoded once for all of them. */
  function broadcast(message: HostMessage, exceptId?: string) {
    let text: string | undefined;
    for (const member of members.values()) {
      const link = member.participant.id === exceptId ? undefined : linkOf(member);
      if (link) link.peer.sendText((text ??= JSON.stringify(message)));
    }
  }

  const confirm = (from: number, steps: object[], clientIDs: string[]) => {
    history.append(steps, clientIDs);
    broadcast({ type: "confirmed", from, steps, clientIDs });
  };

  /** Confirms the host's own unconfirmed steps. */
  const flushHost = () => {
    const editor = core.editor();
    const self = core.snapshot.self;
    if (
      !editor ||
      confirming ||
      handover.active() ||
      !self?.host ||
      !isCollabAttached(editor.state)
    )
      return;
    confirming = true;
    try {
      for (let own = unconfirmedSteps(editor.state); own; own = unconfirmedSteps(editor.state)) {
        const ids = own.steps.map(() => self.id);
        sendAhead(own.steps, ids);
        sentAhead = 0;
        receiveRemoteSteps(editor, own.steps, ids);
      }
    } finally {
      confirming = false;
    }
  };

  /**
   * Confirms to the guests those of the host's unconfirmed `steps` (from the host's version on)
   * that have not gone to them yet. The host's own editor takes the confirmation later, which
   * changes nothing the guests see: they need not wait for it.
   */
  const sendAhead = (steps: readonly Step[], ids: string[]) => {
    if (steps.length <= sentAhead) return;
    const from = collabVersion(core.editor()!.state) + sentAhead;
    const json = steps.slice(sentAhead).map((step) => step.toJSON() as object);
    confirm(from, json, ids.slice(sentAhead));
    sentAhead = steps.length;
  };

  const onEditorChange = () => {
    const editor = core.editor();
    if (!editor || !isCollabAttached(editor.state)) return;
    const own = unconfirmedSteps(editor.state);
    if (!own) return;
    // The steps leave at once, before the rest of the application reacts to the change.
    const self = core.snapshot.self;
    if (!confirming && !handover.active() && self?.host)
      sendAhead(
        own.steps,
        own.steps.map(() => self.id),
      );
    if (flushQueued) return;
    flushQueued = true;
    queueMicrotask(() => {
      flushQueued = false;
      flushHost();
    });
  };

  const stopAway = (member: Member) => {
    clearTimeout(member.awayTimer);
    member.awayTimer = undefined;
  };

  const dropMember = (id: string, keepDeparted: boolean) => {
    const member = members.get(id);
    if (!member) return;
    stopAway(member);
    members.delete(id);
    if (keepDeparted) departed.set(member.key, member.participant);
    const link = linkOf(member);
    if (link) {
      links.delete(member.link!);
      core.closeLater(link.peer);
    }
    publishParticipants();
  };

  const startAway = (member: Member) => {
    stopAway(member);
    member.awayTimer = setTimeout(() => {
      member.awayTimer = undefined;
      dropMember(member.participant.id, !member.takenOver);
    }, awayTimeMs);
  };

  const remove = (id: string) => {
    const member = members.get(id);
    if (!member) return;
    linkOf(member)?.peer.send({ type: "bye", reason: "removed" });
    dropMember(id, false);
  };

  const linkLost = (conn: string, entry: GuestLink) => {
    if (links.get(conn) !== entry) return;
    links.delete(conn);
    const member = entry.memberId ? members.get(entry.memberId) : undefined;
    if (!member || member.link !== conn) return;
    member.link = null;
    startAway(member);
    publishParticipants();
  };

  const sessionFields = (you: Participant) => ({
    protocol: collabProtocolVersion,
    participants: participantList(),
    document: core.app.document(),
    code: core.snapshot.code,
    guestCopies: core.snapshot.guestCopies,
    you,
  });

  /** The host's whole document and editor document for `member`, as a new guest gets them. */
  const sendWelcome = (member: Member, entry: GuestLink) => {
    const state = core.editor()!.state;
    const fields = sessionFields(member.participant);
    entry.peer.send({
      type: "welcome",
      ...fields,
      version: collabVersion(state),
      ...welcomeDocField(state.doc, fields.document, entry.buildsDoc),
      key: member.key,
    });
  };

  const admit = (conn: string, entry: GuestLink) => {
    const editor = core.editor();
    const self = core.snapshot.self;
    if (links.get(conn) !== entry || !editor || !self) return;
    flushHost();
    let member: Member | undefined;
    if (entry.rejoin) {
      const key = entry.rejoin.key;
      member = [...members.values()].find((m) => m.key === key);
      const gone = departed.get(key);
      if (!member && gone) {
        departed.delete(key);
        member = { participant: gone, key, link: null, awayTimer: undefined, takenOver: false };
        members.set(gone.id, member);
      }
      if (!member) {
        links.delete(conn);
        entry.peer.close();
        return;
      }
      const earlier = linkOf(member);
      if (earlier && member.link !== conn) {
        links.delete(member.link!);
        earlier.peer.close();
      }
      stopAway(member);
      member.link = conn;
    } else {
      const request = entry.request!;
      const taken = participantList().map((p) => p.color);
      const participant: Participant = {
        id: conn,
        name: request.name,
        color: pickPresenceColor(request.color, taken),
        host: false,
      };
      member = {
        participant,
        key: randomHex(16),
        link: conn,
        awayTimer: undefined,
        takenOver: false,
      };
      members.set(conn, member);
    }
    entry.memberId = member.participant.id;
    const state = editor.state;
    const caughtUp = entry.rejoin ? history.since(entry.rejoin.version) : null;
    if (caughtUp)
      entry.peer.send({
        type: "catchup",
        ...sessionFields(member.participant),
        from: entry.rejoin!.version,
        ...caughtUp,
      });
    else sendWelcome(member, entry);
    // At once rather than with the next beat: a guest watches for the host's silence only once
    // it knows the host says it is there.
    entry.peer.send({ type: "alive" });
    publishParticipants(member.participant.id);
    const { anchor, head } = state.selection;
    entry.peer.send({ type: "cursor", id: self.id, anchor, head });
    if (core.ownPresence) entry.peer.send({ type: "presence", id: self.id, ...core.ownPresence });
    for (const [id, info] of Object.entries(core.snapshot.presence))
      if (id !== member.participant.id) entry.peer.send({ type: "presence", id, ...info });
  };

  const openLink = (conn: string, request: JoinRequest | null, rejoin: GuestLink["rejoin"]) => {
    const previous = links.get(conn);
    if (previous) previous.peer.close();
    const entry: GuestLink = {
      peer: undefined as unknown as CollabPeer,
      request,
      rejoin,
      buildsDoc: docBuilders.has(conn),
      memberId: null,
    };
    entry.peer = core.openPeer({
      initiator: true,
      iceServers: room?.iceServers ?? [],
      onSignal: (signal) => {
        if (links.get(conn) === entry) room?.signal(signal, conn);
      },
      onOpen: () => admit(conn, entry),
      onMessage: (message) => onMessage(conn, entry, message),
      onClose: () => linkLost(conn, entry),
    });
    links.set(conn, entry);
    entry.peer.start();
  };

  const handleSignal = (from: string, data: SignalData) => {
    if (data.kind !== "request") {
      const link = links.get(from);
      if (link && isConnectionSignal(data)) link.peer.handleSignal(data as ConnectionSignal);
      return;
    }
    const request = readJoinSignal(data);
    if (!request) return;
    if (request.buildsDoc) docBuilders.add(from);
    else docBuilders.delete(from);
    if (request.protocol !== collabProtocolVersion) {
      room?.signal({ kind: "denied", reason: "version" }, from);
      return;
    }
    if (request.rejoin) {
      const key = request.rejoin.key;
      const known = [...members.values()].some((m) => m.key === key) || departed.has(key);
      if (!known || handover.active()) room?.signal({ kind: "denied", reason: "rejoin" }, from);
      else openLink(from, null, request.rejoin);
      return;
    }
    requests.set(from, { id: from, name: request.name, color: request.color });
    core.update({ requests: [...requests.values()] });
  };

  const onMessage = (conn: string, entry: GuestLink, raw: PeerMessage) => {
    if (links.get(conn) !== entry || !entry.memberId) return;
    const member = members.get(entry.memberId);
    const editor = core.editor();
    if (!member || member.link !== conn || !editor) return;
    const id = member.participant.id;
    const read = readGuestMessage(raw);
    if (!read.ok) {
      if (read.invalid) remove(id);
      return;
    }
    const message = read.message;
    switch (message.type) {
      case "steps": {
        if (handover.active()) return;
        if (message.clientID !== id) return remove(id);
        flushHost();
        if (message.version !== collabVersion(editor.state)) return;
        const steps = stepsFromJSON(editor.state, message.steps);
        const ids = message.steps.map(() => id);
        if (!steps) return remove(id);
        // Steps that apply but break a rule of the file: refused, and the guest starts again
        // from the host's script (its unconfirmed steps go).
        if (checkGuestSteps(editor.state.doc, steps, revisionPasses(core.app.document())) !== null)
          return sendWelcome(member, entry);
        if (!receiveRemoteSteps(editor, steps, ids)) return remove(id);
        return confirm(message.version, message.steps, ids);
      }
      case "cursor": {
        const { anchor, head } = message;
        setRemoteCursor(editor, { ...member.participant, anchor, head });
        return broadcast({ type: "cursor", id, anchor, head }, id);
      }
      case "presence": {
        const info = { view: message.view, focus: message.focus };
        core.update({ presence: { ...core.snapshot.presence, [id]: info } });
        return broadcast({ type: "presence", id, ...info }, id);
      }
      case "shared":
        if (handover.active()) return;
        if (!core.receiveShared(message.ops)) return remove(id);
        return broadcast({ type: "shared", ops: message.ops, seq: message.seq, author: id });
      case "handover-ready":
        return handover.answer(id, entry.peer, message.code);
      case "handover-failed":
        return handover.answer(id, entry.peer, null);
      case "bye":
        return dropMember(id, false);
    }
  };

  /** Closes the room and lets go of every link, member, request and departed member. */
  const clear = () => {
    room?.close();
    room = null;
    for (const link of links.values()) core.closeLater(link.peer);
    links.clear();
    for (const member of members.values()) stopAway(member);
    members.clear();
    requests.clear();
    docBuilders.clear();
    departed.clear();
  };

  const handover = createHandover(core, {
    members,
    linkOf,
    broadcast,
    flushHost,
    startAway,
    participantList,
    clear,
  });

  const openRoom = () => {
    room = createHostRoom({
      openSignaling: core.openSignaling,
      now: Date.now,
      onChange: (state) => {
        if (preparing && !isHost()) {
          if (state.codeStatus === "open") preparing("open", state.code!, state.codeExpires!);
          else if (state.codeStatus === "unreachable") preparing("failed", "", 0);
          return;
        }
        if (!isHost()) return;
        const phase = core.snapshot.phase === "opening" && state.codeStatus !== "opening";
        core.update({ ...state, ...(phase ? { phase: "hosting" as const } : {}) });
      },
      onRoom: (code) => {
        if (!isHost()) return;
        broadcast({ type: "code", code });
        if (hostCode !== null && hostCode !== code && !codeAsked)
          core.update({ notice: "new_code" });
        hostCode = code;
        codeAsked = false;
      },
      onSignal: (from, data) => {
        if (isHost()) handleSignal(from, data);
        else if (preparing) queuedSignals.push([from, data]);
      },
      onLeft: () => {},
    });
    room.open();
  };

  const reset = () => {
    clearInterval(aliveTimer);
    aliveTimer = undefined;
    handover.reset();
    clear();
    preparing = null;
    sentAhead = 0;
    queuedSignals.length = 0;
    history = new StepHistory(0);
    hostCode = null;
    codeAsked = false;
  };

  return {
    isHost,
    handingOver: () => handover.active(),
    broadcast,
    start() {
      const editor = core.editor();
      if (!editor) return;
      const profile = core.app.profile();
      const self: Participant = {
        id: randomHex(6),
        name: normalizeDisplayName(profile.name),
        color: pickPresenceColor(profile.color, []),
        host: true,
      };
      attachCollab(editor, 0, self.id);
      history = new StepHistory(0);
      core.baseline = core.app.document();
      core.subscribeEditor(onEditorChange);
      core.snapshot = { ...idleSessionState, phase: "opening", self, participants: [self] };
      core.update({});
      sayAlive();
      openRoom();
    },
    allow(id) {
      const request = requests.get(id);
      if (!isHost() || !request) return;
      requests.delete(id);
      core.update({ requests: [...requests.values()] });
      openLink(id, request, null);
    },
    deny(id) {
      if (!isHost() || !requests.delete(id)) return;
      room?.signal({ kind: "denied", reason: "host" }, id);
      core.update({ requests: [...requests.values()] });
    },
    remove(id) {
      if (isHost()) remove(id);
    },
    makeHost(id) {
      if (isHost()) handover.offer(id);
    },
    cancelHandover: (withNotice) => handover.cancel(withNotice),
    newCode() {
      if (!isHost() || !room) return;
      // Replacing a working code is the host's own doing; a room it could not get back is not.
      codeAsked = room.state.code !== null;
      if (core.snapshot.notice === "new_code") core.update({ notice: null });
      room.newCode();
    },
    setGuestCopies(flag) {
      if (!isHost() || flag === core.snapshot.guestCopies) return;
      core.update({ guestCopies: flag });
      broadcast({ type: "policy", guestCopies: flag });
    },
    sendPresence() {
      const self = core.snapshot.self;
      if (self && core.ownPresence)
        broadcast({ type: "presence", id: self.id, ...core.ownPresence });
    },
    end() {
      broadcast({ type: "bye", reason: "ended" });
    },
    prepareRoom(onRoom) {
      preparing = onRoom;
      openRoom();
    },
    dropRoom() {
      preparing = null;
      queuedSignals.length = 0;
      room?.close();
      room = null;
    },
    takeOver(handed, guestCopies) {
      const editor = core.editor()!;
      preparing = null;
      core.subscribeEditor(onEditorChange);
      history = new StepHistory(collabVersion(editor.state));
      handover.takeOver(handed, guestCopies, room!.state);
      sayAlive();
      flushHost();
      for (const [from, data] of queuedSignals.splice(0)) handleSignal(from, data);
    },
    reset,
  };
}
