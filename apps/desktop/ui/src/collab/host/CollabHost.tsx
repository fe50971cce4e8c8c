// What the App draws of the live session: the Collaborate dialog while it is open, the
// join-request pop-up while it is not, the toast always, and the End/Leave the live session?
// question while a leave waits for it. Presence follows the view and its selection.

import { useEffect, useSyncExternalStore } from "react";
import { CollaborateDialog } from "../ui/CollaborateDialog";
import { JoinRequestPopup } from "../ui/CollabPeople";
import { CollabToast } from "../ui/CollabNotices";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import type { AppState, LeaveAction } from "../../app/appState";
import { leaveReasons } from "../../app/closing";
import { appSettings } from "../../app/appSettings";
import { preferencesDialog } from "../../settings";
import type { AppStore } from "../../app/appState";
import { cannotHostText, type AppSession } from "./appSession";

export interface CollabHostProps {
  appSession: AppSession;
  store: AppStore;
  state: AppState;
  /** "home" on the home screen, else the workspace's view. */
  view: string;
  /** The beats or cards selected in that view. */
  focus: readonly string[];
}

export function CollabHost({ appSession, store, state, view, focus }: CollabHostProps) {
  const { session } = appSession;
  const settings = useSyncExternalStore(appSettings.subscribe, appSettings.get);
  const pending = useSyncExternalStore(appSession.subscribe, appSession.pendingLeave);
  const focusKey = JSON.stringify(focus);
  useEffect(
    () => session.setPresence(view, JSON.parse(focusKey) as string[]),
    [session, view, focusKey],
  );
  const close = () => store.set({ openDialog: null });
  return (
    <>
      {state.openDialog === "collaborate" ? (
        <CollaborateDialog
          session={session}
          displayName={settings.displayName}
          onDisplayName={(displayName) => appSettings.update({ displayName })}
          onProfile={() => store.set({ openDialog: preferencesDialog("profile") })}
          cannotHost={state.documentLoaded ? null : cannotHostText}
          onJoin={(code) => void appSession.joinSession(code)}
          onClose={close}
        />
      ) : (
        <JoinRequestPopup session={session} />
      )}
      <CollabToast session={session} />
      {pending && (
        <LeaveSessionDialog
          host={pending.host}
          action={pending.action}
          onLeave={() => appSession.answerLeave(true)}
          onCancel={() => appSession.answerLeave(false)}
        />
      )}
    </>
  );
}

const capitalized = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/** The question before a session is ended (host) or left (guest). */
export function LeaveSessionDialog(props: {
  host: boolean;
  action: LeaveAction;
  onLeave: () => void;
  onCancel: () => void;
}) {
  const reason = capitalized(leaveReasons[props.action]);
  return (
    <Dialog
      title={props.host ? "End the live session?" : "Leave the live session?"}
      onClose={props.onCancel}
      className="confirm-dialog"
    >
      <p className="confirm-dialog__text">
        {props.host
          ? `You are sharing this screenplay. ${reason}, the session ends for everyone.`
          : `You are in a live session. ${reason}, you leave it.`}
      </p>
      <p className="confirm-dialog__note">
        {props.host
          ? "Everyone keeps a copy of the screenplay as it is now."
          : "The session goes on without you."}
      </p>
      <DialogActions
        cancel={{ onClick: props.onCancel }}
        primary={{
          label: props.host ? "End Session" : "Leave Session",
          danger: true,
          onClick: props.onLeave,
        }}
      />
    </Dialog>
  );
}
