// What the open screenplay may do while a live session runs: the document, export and recovery
// flows ask the policy in force at the start of each road, and the co-writing session puts its
// own in force for as long as it is bound to the App. One record, so a limit of the session is
// never a flow method swapped for another on a live object.

import type { LeaveAction } from "./appState";

export interface SessionPolicy {
  /** Whether save, save as, save a copy and autosave may run; a refusing policy says why. */
  canSave(): boolean;
  /** Whether an export (the Export dialog, the exports folder, Export As) may run; as above. */
  canExport(): boolean;
  /** Whether unsaved work may leave a recovery copy behind; asked often, so it says nothing. */
  keepsRecovery(): boolean;
  /** Asked before the Save changes? question when the screenplay is to be left; false stays. */
  confirmLeave?(action: LeaveAction): Promise<boolean>;
  /** Told before another document replaces the open one in the editor. */
  replacingDocument?(): void;
}

/** The policy outside a session: everything is allowed. */
export const unrestrictedPolicy: SessionPolicy = {
  canSave: () => true,
  canExport: () => true,
  keepsRecovery: () => true,
};

/** The policy in force, shared by the flows of one App. */
export class SessionPolicySlot {
  private policy: SessionPolicy = unrestrictedPolicy;

  get current(): SessionPolicy {
    return this.policy;
  }

  /** Puts `policy` in force; the answer puts the one before back. */
  enforce(policy: SessionPolicy): () => void {
    const before = this.policy;
    this.policy = policy;
    return () => {
      if (this.policy === policy) this.policy = before;
    };
  }
}
