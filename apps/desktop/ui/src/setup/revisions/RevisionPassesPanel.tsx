// The Passes tab of Revision Colors: the table of passes, Add, the colour order of new passes and
// Revision Mode.

import { RibbonIcon } from "../../icons/icons";
import { formatDisplayDate } from "../../model/dates";
import { revisionOrderLabels } from "../../model/revisions";
import type { RevisionPreset, RevisionSet } from "../../model/settings";
import { ColorOrderEditor } from "./ColorOrderEditor";
import { DateField } from "./DateField";
import { isValidRevisionMark, nextPass, openPass, type WorkingRevisions } from "./revisionsWorking";
import { endSentence } from "../../model/sentences";

interface RevisionPassesPanelProps {
  working: WorkingRevisions;
  onChange: (update: (current: WorkingRevisions) => WorkingRevisions) => void;
}

export function RevisionPassesPanel({ working, onChange }: RevisionPassesPanelProps) {
  const next = nextPass(working);
  const open = openPass(working);
  const editPass = (id: number, change: (pass: RevisionSet) => RevisionSet) =>
    onChange((current) => ({
      ...current,
      passes: current.passes.map((pass) => (pass.id === id ? change(pass) : pass)),
    }));

  return (
    <>
      <p className="revisions-dialog__lead">
        Each round of changes to a production draft is a pass with its own colour. While Revision
        Mode is on, new and changed text is marked with the pass you are writing. Issued passes are
        locked so the production's copies stay true.
      </p>
      {working.passes.length === 0 ? (
        <p className="revisions-dialog__empty">
          {endSentence(`No passes yet. The first one is ${next.name}`)}
        </p>
      ) : (
        <table className="revisions-dialog__table">
          <thead>
            <tr>
              <th>Colour</th>
              <th>Name</th>
              <th>Mark</th>
              <th>Started</th>
              <th>Status</th>
            </tr>
          </thead>
          <tbody>
            {working.passes.map((pass) => {
              const issued = pass.issued != null;
              const current = !issued && pass.id === working.current;
              const rowClass = issued
                ? "revisions-dialog__row revisions-dialog__row--issued"
                : current
                  ? "revisions-dialog__row revisions-dialog__row--current"
                  : "revisions-dialog__row";
              const mark = pass.mark ?? "*";
              return (
                <tr key={pass.id} className={rowClass}>
                  <td>
                    <input
                      type="color"
                      className="revisions-dialog__color"
                      aria-label={`${pass.name} text colour`}
                      value={pass.color}
                      disabled={issued}
                      onChange={(event) =>
                        editPass(pass.id, (p) => ({
                          ...p,
                          color: event.target.value.toLowerCase(),
                        }))
                      }
                    />
                  </td>
                  <td>
                    <input
                      type="text"
                      className="revisions-dialog__name"
                      aria-label="Pass name"
                      value={pass.name}
                      disabled={issued}
                      onChange={(event) =>
                        editPass(pass.id, (p) => ({ ...p, name: event.target.value }))
                      }
                    />
                  </td>
                  <td>
                    <input
                      type="text"
                      className="revisions-dialog__mark"
                      aria-label={`${pass.name} mark`}
                      aria-invalid={!isValidRevisionMark(mark)}
                      maxLength={2}
                      value={mark}
                      disabled={issued}
                      onChange={(event) =>
                        editPass(pass.id, (p) => ({ ...p, mark: event.target.value }))
                      }
                    />
                  </td>
                  <td>
                    <DateField
                      label={`${pass.name} started`}
                      value={pass.started ?? null}
                      disabled={issued}
                      onChange={(date) =>
                        editPass(pass.id, (p) => {
                          const { started: _, ...rest } = p;
                          return date == null ? rest : { ...rest, started: date };
                        })
                      }
                    />
                  </td>
                  <td>
                    {issued ? (
                      <span
                        className="revision-status revision-status--issued"
                        title="Issued passes are locked"
                      >
                        <RibbonIcon name="lock" size={12} /> Issued{" "}
                        {formatDisplayDate(pass.issued!)}
                      </span>
                    ) : current ? (
                      <span className="revision-status revision-status--writing">Writing</span>
                    ) : (
                      <button
                        type="button"
                        className="revisions-link"
                        onClick={() => onChange((c) => ({ ...c, current: pass.id }))}
                      >
                        Write in this pass
                      </button>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {working.passes.length > 0 && !open && (
        <p className="revisions-dialog__warning" role="status">
          Every pass is issued. Add {next.name} to keep revising.
        </p>
      )}
      <button
        type="button"
        className="dialog-button revisions-dialog__add"
        onClick={() =>
          onChange((current) => ({
            ...current,
            passes: [...current.passes, next],
            current: next.id,
          }))
        }
      >
        Add {next.name}
      </button>
      <label className="revisions-dialog__field">
        <span>Order of passes</span>
        <select
          value={working.preset}
          onChange={(event) =>
            onChange((current) => ({ ...current, preset: event.target.value as RevisionPreset }))
          }
        >
          {(Object.keys(revisionOrderLabels) as RevisionPreset[]).map((preset) => (
            <option key={preset} value={preset}>
              {revisionOrderLabels[preset]}
            </option>
          ))}
        </select>
      </label>
      {working.preset === "custom" && (
        <ColorOrderEditor
          order={working.customOrder}
          onChange={(customOrder) => onChange((current) => ({ ...current, customOrder }))}
        />
      )}
      <label className="revisions-dialog__check">
        <input
          type="checkbox"
          checked={working.mode && open != null}
          disabled={open == null}
          onChange={(event) => onChange((current) => ({ ...current, mode: event.target.checked }))}
        />
        <span>
          Revision Mode
          <small className="revisions-dialog__note">
            {open
              ? endSentence(`Mark new and changed text with ${open.name}`)
              : "Choose or add a pass to write in first."}
          </small>
        </span>
      </label>
    </>
  );
}
