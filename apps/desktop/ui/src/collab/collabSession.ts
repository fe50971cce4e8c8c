/**
 * `createCollabSession`: the live session object the application keeps for its life. It holds
 * the snapshot and the operations; the host's and the guest's halves do the work, and finishing
 * tears both down.
 */

import { detachCollab, unsentText } from "./collabSteps";
import type { OpenSignaling } from "./hostRoom";
import { normalizeSessionCode } from "./sessionCode";
import { createSessionCore } from "./sessionCore";
import { createGuestSide } from "./sessionGuest";
import { createHostSide } from "./sessionHost";
import {
  idleSessionState,
  type CollabSession,
  type OpenPeer,
  type SessionAppBinding,
  type SessionSnapshot,
} from "./sessionTypes";

/** What the session uses until the application binds itself. */
const unboundApp: SessionAppBinding = {
  editor: () => null,
  subscribe: () => () => {},
  document: () => {
    throw new Error("The live session is not connected to the app yet.");
  },
  openDocument: () => Promise.resolve(),
  profile: () => ({ name: "", color: "" }),
  applyShared: () => {},
  discardCopy: () => {},
};

const isActive = (snapshot: SessionSnapshot) =>
  snapshot.phase !== "idle" && snapshot.phase !== "ended";

export function createCollabSession(
  openSignaling: OpenSignaling,
  openPeer: OpenPeer,
): { session: CollabSession; bind(app: SessionAppBinding): void } {
  const listeners = new Set<() => void>();
  const core = createSessionCore(openSignaling, openPeer, unboundApp, () => {
    for (const listener of [...listeners]) listener();
  });
  core.host = createHostSide(core);
  core.guest = createGuestSide(core);

  core.finish = (reason) => {
    const snapshot = core.snapshot;
    const joined = core.guest.joinedAsGuest();
    const closeCopy =
      joined && !snapshot.self?.host && (reason === "removed" || !snapshot.guestCopies);
    const editor = core.editor();
    const unsent = closeCopy && editor ? unsentText(editor.state) : "";
    // A private copy that ended by itself is closed only once the writer has been told so, with
    // what the host may not have had of it; a host's deliberate end without such text, a
    // removal and the writer's own leaving close it at once.
    const waitToClose =
      closeCopy && reason !== null && reason !== "removed" && (reason !== "ended" || unsent !== "");
    core.host.reset();
    core.guest.reset();
    core.unsubscribeEditor();
    if (editor) detachCollab(editor);
    core.baseline = null;
    core.pending.clear();
    core.sharedSeq = 0;
    core.snapshot = {
      ...idleSessionState,
      lastCode: snapshot.lastCode,
      copyClosed: closeCopy && !waitToClose,
      closingCopy: waitToClose,
      copyKept: joined && !snapshot.self?.host && !closeCopy,
      unsentText: waitToClose ? unsent : "",
      ...(reason ? { phase: "ended" as const, ended: reason } : {}),
    };
    core.update({});
    if (closeCopy && !waitToClose) core.app.discardCopy();
  };

  /** Closes a copy that waited for the writer; its notice stays, now saying it was closed. */
  const closeWaitingCopy = () => {
    if (!core.snapshot.closingCopy) return;
    core.update({ closingCopy: false, unsentText: "", copyClosed: true });
    core.app.discardCopy();
  };

  const session: CollabSession = {
    getSnapshot: () => core.snapshot,
    subscribe(listener) {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    get active() {
      return isActive(core.snapshot);
    },
    start() {
      if (isActive(core.snapshot)) return;
      // A copy waiting to close is never shared: it closes, and there is nothing left to host.
      if (core.snapshot.closingCopy) return closeWaitingCopy();
      core.host.start();
    },
    join(text) {
      const code = normalizeSessionCode(text);
      if (isActive(core.snapshot) || !code) return false;
      closeWaitingCopy();
      core.guest.join(code);
      return true;
    },
    retryJoin() {
      const code = core.snapshot.lastCode;
      if (code) session.join(code);
    },
    rejoinNow: () => core.guest.rejoinNow(),
    dismiss() {
      if (core.snapshot.phase !== "ended") return core.update({ notice: null });
      const closing = core.snapshot.closingCopy;
      core.snapshot = { ...idleSessionState, lastCode: core.snapshot.lastCode };
      core.update({});
      if (closing) core.app.discardCopy();
    },
    releaseCopy() {
      if (core.snapshot.closingCopy) core.update({ closingCopy: false, unsentText: "" });
    },
    end() {
      const { phase, self } = core.snapshot;
      if (!isActive(core.snapshot)) return;
      if (phase === "opening" || phase === "hosting" || self?.host) {
        core.host.end();
        core.finish(null);
      } else core.guest.leave("left");
    },
    allow: (id) => core.host.allow(id),
    deny: (id) => core.host.deny(id),
    remove: (id) => core.host.remove(id),
    makeHost: (id) => core.host.makeHost(id),
    cancelHandover: () => core.host.cancelHandover(false),
    newCode: () => core.host.newCode(),
    setGuestCopies: (flag) => core.host.setGuestCopies(flag),
    setPresence(view, focus) {
      const next = { view, focus: [...focus] };
      if (JSON.stringify(next) === JSON.stringify(core.ownPresence)) return;
      core.ownPresence = next;
      if (core.snapshot.self?.host) core.host.sendPresence();
      else if (core.snapshot.phase === "guest") core.guest.sendPresence();
    },
    documentChanged: (document) => core.documentChanged(document),
  };

  return {
    session,
    bind(app) {
      core.app = app;
    },
  };
}
