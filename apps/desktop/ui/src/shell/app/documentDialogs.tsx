// The frame's own dialogs around the document: Revert to saved, Save changes before leaving,
// the sample scripts and the Recover dialog.

import { shownName } from "../../app/appState";
import { hostAvailable, invoke } from "../../app/host";
import { SamplesDialog } from "../../library";
import { RevertDialog, SaveChangesDialog } from "./ConfirmDialogs";
import { RecoverDialog } from "./RecoverDialog";
import type { FrameContext } from "./frameContext";

/** Shown in the Recover dialog outside the desktop host. */
const recoverUnavailable = "Recover works in the desktop app, where Brevane keeps its copies.";

/** Revert to saved? while it is the open dialog and the document has a file. */
export function RevertHost({ state, store, flows }: FrameContext) {
  if (state.openDialog !== "revert" || !state.documentPath) return null;
  return (
    <RevertDialog
      name={shownName(state)}
      onRevert={() => void flows.revertToSaved()}
      onCancel={() => store.set({ openDialog: null })}
    />
  );
}

/** The sample scripts while they are the open dialog. */
export function SamplesHost({ state, store, samples, libraryFlows }: FrameContext) {
  if (state.openDialog !== "samples") return null;
  return (
    <SamplesDialog
      samples={samples}
      onOpen={(entry) => {
        store.set({ openDialog: null });
        void libraryFlows.openSample(entry);
      }}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}

/** The Recover dialog while it is the open dialog. */
export function RecoverHost({ state, store, flows, recovery }: FrameContext) {
  if (state.openDialog !== "recover") return null;
  return (
    <RecoverDialog
      list={() => recovery.list()}
      remove={(key) => invoke("recovery_delete", { key })}
      unavailable={hostAvailable() ? null : recoverUnavailable}
      onOpen={(entry) => {
        store.set({ openDialog: null });
        void flows.openRecovered(entry);
      }}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}

/** Save changes? while a leave waits for the answer. */
export function SaveChangesHost({ state, flows }: FrameContext) {
  if (!state.pendingLeave) return null;
  return (
    <SaveChangesDialog
      fileName={shownName(state)}
      action={state.pendingLeave.action}
      onSave={() => void flows.answerLeaveWithSave()}
      onDiscard={() => flows.answerLeaveWithDiscard()}
      onCancel={() => flows.answerLeaveWithCancel()}
    />
  );
}
