// The questions the document flows ask: Save changes? before leaving unsaved work, and Revert
// to saved? before throwing changes away. Both are built on the shared dialog; closing it any
// other way than with a button is Cancel.

import { useEffect, useRef } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import type { LeaveAction } from "../../app/appState";
import { leaveReasons } from "../../app/closing";

/** Props of `SaveChangesDialog`. */
interface SaveChangesDialogProps {
  fileName: string;
  action: LeaveAction;
  onSave: () => void;
  onDiscard: () => void;
  onCancel: () => void;
}

/** Asks whether to save before the document is left; Save has the focus. */
export function SaveChangesDialog({
  fileName,
  action,
  onSave,
  onDiscard,
  onCancel,
}: SaveChangesDialogProps) {
  const saveRef = useRef<HTMLButtonElement>(null);
  useEffect(() => saveRef.current?.focus(), []);
  return (
    <Dialog title="Save changes?" onClose={onCancel} className="confirm-dialog">
      <p className="confirm-dialog__text">
        Do you want to save the changes to <strong>{fileName}</strong> {leaveReasons[action]}?
      </p>
      <p className="confirm-dialog__note">
        If you don't save, your changes since the last save are lost.
      </p>
      <DialogActions
        className="confirm-dialog__actions"
        leading={
          <DialogButton className="confirm-dialog__discard" onClick={onDiscard}>
            Don't Save
          </DialogButton>
        }
        spacer="confirm-dialog__spacer"
        cancel={{ onClick: onCancel }}
        primary={{ label: "Save", ref: saveRef, onClick: onSave }}
      />
    </Dialog>
  );
}

/** Props of `RevertDialog`. */
interface RevertDialogProps {
  name: string;
  onRevert: () => void;
  onCancel: () => void;
}

/** Asks before going back to the saved file. */
export function RevertDialog({ name, onRevert, onCancel }: RevertDialogProps) {
  return (
    <Dialog title="Revert to saved?" onClose={onCancel} className="confirm-dialog">
      <p className="confirm-dialog__text">
        Go back to the last saved version of <strong>{name}</strong>?
      </p>
      <p className="confirm-dialog__note">
        Your changes since then are thrown away. This cannot be undone.
      </p>
      <DialogActions
        cancel={{ onClick: onCancel }}
        primary={{ label: "Revert", onClick: onRevert }}
      />
    </Dialog>
  );
}
