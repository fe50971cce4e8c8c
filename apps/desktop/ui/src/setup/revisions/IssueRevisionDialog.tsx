// "Issue <pass>": the four steps of sending a revision to the production — review the changes
// since the last issue, validate, choose what the crew receives, and archive the issue.

import { useMemo, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { formatDisplayDate, isoDate } from "../../model/dates";
import type { BrevaneDocument } from "../../model/document";
import { ChangeReview } from "./ChangeReview";
import { compareVersions } from "./compareVersions";
import { formatIssueDate, latestIssuedDocument } from "./issueArchive";
import type { SceneMeasure } from "./productionFlags";
import { IssueArchiveStep, IssueDeliveryStep, IssueValidateStep } from "./IssueSteps";
import {
  defaultDeliveryOptions,
  issueChecks,
  issueFiles,
  issueSteps,
  markPassIssued,
  productionDraftName,
  type IssueFile,
  type IssueFixKind,
  type IssueRequest,
  type IssueSubject,
} from "./issuing";
import "../../styles/revisions.css";

interface IssueRevisionDialogProps {
  document: BrevaneDocument;
  subject: IssueSubject;
  marks: number;
  native: boolean;
  folder: string | null;
  nextName: string;
  /** The scene statistics the comparison flags length and location changes by. */
  measure: SceneMeasure;
  onJump: (id: string) => void;
  onFix: (kind: IssueFixKind, elements: string[]) => void;
  onPreview: (file: IssueFile) => void;
  onIssue: (request: IssueRequest) => Promise<void>;
  onStartNext: () => void;
  onClose: () => void;
}

function initialIssuer(document: BrevaneDocument): string {
  const issues = document.project.issues ?? [];
  const last = [...issues].reverse().find((issue) => (issue.issued_by ?? "") !== "");
  return last?.issued_by ?? document.project.metadata.author ?? "";
}

export function IssueRevisionDialog(props: IssueRevisionDialogProps) {
  const { document, subject } = props;
  const [step, setStep] = useState(0);
  const [options, setOptions] = useState(defaultDeliveryOptions);
  const [date, setDate] = useState(isoDate);
  const [issuedBy, setIssuedBy] = useState(() => initialIssuer(document));
  const [notes, setNotes] = useState("");
  const [anyway, setAnyway] = useState(false);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [saved, setSaved] = useState<string[] | null>(null);

  const passId = subject.pass?.id ?? null;
  const previous = useMemo(() => latestIssuedDocument(document), [document]);
  const diff = useMemo(
    () => compareVersions(previous, document, props.measure, passId),
    [previous, document, props.measure, passId],
  );
  const checks = issueChecks(document, previous, diff, subject, props.marks);
  const failures = checks.filter((check) => check.status === "fail");
  const warnings = checks.filter((check) => check.status === "warning");
  const files = useMemo(
    () =>
      issueFiles(markPassIssued(document, subject, date), subject, options, diff, date, previous),
    [document, subject, options, diff, date, previous],
  );
  const lastIssue = document.project.issues?.at(-1);
  const lastName = lastIssue
    ? (document.project.settings.revisions?.sets?.find((pass) => pass.id === lastIssue.pass)
        ?.name ?? productionDraftName)
    : "";
  const caption =
    previous && lastIssue
      ? `Since ${lastName} (${formatDisplayDate(formatIssueDate(lastIssue))})`
      : "First issue: everything is new";
  const done = saved !== null;

  const issue = async () => {
    setBusy(true);
    setError(null);
    const unresolved =
      failures.length > 0
        ? `Issued with unresolved errors: ${failures.map((check) => check.title).join("; ")}.`
        : "";
    try {
      await props.onIssue({
        issuedOn: date,
        issuedBy: issuedBy.trim(),
        notes: [notes.trim(), unresolved].filter((part) => part !== "").join("\n\n"),
        files: props.native ? files : [],
      });
      setSaved(props.native ? files.map((file) => file.name) : []);
    } catch (reason) {
      setError(typeof reason === "string" ? reason : String(reason));
    } finally {
      setBusy(false);
    }
  };

  const nextDisabled =
    (step === 1 && failures.length > 0 && !anyway) || (step === 2 && files.length === 0);
  return (
    <Dialog title={`Issue ${subject.name}`} wide className="issue-manager" onClose={props.onClose}>
      <ol className="issue-steps">
        {issueSteps.map((name, index) => {
          const state = index === step ? "current" : done || index < step ? "done" : "later";
          return (
            <li
              key={name}
              className={`issue-steps__step issue-steps__step--${state}`}
              aria-current={index === step ? "step" : undefined}
            >
              <span className="issue-steps__number">{index + 1}</span>
              <span className="issue-steps__of">Step {index + 1} of 4</span>
              <span>{name}</span>
            </li>
          );
        })}
      </ol>
      <div className="issue-manager__body">
        {step === 0 && (
          <>
            <p className="revisions-dialog__lead">
              Every change since the last issue, scene by scene. Show takes you to the line in the
              script.
            </p>
            <ChangeReview diff={diff} caption={caption} onJump={props.onJump} />
          </>
        )}
        {step === 1 && (
          <IssueValidateStep
            checks={checks}
            failures={failures.length}
            anyway={anyway}
            onAnyway={setAnyway}
            onJump={props.onJump}
            onFix={props.onFix}
          />
        )}
        {step === 2 && (
          <IssueDeliveryStep
            subject={subject}
            options={options}
            onOptions={setOptions}
            summaryPossible={diff.scenes.length > 0}
            files={files}
            native={props.native}
            folder={props.folder}
            onPreview={props.onPreview}
          />
        )}
        {step === 3 && (
          <IssueArchiveStep
            document={document}
            subject={subject}
            nextName={props.nextName}
            date={date}
            onDate={(value) => setDate(value ?? isoDate())}
            issuedBy={issuedBy}
            onIssuedBy={setIssuedBy}
            notes={notes}
            onNotes={setNotes}
            failures={failures}
            warnings={warnings}
            fileCount={files.length}
            native={props.native}
            error={error}
            saved={saved}
          />
        )}
      </div>
      <DialogActions
        leading={
          <DialogButton disabled={step === 0 || done} onClick={() => setStep(step - 1)}>
            Back
          </DialogButton>
        }
        spacer="issue-manager__spacer"
        cancel={{ label: done ? "Close" : "Cancel", onClick: props.onClose }}
        primary={
          done
            ? { label: `Start ${props.nextName}`, onClick: props.onStartNext }
            : step < 3
              ? {
                  label: `Next: ${issueSteps[step + 1]}`,
                  disabled: nextDisabled,
                  onClick: () => setStep(step + 1),
                }
              : {
                  label: busy ? "Issuing…" : `Issue ${subject.name}`,
                  disabled: busy,
                  onClick: () => void issue(),
                }
        }
      />
    </Dialog>
  );
}
