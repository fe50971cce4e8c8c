/**
 * Presence outside the script: the writers in the same view (first in the title bar's quick
 * access) and the tags of writers who selected one item.
 */

import { nameInitials, otherParticipants, type RemoteMark } from "../presence";
import type { CollabSession } from "../sessionTypes";
import { remoteColor, useSessionSnapshot } from "./remoteColor";

/** The others whose view is `view`; nothing when there are none. */
export function PresenceBar({ session, view }: { session: CollabSession; view: string }) {
  const snapshot = useSessionSnapshot(session);
  const here = otherParticipants(snapshot).filter((p) => snapshot.presence[p.id]?.view === view);
  if (here.length === 0) return null;
  return (
    <div
      className="collab-presence"
      role="status"
      aria-label={`Also here: ${here.map((p) => p.name).join(", ")}`}
    >
      {here.map((p) => (
        <span
          key={p.id}
          className="collab-presence__person"
          title={`${p.name} is here too`}
          ref={remoteColor(p.color)}
        >
          {nameInitials(p.name)}
        </span>
      ))}
    </div>
  );
}

/** The tags of the writers who selected one item. */
export function RemoteSelectionMarks({ marks }: { marks?: readonly RemoteMark[] }) {
  if (!marks || marks.length === 0) return null;
  return (
    <div className="collab-mark" aria-label={`Selected by ${marks.map((m) => m.name).join(", ")}`}>
      {marks.map((mark, index) => (
        <span
          key={index}
          className="collab-mark__tag"
          title={mark.name}
          ref={remoteColor(mark.color)}
        >
          {nameInitials(mark.name)}
        </span>
      ))}
    </div>
  );
}
