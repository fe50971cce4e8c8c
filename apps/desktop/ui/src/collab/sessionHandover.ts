/**
 * Handing hosting over: the host offers it to a member with the member table and a new rejoin
 * key for itself, waits for the member's room (or the time-out), then moves everyone there and
 * rejoins as a guest; the chosen member takes the handed-over members in as away. While an offer
 * is open the host confirms no steps and takes no patches.
 */

import { collabVersion } from "./collabSteps";
import type { RoomState } from "./hostRoom";
import type { HandoverMember, HostMessage, Participant } from "./peerMessages";
import type { CollabPeer } from "./peerLink";
import type { SessionCore } from "./sessionCore";
import { handoverTimeoutMs, randomHex, type JoinRequest } from "./sessionTypes";

/** A member of the host's session. */
export interface Member {
  participant: Participant;
  key: string;
  link: string | null;
  awayTimer: ReturnType<typeof setTimeout> | undefined;
  /** Taken over from a former host: dropped for good when its away time runs out. */
  takenOver: boolean;
}

/** A guest's link with the host, before and after it is admitted. */
export interface GuestLink {
  peer: CollabPeer;
  request: JoinRequest | null;
  rejoin: { key: string; version: number } | null;
  /** The guest builds its editor document from a welcome's `document` (see welcomeDoc.ts). */
  buildsDoc: boolean;
  memberId: string | null;
}

/** What the hand-over needs of the host's side. */
export interface HandoverPlace {
  readonly members: Map<string, Member>;
  linkOf(member: Member | undefined): GuestLink | undefined;
  broadcast(message: HostMessage): void;
  /** Confirms the host's own unconfirmed steps. */
  flushHost(): void;
  startAway(member: Member): void;
  participantList(): Participant[];
  /** Closes the room and lets go of every link, member, request and departed member. */
  clear(): void;
}

export interface Handover {
  /** Whether an offer is open. */
  active(): boolean;
  /** Offers hosting to member `id`. */
  offer(id: string): void;
  cancel(withNotice: boolean): void;
  /** A member's answer to an offer: ready in the room `code`, or failed (`code` null). */
  answer(id: string, peer: CollabPeer, code: string | null): void;
  /** Chosen member: takes the handed-over members in and becomes the host of its room. */
  takeOver(handed: HandoverMember[], guestCopies: boolean, room: RoomState): void;
  /** Drops an open offer without a word. */
  reset(): void;
}

export function createHandover(core: SessionCore, place: HandoverPlace): Handover {
  let current: { to: string; key: string; timer: ReturnType<typeof setTimeout> } | null = null;
  const { members } = place;

  function cancel(withNotice: boolean) {
    if (!current) return;
    clearTimeout(current.timer);
    const chosen = members.get(current.to);
    current = null;
    place.linkOf(chosen)?.peer.send({ type: "handover-cancelled" });
    core.update({
      handingOver: null,
      notice: withNotice ? "handover_failed" : core.snapshot.notice,
    });
    place.flushHost();
  }

  /** The chosen member's room is open: the session moves there and this writer rejoins it. */
  const complete = (code: string) => {
    const { to, key, timer } = current!;
    clearTimeout(timer);
    const name = members.get(to)?.participant.name ?? "Someone";
    place.broadcast({ type: "moved", code, host: name });
    place.clear();
    current = null;
    core.update({
      self: { ...core.snapshot.self!, host: false },
      handingOver: null,
      code: null,
      codeExpires: null,
      codeStatus: "none",
      requests: [],
    });
    core.announce(`${name} is the host now. You carry on as a guest.`);
    core.guest.rejoinAsFormerHost(key, code);
  };

  return {
    active: () => current !== null,
    offer(id) {
      const member = members.get(id);
      const link = place.linkOf(member);
      if (current || !link || !core.editor()) return;
      place.flushHost();
      const key = randomHex(16);
      const self = core.snapshot.self!;
      const others: HandoverMember[] = [...members.values()]
        .filter((m) => m.participant.id !== id)
        .map((m) => ({ participant: m.participant, key: m.key }));
      current = { to: id, key, timer: setTimeout(() => cancel(true), handoverTimeoutMs) };
      link.peer.send({
        type: "handover",
        version: collabVersion(core.editor()!.state),
        members: [{ participant: { ...self, host: false }, key }, ...others],
        guestCopies: core.snapshot.guestCopies,
      });
      core.update({ handingOver: member!.participant.name });
    },
    cancel,
    answer(id, peer, code) {
      if (code === null) {
        if (current?.to === id) cancel(true);
        return;
      }
      if (current?.to !== id) return peer.send({ type: "handover-cancelled" });
      peer.send({ type: "handover-go" });
      complete(code);
    },
    takeOver(handed, guestCopies, room) {
      for (const { participant, key } of handed) {
        const { away: _away, ...plain } = participant;
        const member: Member = {
          participant: { ...plain, host: false },
          key,
          link: null,
          awayTimer: undefined,
          takenOver: true,
        };
        members.set(participant.id, member);
        place.startAway(member);
      }
      core.update({
        phase: "hosting",
        self: { ...core.snapshot.self!, host: true },
        code: room.code,
        codeExpires: room.codeExpires,
        codeStatus: room.codeStatus,
        notice: "now_host",
        guestCopies,
      });
      core.announce("You are the host now.");
      core.setParticipants(place.participantList());
    },
    reset() {
      if (current) clearTimeout(current.timer);
      current = null;
    },
  };
}
