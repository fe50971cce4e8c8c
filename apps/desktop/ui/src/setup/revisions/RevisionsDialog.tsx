// "Revision Colors": the passes of a production draft, how revisions show on screen and in PDFs,
// and the maintenance of marks and passes. The dialog edits a copy of the revisions block and
// hands it back on Save; only clearing marks reaches the script at once.

import { useState, type FormEvent } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import type { Revisions } from "../../model/settings";
import { RevisionMaintenancePanel } from "./RevisionMaintenancePanel";
import { RevisionPassesPanel } from "./RevisionPassesPanel";
import { RevisionShowPanel } from "./RevisionShowPanel";
import {
  isInvalid,
  savedRevisions,
  startWorking,
  type MarkCount,
  type WorkingRevisions,
} from "./revisionsWorking";
import "../../styles/revisions.css";

interface RevisionsDialogProps {
  initial: Revisions | null | undefined;
  /** Marks of one pass, or of all for null, in the script now. */
  counts: (passId: number | null) => MarkCount;
  onApply: (revisions: Revisions, removed: number[]) => void;
  onClearMarks: (passId: number | null) => void;
  onClose: () => void;
}

type Tab = "passes" | "show" | "advanced";
const tabs: [Tab, string][] = [
  ["passes", "Passes"],
  ["show", "Show & Print"],
  ["advanced", "Advanced"],
];

export function RevisionsDialog(props: RevisionsDialogProps) {
  const [tab, setTab] = useState<Tab>("passes");
  const [working, setWorking] = useState(() => startWorking(props.initial));
  const change = (update: (current: WorkingRevisions) => WorkingRevisions) => setWorking(update);
  const invalid = isInvalid(working);
  const initialIds = (props.initial?.sets ?? []).map((pass) => pass.id);
  const removed = initialIds.filter((id) => !working.passes.some((pass) => pass.id === id));
  const removedWithMarks = removed.some((id) => props.counts(id).marks > 0);

  const save = (event: FormEvent) => {
    event.preventDefault();
    if (invalid) return;
    props.onApply(savedRevisions(props.initial, working), removed);
  };

  return (
    <Dialog title="Revision Colors" wide className="revisions-dialog" onClose={props.onClose}>
      <form onSubmit={save}>
        <div className="revisions-dialog__tabs" role="tablist" aria-label="Revision settings">
          {tabs.map(([id, label]) => (
            <button
              key={id}
              type="button"
              role="tab"
              className="revisions-dialog__tab"
              aria-selected={tab === id}
              onClick={() => setTab(id)}
            >
              {label}
            </button>
          ))}
        </div>
        <div className="revisions-dialog__panel" role="tabpanel">
          {tab === "passes" && <RevisionPassesPanel working={working} onChange={change} />}
          {tab === "show" && <RevisionShowPanel working={working} onChange={change} />}
          {tab === "advanced" && (
            <RevisionMaintenancePanel
              working={working}
              onChange={change}
              counts={props.counts}
              onClearMarks={props.onClearMarks}
            />
          )}
        </div>
        {removedWithMarks && (
          <p className="revisions-dialog__warning" role="status">
            Removing a pass also removes its marks from the script. Undo brings them back.
          </p>
        )}
        <DialogActions
          cancel={{ onClick: props.onClose }}
          primary={{ label: "Save", submit: true, disabled: invalid }}
        />
      </form>
    </Dialog>
  );
}
