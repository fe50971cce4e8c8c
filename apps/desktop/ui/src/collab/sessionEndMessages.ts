/** Why a session ended, and the notice that a hand-over failed. */
export type SessionEndReason =
  | "ended"
  | "removed"
  | "out_of_sync"
  | "lost"
  | "no_session"
  | "expired"
  | "full"
  | "host_left"
  | "denied"
  | "old_version"
  | "version"
  | "unreachable"
  | "connect_failed"
  | "host_gone";

/**
 * What the host is told when its room came back with another code by itself (the session
 * service restarted or dropped the room): the old code no longer lets anyone in.
 */
export const newCodeNotice = (code: string): string =>
  `The session code is now ${code}. Everyone already here stays; people joining from now on need the new code.`;

/** What the status line and the Collaborate dialog say when a session ends. */
export const sessionEndMessages: Readonly<Record<SessionEndReason | "handover_failed", string>> = {
  ended: "The host ended the session.",
  removed: "The host removed you from the session, and the screenplay was closed.",
  out_of_sync: "Your copy fell out of step with the host's. Join again to carry on.",
  lost: "The connection to the session was lost, and Brevane could not get back in. Your copy keeps your changes.",
  no_session: "There is no session with that code. Check the code, or ask the host for a new one.",
  expired: "That code has expired. Ask the host for a new one.",
  full: "That session is full.",
  host_left: "The host closed the session before you joined.",
  denied: "The host did not let you in.",
  old_version: "This copy of Brevane is too old to join. Update it and try again.",
  version: "You and the host use different versions of Brevane. Update both and try again.",
  unreachable: "Could not reach the session service. Check your internet connection.",
  connect_failed:
    "Could not connect to the host's computer. One of your networks may block direct connections.",
  host_gone:
    "The host's session has ended: the host's Brevane closed or lost its connection, and the session went with it.",
  handover_failed: "The session could not move to the new host, so it stays with the host it had.",
};

/** What is left of a guest's screenplay copy once its session ended. */
export type CopyOutcome = "kept" | "closing" | "closed" | "none";

/**
 * The end notice with what became of the copy. A private copy is closed, or waits to close, so
 * "lost" does not promise that it keeps the changes; a copy kept after the host is gone is said
 * to be the writer's to save.
 */
export function endNotice(reason: SessionEndReason, copy: CopyOutcome): string {
  const message =
    reason === "lost" && (copy === "closing" || copy === "closed")
      ? "The connection to the session was lost, and Brevane could not get back in."
      : sessionEndMessages[reason];
  if (reason === "removed") return message;
  switch (copy) {
    case "closing":
      return `${message} The host keeps the screenplay private, so it goes with the host: it closes here when you close this notice.`;
    case "closed":
      return `${message} The host keeps the screenplay private, so it was closed here.`;
    case "kept":
      return reason === "host_gone"
        ? `${message} Your copy stays open here with everything you wrote; save it with File → Save As to keep it.`
        : message;
    default:
      return message;
  }
}

/** The copy's outcome as an ended snapshot tells it. */
export const copyOutcome = (snapshot: {
  closingCopy: boolean;
  copyClosed: boolean;
  copyKept: boolean;
}): CopyOutcome =>
  snapshot.closingCopy
    ? "closing"
    : snapshot.copyClosed
      ? "closed"
      : snapshot.copyKept
        ? "kept"
        : "none";
