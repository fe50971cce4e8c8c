// The Advanced tab of Revision Colors: clearing marks, removing a pass and reopening an issued
// one, each after a confirmation that says exactly what changes.

import { useState } from "react";
import { formatDisplayDate } from "../../model/dates";
import {
  describeMarkCount,
  issuedWarning,
  type MarkCount,
  type WorkingRevisions,
} from "./revisionsWorking";
import { shortcutKeys } from "../../kit/keyboardShortcuts";
import { DialogActions } from "../../kit/DialogActions";

interface RevisionMaintenancePanelProps {
  working: WorkingRevisions;
  onChange: (update: (current: WorkingRevisions) => WorkingRevisions) => void;
  counts: (passId: number | null) => MarkCount;
  onClearMarks: (passId: number | null) => void;
}

type Pending =
  | { action: "clear"; pass: number | null }
  | { action: "remove"; pass: number }
  | { action: "reopen"; pass: number };

export function RevisionMaintenancePanel(props: RevisionMaintenancePanelProps) {
  const { working, onChange, counts } = props;
  const [pending, setPending] = useState<Pending | null>(null);
  const [toClear, setToClear] = useState("");
  const [toRemove, setToRemove] = useState("");
  const [toReopen, setToReopen] = useState("");
  const passes = working.passes;
  const issued = passes.filter((pass) => pass.issued != null);
  const passOf = (id: number | null) => passes.find((pass) => pass.id === id);

  const confirmation = (): { text: string; button: string } | null => {
    if (!pending) return null;
    const pass = passOf(pending.pass);
    if (pending.action === "clear") {
      const warning = issuedWarning(pending.pass == null ? passes : pass ? [pass] : []);
      return {
        text: `This removes ${describeMarkCount(counts(pending.pass))} from ${pending.pass == null ? "every pass" : (pass?.name ?? "")} in the script now. The passes stay. Undo (${shortcutKeys("undo")}) brings the marks back.${warning}`,
        button: warning ? "Remove issued marks" : "Remove marks",
      };
    }
    if (pending.action === "remove") {
      const warning = issuedWarning(pass ? [pass] : []);
      return {
        text: `When you save, ${pass?.name ?? ""} is removed from the passes, with its ${describeMarkCount(counts(pending.pass))}. Undo brings the marks back.${warning}`,
        button: warning ? "Remove issued pass" : "Remove pass",
      };
    }
    const on = pass?.issued ? ` on ${formatDisplayDate(pass.issued)}` : "";
    return {
      text: `${pass?.name || "This pass"} was issued${on}. Reopening it lets changes be marked with it again, which changes what the production already has. Issued copies stay in Revision History. Use this only to fix a mistake.`,
      button: "Reopen pass",
    };
  };

  const confirm = () => {
    if (!pending) return;
    if (pending.action === "clear") props.onClearMarks(pending.pass);
    else if (pending.action === "remove") {
      onChange((c) => ({ ...c, passes: c.passes.filter((pass) => pass.id !== pending.pass) }));
      setToRemove("");
    } else {
      onChange((c) => ({
        ...c,
        current: pending.pass,
        passes: c.passes.map((pass) => {
          if (pass.id !== pending.pass) return pass;
          const { issued: _, ...rest } = pass;
          return rest;
        }),
      }));
      setToReopen("");
    }
    setPending(null);
  };

  const choice = (
    label: string,
    value: string,
    set: (v: string) => void,
    list = passes,
    empty = "Choose a pass…",
  ) => (
    <select
      aria-label={label}
      value={value}
      disabled={list.length === 0}
      onChange={(event) => set(event.target.value)}
    >
      <option value="">{list.length === 0 ? "No issued passes" : empty}</option>
      {list.map((pass) => (
        <option key={pass.id} value={pass.id}>
          {pass.name}
        </option>
      ))}
    </select>
  );
  const shown = confirmation();
  return (
    <div aria-label="Revision maintenance">
      <p className="revisions-dialog__lead">
        Revision maintenance. These change marks the production may already have; each one asks
        first and says exactly what changes.
      </p>
      <div className="revisions-dialog__maintenance">
        <span>Clear the marks of one pass</span>
        {choice("Pass to clear", toClear, setToClear)}
        <button
          type="button"
          className="dialog-button"
          disabled={toClear === ""}
          onClick={() => setPending({ action: "clear", pass: Number(toClear) })}
        >
          Clear…
        </button>
      </div>
      <div className="revisions-dialog__maintenance">
        <span>Clear every revision mark</span>
        <span />
        <button
          type="button"
          className="dialog-button"
          disabled={counts(null).marks === 0}
          onClick={() => setPending({ action: "clear", pass: null })}
        >
          Clear all…
        </button>
      </div>
      <div className="revisions-dialog__maintenance">
        <span>Remove a pass</span>
        {choice("Pass to remove", toRemove, setToRemove)}
        <button
          type="button"
          className="dialog-button"
          disabled={toRemove === ""}
          onClick={() => setPending({ action: "remove", pass: Number(toRemove) })}
        >
          Remove…
        </button>
      </div>
      <div className="revisions-dialog__maintenance">
        <span>Reopen an issued pass</span>
        {choice("Pass to reopen", toReopen, setToReopen, issued)}
        <button
          type="button"
          className="dialog-button"
          disabled={toReopen === ""}
          onClick={() => setPending({ action: "reopen", pass: Number(toReopen) })}
        >
          Reopen…
        </button>
      </div>
      {shown && (
        <div className="revisions-dialog__confirm" role="alertdialog" aria-label="Confirm">
          <p>{shown.text}</p>
          <DialogActions
            cancel={{ label: "Keep as it is", onClick: () => setPending(null) }}
            primary={{ label: shown.button, danger: true, onClick: confirm }}
          />
        </div>
      )}
    </div>
  );
}
