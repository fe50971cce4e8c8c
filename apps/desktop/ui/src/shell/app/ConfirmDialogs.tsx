// The questions the document flows ask: Save changes? before leaving unsaved work, and Revert
// to saved? before throwing changes away. Both are built on the shared dialog; closing it any
// other way than with a button is Cancel.

import { useEffect, useRef } from "react";
import { Dialog } from "../../kit/Dialog";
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
      <div className="dialog-actions confirm-dialog__actions">
        <button type="button" className="dialog-button confirm-dialog__discard" onClick={onDiscard}>
          Don't Save
        </button>
        <span className="confirm-dialog__spacer" />
        <button type="button" className="dialog-button" onClick={onCancel}>
          Cancel
        </button>
        <button
          ref={saveRef}
          type="button"
          className="dialog-button dialog-button--primary"
          onClick={onSave}
        >
          Save
        </button>
      </div>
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
      <div className="dialog-actions">
        <button type="button" className="dialog-button" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="dialog-button dialog-button--primary" onClick={onRevert}>
          Revert
        </button>
      </div>
    </Dialog>
  );
}
