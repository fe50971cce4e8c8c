/**
 * The people of a session and the people at its door: the list in the Collaborate dialog, the
 * join requests with their Deny and Let In, and the pop-up that holds them while the dialog is
 * closed. Names are drawn as text only.
 */

import { viewLabel } from "../../icons/viewLabels";
import type { Participant, PresenceInfo } from "../peerMessages";
import type { CollabSession, SessionSnapshot } from "../sessionTypes";
import { remoteColor, useSessionSnapshot } from "./remoteColor";

export interface CollabPeopleListProps {
  participants: readonly Participant[];
  selfId: string | null;
  presence: Readonly<Record<string, PresenceInfo>>;
  onRemove?: (id: string) => void;
  onMakeHost?: (id: string) => void;
}

/** One row per participant, in the snapshot's order. */
export function CollabPeopleList(props: CollabPeopleListProps) {
  const { onRemove, onMakeHost } = props;
  return (
    <ul className="collab-people" aria-label="People in the session">
      {props.participants.map((p) => {
        const view = props.presence[p.id]?.view;
        return (
          <li key={p.id} className={p.away ? "collab-person is-away" : "collab-person"}>
            <span className="collab-person__dot" ref={remoteColor(p.color)} />
            <span className="collab-person__name">
              {p.name}
              {p.id === props.selfId && <span className="collab-person__tag"> (you)</span>}
              {p.away && <span className="collab-person__tag"> (reconnecting…)</span>}
              {!p.away && view !== undefined && (
                <span className="collab-person__where"> · {viewLabel(view)}</span>
              )}
            </span>
            {p.host && <span className="collab-person__role">Host</span>}
            {onMakeHost && !p.host && !p.away && (
              <button
                type="button"
                className="language-button"
                title="Hand the session over: they become the host and everyone stays in"
                aria-label={`Make ${p.name} the host`}
                onClick={() => onMakeHost(p.id)}
              >
                Make Host
              </button>
            )}
            {onRemove && !p.host && (
              <button
                type="button"
                className="language-button"
                aria-label={`Remove ${p.name} from the session`}
                onClick={() => onRemove(p.id)}
              >
                Remove
              </button>
            )}
          </li>
        );
      })}
    </ul>
  );
}

/** The people asking to join, in arrival order; nothing while nobody asks. */
export function JoinRequestList({
  session,
  snapshot,
}: {
  session: CollabSession;
  snapshot: SessionSnapshot;
}) {
  if (snapshot.requests.length === 0) return null;
  return (
    <ul className="collab-requests" aria-label="People asking to join">
      {snapshot.requests.map((request) => (
        <li key={request.id} className="collab-request">
          <span
            className="collab-person__dot"
            ref={
              request.color === ""
                ? (el) => el?.style.setProperty("--remote-color", "var(--text-subtle)")
                : remoteColor(request.color)
            }
          />
          <span className="collab-request__text">
            <strong>{request.name}</strong> wants to join
          </span>
          <button type="button" className="dialog-button" onClick={() => session.deny(request.id)}>
            Deny
          </button>
          <button
            type="button"
            className="dialog-button dialog-button--primary"
            onClick={() => session.allow(request.id)}
          >
            Let In
          </button>
        </li>
      ))}
    </ul>
  );
}

/** The join requests in a corner of the window while the dialog is closed. */
export function JoinRequestPopup({ session }: { session: CollabSession }) {
  const snapshot = useSessionSnapshot(session);
  if (snapshot.requests.length === 0) return null;
  return (
    <div
      className="collab-popup"
      role="alertdialog"
      aria-label="Someone wants to join your session"
    >
      <JoinRequestList session={session} snapshot={snapshot} />
    </div>
  );
}
