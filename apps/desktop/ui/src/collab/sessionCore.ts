/**
 * What the host's and the guest's halves of a session share: the snapshot with its
 * announcements, the editor subscription, and the document fields outside the editor, which
 * travel as patches against a baseline (the document as last shared).
 */

import type { BrevaneDocument } from "../model/document";
import type { SessionEditor } from "./collabSteps";
import { checkSharedFields } from "./documentChecks";
import { applyDocumentPatches, diffDocument, patchPathKey, type PatchOp } from "./documentPatches";
import type { OpenSignaling } from "./hostRoom";
import type { Participant, PresenceInfo } from "./peerMessages";
import type { CollabPeer } from "./peerLink";
import type { SessionEndReason } from "./sessionEndMessages";
import {
  idleSessionState,
  linkCloseDelayMs,
  type OpenPeer,
  type SessionAppBinding,
  type SessionSnapshot,
} from "./sessionTypes";
import type { HostSide } from "./sessionHost";
import type { GuestSide } from "./sessionGuest";

export interface SessionCore {
  readonly openSignaling: OpenSignaling;
  readonly openPeer: OpenPeer;
  app: SessionAppBinding;
  snapshot: SessionSnapshot;
  /** Replaces the snapshot with `patch` applied and tells the listeners. */
  update(patch: Partial<SessionSnapshot>): void;
  announce(text: string): void;
  setParticipants(list: Participant[]): void;
  editor(): SessionEditor | null;
  /** Subscribes `handler` to the editor's transactions in place of the previous one. */
  subscribeEditor(handler: () => void): void;
  unsubscribeEditor(): void;
  /** Closes a link after a second, so that a last message can leave. */
  closeLater(peer: CollabPeer): void;
  baseline: BrevaneDocument | null;
  /** Guest: patch path key -> seq of the `shared` that last changed it. */
  pending: Map<string, number>;
  sharedSeq: number;
  ownPresence: PresenceInfo | null;
  documentChanged(document: BrevaneDocument): void;
  /** Applies received patches to the baseline and the application; false when they break it. */
  receiveShared(ops: PatchOp[]): boolean;
  /** Ends everything; with a reason the phase becomes "ended". */
  finish(reason: SessionEndReason | null): void;
  host: HostSide;
  guest: GuestSide;
}

export function createSessionCore(
  openSignaling: OpenSignaling,
  openPeer: OpenPeer,
  app: SessionAppBinding,
  notify: () => void,
): SessionCore {
  let toastCounter = 0;
  let unsubscribe: (() => void) | null = null;

  const core: SessionCore = {
    openSignaling,
    openPeer,
    app,
    snapshot: idleSessionState,
    update(patch) {
      core.snapshot = { ...core.snapshot, ...patch };
      notify();
    },
    announce(text) {
      toastCounter++;
      core.update({ toast: { id: toastCounter, text } });
    },
    setParticipants(list) {
      const before = core.snapshot.participants;
      const selfId = core.snapshot.self?.id;
      const ids = new Set(list.map((p) => p.id));
      const presence = Object.fromEntries(
        Object.entries(core.snapshot.presence).filter(([id]) => ids.has(id)),
      );
      core.update({ participants: list, presence });
      const known = new Set(before.map((p) => p.id));
      const joined = list.filter((p) => p.id !== selfId && !known.has(p.id)).map((p) => p.name);
      const left = before.filter((p) => p.id !== selfId && !ids.has(p.id)).map((p) => p.name);
      if (joined.length > 0) core.announce(`${joined.join(", ")} joined the session.`);
      else if (left.length > 0) core.announce(`${left.join(", ")} left the session.`);
    },
    editor: () => core.app.editor(),
    subscribeEditor(handler) {
      unsubscribe?.();
      unsubscribe = core.app.subscribe(handler);
    },
    unsubscribeEditor() {
      unsubscribe?.();
      unsubscribe = null;
    },
    closeLater(peer) {
      setTimeout(() => peer.close(), linkCloseDelayMs);
    },
    baseline: null,
    pending: new Map(),
    sharedSeq: 0,
    ownPresence: null,
    documentChanged(document) {
      const { phase, self } = core.snapshot;
      if (!core.baseline || !self || (phase !== "hosting" && phase !== "guest")) return;
      if (core.host.handingOver() || core.guest.takingOver()) return;
      if (!self.host && !core.guest.hasLink()) return;
      const ops = diffDocument(core.baseline, document);
      core.baseline = document;
      if (ops.length === 0) return;
      if (self.host) {
        core.host.broadcast({ type: "shared", ops, seq: 0, author: self.id });
        return;
      }
      core.sharedSeq++;
      for (const op of ops) core.pending.set(patchPathKey(op.path), core.sharedSeq);
      core.guest.send({ type: "shared", ops, seq: core.sharedSeq });
    },
    receiveShared(ops) {
      if (ops.length === 0 || !core.baseline) return true;
      const next = applyDocumentPatches(core.baseline, ops);
      if (checkSharedFields(next) !== null) return false;
      core.baseline = next;
      core.app.applyShared(ops);
      return true;
    },
    finish: () => {},
    host: undefined as unknown as HostSide,
    guest: undefined as unknown as GuestSide,
  };
  return core;
}
