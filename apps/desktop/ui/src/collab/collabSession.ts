/**
 * `createCollabSession`: the live session object the application keeps for its life. It holds
 * the snapshot and the operations; the host's and the guest's halves do the work, and finishing
 * tears both down.
 */

import { detachCollab } from "./collabSteps";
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
    const closeCopy =
      core.guest.joinedAsGuest() &&
      !snapshot.self?.host &&
      (reason === "removed" || !snapshot.guestCopies);
    core.host.reset();
    core.guest.reset();
    core.unsubscribeEditor();
    const editor = core.editor();
    if (editor) detachCollab(editor);
    core.baseline = null;
    core.pending.clear();
    core.sharedSeq = 0;
    core.snapshot = {
      ...idleSessionState,
      lastCode: snapshot.lastCode,
      copyClosed: closeCopy,
      ...(reason ? { phase: "ended" as const, ended: reason } : {}),
    };
    core.update({});
    if (closeCopy) core.app.discardCopy();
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
      if (!isActive(core.snapshot)) core.host.start();
    },
    join(text) {
      const code = normalizeSessionCode(text);
      if (isActive(core.snapshot) || !code) return false;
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
      core.snapshot = { ...idleSessionState, lastCode: core.snapshot.lastCode };
      core.update({});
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
