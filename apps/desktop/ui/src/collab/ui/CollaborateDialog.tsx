/**
 * The Collaborate dialog. It holds no session state of its own: its body follows the session's
 * phase, live, and its buttons call the session's operations. Closing it never ends a session.
 */

import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import type { CollabSession, SessionSnapshot } from "../sessionTypes";
import { CollabPeopleList } from "./CollabPeople";
import { CollabHostPanel } from "./CollabHostPanel";
import { CollabStartPanel } from "./CollabStartPanel";
import { useSessionSnapshot } from "./remoteColor";
import "./collab.css";

export interface CollaborateDialogProps {
  session: CollabSession;
  displayName: string;
  onDisplayName: (name: string) => void;
  onProfile: () => void;
  cannotHost: string | null;
  onJoin: (code: string) => void;
  onClose: () => void;
}

export function CollaborateDialog(props: CollaborateDialogProps) {
  const { session, onClose } = props;
  const snapshot = useSessionSnapshot(session);
  return (
    <Dialog title="Collaborate" className="collab-dialog" onClose={onClose}>
      {panelFor(props, snapshot)}
    </Dialog>
  );
}

function panelFor(props: CollaborateDialogProps, snapshot: SessionSnapshot) {
  const { session, onClose } = props;
  switch (snapshot.phase) {
    case "idle":
    case "ended":
      return <CollabStartPanel {...props} snapshot={snapshot} />;
    case "opening":
    case "hosting":
      return <CollabHostPanel session={session} snapshot={snapshot} onClose={onClose} />;
    case "connecting":
    case "waiting":
    case "syncing":
      return <WaitingPanel session={session} snapshot={snapshot} />;
    case "reconnecting":
    case "disconnected":
      return <ReconnectPanel session={session} snapshot={snapshot} onClose={onClose} />;
    case "guest":
      return <GuestPanel session={session} snapshot={snapshot} onClose={onClose} />;
  }
}

interface PanelProps {
  session: CollabSession;
  snapshot: SessionSnapshot;
  onClose: () => void;
}

function WaitingPanel({ session, snapshot }: Omit<PanelProps, "onClose">) {
  const text =
    snapshot.phase === "connecting"
      ? `Looking for the session ${snapshot.lastCode ?? ""}…`
      : snapshot.phase === "waiting"
        ? "Waiting for the host to let you in…"
        : "Connecting to the host and opening the screenplay…";
  return (
    <div className="collab-joining">
      <span className="collab-spinner" aria-hidden="true" />
      <p role="status">{text}</p>
      <DialogActions cancel={{ onClick: () => session.end() }} />
    </div>
  );
}

function People({ snapshot }: { snapshot: SessionSnapshot }) {
  return (
    <CollabPeopleList
      participants={snapshot.participants}
      selfId={snapshot.self?.id ?? null}
      presence={snapshot.presence}
    />
  );
}

function ReconnectPanel({ session, snapshot, onClose }: PanelProps) {
  const dropped = snapshot.phase === "disconnected";
  return (
    <div className="collab-live">
      {dropped ? (
        <div className="collab-notice" role="alert">
          <span>
            Could not get back into the session. Check your internet connection and press Rejoin. If
            the host has ended the session, Rejoin cannot find it
            {snapshot.guestCopies
              ? ": leave and keep your copy."
              : ", and the screenplay goes with the host."}
          </span>
        </div>
      ) : (
        <div className="collab-joining">
          <span className="collab-spinner" aria-hidden="true" />
          <p role="status">The connection to the session dropped. Getting back in…</p>
        </div>
      )}
      <p className="settings-help">
        {snapshot.guestCopies
          ? "Keep writing: your changes are kept and go to the others as soon as you are back in."
          : "Keep writing: your changes go to the others as soon as you are back in. The host keeps the screenplay private, so if you leave, it closes here with them."}
      </p>
      <People snapshot={snapshot} />
      <DialogActions primary={{ label: "Back to Writing", onClick: onClose }}>
        <DialogButton variant="danger" onClick={() => session.end()}>
          Leave Session
        </DialogButton>
        <DialogButton onClick={() => session.rejoinNow()}>
          {dropped ? "Rejoin" : "Try Now"}
        </DialogButton>
      </DialogActions>
    </div>
  );
}

function GuestPanel({ session, snapshot, onClose }: PanelProps) {
  const copies = snapshot.guestCopies;
  return (
    <div className="collab-live">
      <p className="settings-help">
        You are writing in the host’s screenplay, and the host saves it.{" "}
        {copies ? (
          <>
            You may keep a copy: use <strong>File → Save As</strong> to save your own, and it stays
            open when you leave.
          </>
        ) : (
          "The host keeps it private: you cannot save, export or print it, and it closes on this computer when you leave or the session ends."
        )}{" "}
        The host also runs Revision Mode, page locking, scene numbering and issuing; when Revision
        Mode is on, your changes are marked with the host’s pass.
      </p>
      <People snapshot={snapshot} />
      <DialogActions primary={{ label: "Back to Writing", onClick: onClose }}>
        <DialogButton
          variant="danger"
          title={copies ? undefined : "The screenplay closes on this computer when you leave"}
          onClick={() => session.end()}
        >
          Leave Session
        </DialogButton>
      </DialogActions>
    </div>
  );
}
