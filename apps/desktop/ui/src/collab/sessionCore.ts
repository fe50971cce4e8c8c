/**
 * What the host's and the guest's halves of a session share: the snapshot with its
 * announcements, the editor subscription, and the document fields outside the editor, which
 * travel as patches against a baseline (the document as last shared).
 */

import type { EditorState } from "prosemirror-state";
import type { BrevaneDocument } from "../model/document";
import { isCollabAttached, unconfirmedSteps, type SessionEditor } from "./collabSteps";
import { checkSharedFields } from "./documentChecks";
import { applyDocumentPatches, diffDocument, patchPathKey, type PatchOp } from "./documentPatches";
import type { OpenSignaling } from "./hostRoom";
import type { Participant, PresenceInfo } from "./peerMessages";
import type { CollabPeer } from "./peerLink";
import { cursorThrottleMs, remoteCursorsOf, removeRemoteCursor } from "./remoteCursors";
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
  /**
   * Subscribes `handler` to the editor's transactions in place of the previous one; the own
   * caret is queued after each of them.
   */
  subscribeEditor(handler: () => void): void;
  unsubscribeEditor(): void;
  /** Sends the own caret again, even where it was (after a rejoin). */
  resendCursor(): void;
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
  let lastCursor = "";
  let cursorTimer: ReturnType<typeof setTimeout> | undefined;

  const sendCursor = () => {
    cursorTimer = undefined;
    const editor = core.editor();
    const self = core.snapshot.self;
    if (!editor || !self || !isCollabAttached(editor.state)) return;
    // A guest's caret waits for its own steps: sent ahead of them, it would land where the
    // host's copy does not have them yet and be pushed along when they arrive. The transaction
    // that confirms them queues it again.
    if (!self.host && unconfirmedSteps(editor.state)) {
      lastCursor = "";
      return;
    }
    const { anchor, head } = editor.state.selection;
    const message = { type: "cursor" as const, id: self.id, anchor, head };
    if (self.host) core.host.broadcast(message);
    else core.guest.send(message);
  };

  /** Queues the own caret: at most one `cursor` per 60 ms, always the latest position. */
  const queueCursor = (state: EditorState) => {
    const { anchor, head } = state.selection;
    const key = `${anchor}:${head}:${state.doc.content.size}`;
    if (key === lastCursor) return;
    lastCursor = key;
    cursorTimer ??= setTimeout(sendCursor, cursorThrottleMs);
  };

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
      const editor = core.editor();
      const present = new Set(list.filter((p) => !p.away).map((p) => p.id));
      for (const id of editor ? (remoteCursorsOf(editor.state)?.keys() ?? []) : [])
        if (!present.has(id)) removeRemoteCursor(editor!, id);
      const known = new Set(before.map((p) => p.id));
      if (selfId !== undefined && !known.has(selfId) && ids.has(selfId)) {
        // The first list a guest gets: the guest is the one who joined, not the others.
        const host = list.find((p) => p.host && p.id !== selfId);
        core.announce(host ? `You joined ${host.name}'s session.` : "You joined the session.");
        return;
      }
      const joined = list.filter((p) => p.id !== selfId && !known.has(p.id)).map((p) => p.name);
      const left = before.filter((p) => p.id !== selfId && !ids.has(p.id)).map((p) => p.name);
      if (joined.length > 0) core.announce(`${joined.join(", ")} joined the session.`);
      else if (left.length > 0) core.announce(`${left.join(", ")} left the session.`);
    },
    editor: () => core.app.editor(),
    subscribeEditor(handler) {
      unsubscribe?.();
      unsubscribe = core.app.subscribe((state) => {
        handler();
        queueCursor(state);
      });
    },
    unsubscribeEditor() {
      unsubscribe?.();
      unsubscribe = null;
      clearTimeout(cursorTimer);
      cursorTimer = undefined;
      lastCursor = "";
    },
    resendCursor() {
      lastCursor = "";
      const editor = core.editor();
      if (editor) queueCursor(editor.state);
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
