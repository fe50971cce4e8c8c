/**
 * The session's small signs outside the dialog: the toast that announces who came and went, and
 * the "Live" chip of the status bar that opens the dialog.
 */

import { useEffect, useState } from "react";
import type { CollabSession } from "../sessionTypes";
import { remoteColor, useSessionSnapshot } from "./remoteColor";

/** How long one toast stays. */
export const toastMs = 5000;

/** The newest announcement for 5 seconds; a newer one replaces it at once with its own time. */
export function CollabToast({ session }: { session: CollabSession }) {
  const toast = useSessionSnapshot(session).toast;
  const [hiddenId, setHiddenId] = useState<number | null>(null);
  useEffect(() => {
    if (!toast) return;
    const timer = setTimeout(() => setHiddenId(toast.id), toastMs);
    return () => clearTimeout(timer);
  }, [toast]);
  if (!toast || hiddenId === toast.id) return null;
  return (
    <div key={toast.id} className="collab-toast" role="status">
      {toast.text}
    </div>
  );
}

const livePhases = new Set(["hosting", "guest", "reconnecting", "disconnected"]);

/** The chip's word on a host without a code. */
export const noCodeText =
  "There is no session code right now: Brevane keeps trying to get a new one, and everyone already in stays";

/** The chip while a session runs; clicking it calls `onOpen`. */
export function CollabStatusChip({
  session,
  onOpen,
}: {
  session: CollabSession;
  onOpen: () => void;
}) {
  const snapshot = useSessionSnapshot(session);
  const { phase } = snapshot;
  if (!livePhases.has(phase)) return null;
  const others = snapshot.participants.filter((p) => p.id !== snapshot.self?.id);
  // A host whose room is gone has no code to give until the room comes back by itself.
  const noCode = phase === "hosting" && snapshot.self?.host === true && snapshot.code === null;
  const live =
    phase === "disconnected"
      ? "Live session: disconnected. Click to rejoin"
      : phase === "reconnecting"
        ? "Live session: the connection dropped, getting back in"
        : others.length === 0
          ? "Live session: waiting for people to join"
          : `Live session with ${others.map((p) => p.name).join(", ")}`;
  const title = noCode ? `${live}. ${noCodeText}` : live;
  const dropped = phase === "reconnecting" || phase === "disconnected";
  return (
    <button
      type="button"
      className="status-session"
      title={title}
      aria-label={title}
      onClick={onOpen}
    >
      <span className={dropped ? "status-session__live is-reconnecting" : "status-session__live"}>
        {phase === "disconnected"
          ? "Disconnected"
          : phase === "reconnecting"
            ? "Reconnecting…"
            : "Live"}
      </span>
      {noCode && <span className="status-session__code">No code</span>}
      {snapshot.participants.map((p) => (
        <span key={p.id} className="collab-person__dot" ref={remoteColor(p.color)} />
      ))}
    </button>
  );
}
