// Revision History: every issued version, newest first, rebuilt from the archive in the document:
// when and by whom it went out, its notes and files, and its changes against today's script or
// another issued version.

import { useMemo, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import { formatDisplayDate } from "../../model/dates";
import type { BrevaneDocument, Issue } from "../../model/document";
import { ChangeReview } from "./ChangeReview";
import { compareVersions } from "./compareVersions";
import { documentAtIssue, formatIssueDate } from "./issueArchive";
import { productionDraftName } from "./issuing";
import type { SceneMeasure } from "./productionFlags";
import "../../styles/revisions.css";

interface RevisionHistoryDialogProps {
  document: BrevaneDocument;
  native: boolean;
  onSaveCopy: (issueId: string) => void;
  onExport: (issueId: string) => void;
  filePath: (issue: Issue, entry: string) => string | null;
  onOpenFile: (path: string) => void;
  onRevealFile: (path: string) => void;
  onJump: (id: string) => void;
  onClose: () => void;
  /** The scene statistics the comparison flags length and location changes by. */
  measure: SceneMeasure;
}

/** The last segment of a path, split at slashes and backslashes. */
function deliveredFileName(path: string): string {
  return path.split(/[\\/]/).at(-1) ?? path;
}

/** An issue's moment in the user's locale, or the stored text when it is not a time. */
function formatIssueTime(issuedAt: string): string {
  const moment = new Date(issuedAt);
  if (Number.isNaN(moment.getTime())) return issuedAt;
  const zone = new Intl.DateTimeFormat(undefined, { timeZoneName: "short" })
    .formatToParts(moment)
    .find((part) => part.type === "timeZoneName")?.value;
  const date = moment.toLocaleDateString(undefined, { dateStyle: "medium" });
  const time = moment.toLocaleTimeString(undefined, { timeStyle: "short" });
  return [date, time, zone].filter(Boolean).join(" ");
}

export function RevisionHistoryDialog(props: RevisionHistoryDialogProps) {
  const { document } = props;
  const issues = useMemo(() => [...(document.project.issues ?? [])].reverse(), [document]);
  const [selected, setSelected] = useState(issues[0]?.id ?? null);
  const [target, setTarget] = useState("current");
  const passes = document.project.settings.revisions?.sets ?? [];
  const passOf = (issue: Issue) => passes.find((pass) => pass.id === issue.pass);
  const nameOf = (issue: Issue) => passOf(issue)?.name ?? productionDraftName;
  const issue = issues.find((candidate) => candidate.id === selected) ?? null;
  const targetIssue = issues.find((candidate) => candidate.id === target) ?? null;
  const diff = useMemo(() => {
    if (!selected) return null;
    const before = documentAtIssue(document, selected);
    const after = target === "current" ? document : documentAtIssue(document, target);
    return before && after ? compareVersions(before, after, props.measure) : null;
  }, [document, selected, target, props.measure]);

  if (!issue) {
    return (
      <Dialog title="Revision History" wide className="revision-history" onClose={props.onClose}>
        <p className="revisions-dialog__empty">
          Nothing has been issued yet. Production → Issue Revision keeps each issued version here,
          where it cannot be changed.
        </p>
        <DialogActions cancel={{ label: "Close", onClick: props.onClose }} />
      </Dialog>
    );
  }
  const files = issue.files ?? [];
  return (
    <Dialog title="Revision History" wide className="revision-history" onClose={props.onClose}>
      <div className="revision-history__grid">
        <nav className="revision-history__list" aria-label="Issued versions">
          <h4>Issued versions</h4>
          {issues.map((entry) => (
            <button
              key={entry.id}
              type="button"
              className="revision-history__item"
              aria-pressed={entry.id === selected}
              onClick={() => {
                setSelected(entry.id);
                setTarget("current");
              }}
            >
              <span
                className="revision-history__swatch"
                style={{ background: passOf(entry)?.page_color ?? "#ffffff" }}
              />
              <span>{nameOf(entry)}</span>
              <small>{formatDisplayDate(formatIssueDate(entry))}</small>
            </button>
          ))}
        </nav>
        <div className="revision-history__detail">
          <h3>{nameOf(issue)}</h3>
          <dl className="revision-history__facts">
            <dt>Issued</dt>
            <dd>{formatIssueTime(issue.issued_at)}</dd>
            {issue.issued_by && (
              <>
                <dt>By</dt>
                <dd>{issue.issued_by}</dd>
              </>
            )}
            {issue.notes && (
              <>
                <dt>Notes</dt>
                <dd>{issue.notes}</dd>
              </>
            )}
            {files.length > 0 && (
              <>
                <dt>Delivered</dt>
                <dd>
                  {files.map((entry) => {
                    const path = props.native ? props.filePath(issue, entry) : null;
                    return (
                      <div key={entry}>
                        {path ? (
                          <>
                            <button
                              type="button"
                              className="revisions-link"
                              title={`Open ${path}`}
                              onClick={() => props.onOpenFile(path)}
                            >
                              {deliveredFileName(entry)}
                            </button>{" "}
                            <button
                              type="button"
                              className="revisions-link"
                              onClick={() => props.onRevealFile(path)}
                            >
                              Show in folder
                            </button>
                          </>
                        ) : (
                          deliveredFileName(entry)
                        )}
                      </div>
                    );
                  })}
                </dd>
              </>
            )}
          </dl>
          <div className="revision-history__actions">
            <button
              type="button"
              className="dialog-button"
              disabled={!props.native}
              onClick={() => props.onSaveCopy(issue.id)}
            >
              Save as copy…
            </button>
            <button
              type="button"
              className="dialog-button"
              disabled={!props.native}
              onClick={() => props.onExport(issue.id)}
            >
              Export PDF…
            </button>
            <label className="revisions-dialog__field">
              <span>Compare with</span>
              <select value={target} onChange={(event) => setTarget(event.target.value)}>
                <option value="current">Today's script</option>
                {issues
                  .filter((entry) => entry.id !== issue.id)
                  .map((entry) => (
                    <option key={entry.id} value={entry.id}>
                      {nameOf(entry)} ({formatDisplayDate(formatIssueDate(entry))})
                    </option>
                  ))}
              </select>
            </label>
          </div>
          {diff ? (
            <ChangeReview
              key={`${selected}-${target}`}
              diff={diff}
              caption={`From ${nameOf(issue)} to ${targetIssue ? nameOf(targetIssue) : "today's script"}`}
              onJump={target === "current" ? props.onJump : undefined}
            />
          ) : (
            <p className="revisions-dialog__warning">
              This version could not be rebuilt from the archive.
            </p>
          )}
        </div>
      </div>
      <DialogActions cancel={{ label: "Close", onClick: props.onClose }} />
    </Dialog>
  );
}
