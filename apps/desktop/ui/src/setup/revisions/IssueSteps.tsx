// The Validate, Prepare delivery and Archive issue steps of the issue dialog.

import { formatDisplayDate } from "../../model/dates";
import type { BrevaneDocument } from "../../model/document";
import { DateField } from "./DateField";
import {
  revisedHeaderPreview,
  type DeliveryOptions,
  type IssueCheck,
  type IssueFile,
  type IssueFixKind,
  type IssueSubject,
} from "./issuing";
import { endSentence } from "../../model/sentences";

const icons = { pass: "✓", info: "i", warning: "!", fail: "✕" } as const;
const levels = { pass: "OK", info: "Info", warning: "Warning", fail: "Error" } as const;
const files = (count: number) => `${count} ${count === 1 ? "file" : "files"}`;

export function IssueValidateStep(props: {
  checks: IssueCheck[];
  failures: number;
  anyway: boolean;
  onAnyway: (anyway: boolean) => void;
  onJump: (id: string) => void;
  onFix: (kind: IssueFixKind, elements: string[]) => void;
}) {
  return (
    <>
      <p className="revisions-dialog__lead">Checks before anything goes to the crew.</p>
      {props.checks.map((check) => (
        <div key={check.id} className={`issue-check issue-check--${check.status}`}>
          <span className="issue-check__icon" aria-hidden="true">
            {icons[check.status]}
          </span>
          <span className="issue-check__level">{levels[check.status]}</span>
          <span className="issue-check__text">
            <strong>{check.title}</strong>
            {check.detail && <small>{check.detail}</small>}
          </span>
          <span className="issue-check__actions">
            {check.elements && check.elements.length > 0 && (
              <button
                type="button"
                className="revisions-link"
                onClick={() => props.onJump(check.elements![0]!)}
              >
                Show
              </button>
            )}
            {check.fix && (
              <button
                type="button"
                className="dialog-button"
                onClick={() => props.onFix(check.fix!.kind, check.elements ?? [])}
              >
                {check.fix.label}
              </button>
            )}
          </span>
        </div>
      ))}
      {props.failures > 0 && (
        <label className="revisions-dialog__check">
          <input
            type="checkbox"
            checked={props.anyway}
            onChange={(event) => props.onAnyway(event.target.checked)}
          />
          <span>
            Issue anyway
            <small className="revisions-dialog__note">
              {props.failures === 1 ? "An error stops" : `${props.failures} errors stop`} the issue.
              Issue anyway only when you know the production expects it (for example a full new
              draft); the archive records it.
            </small>
          </span>
        </label>
      )}
    </>
  );
}

export function IssueDeliveryStep(props: {
  subject: IssueSubject;
  options: DeliveryOptions;
  onOptions: (options: DeliveryOptions) => void;
  summaryPossible: boolean;
  files: IssueFile[];
  native: boolean;
  folder: string | null;
  onPreview: (file: IssueFile) => void;
}) {
  const { subject, options } = props;
  const hasPass = subject.pass != null;
  const set = (change: Partial<DeliveryOptions>) => props.onOptions({ ...options, ...change });
  const choice = (
    text: string,
    note: string,
    checked: boolean,
    onChange: (v: boolean) => void,
    disabled = false,
  ) => (
    <label className="revisions-dialog__check">
      <input
        type="checkbox"
        checked={checked}
        disabled={disabled}
        onChange={(event) => onChange(event.target.checked)}
      />
      <span>
        {text}
        {note && <small className="revisions-dialog__note">{note}</small>}
      </span>
    </label>
  );
  return (
    <div className="issue-delivery">
      <p className="revisions-dialog__lead">What the crew receives.</p>
      {hasPass &&
        choice(
          "Revised pages only",
          `The pages with ${subject.name} changes, with its marks and header, to replace the old pages.`,
          options.revisedPages,
          (revisedPages) => set({ revisedPages }),
        )}
      {choice(
        hasPass ? "The full script, collated" : "The full script",
        hasPass
          ? "Every page, each with the marks and header of its newest pass."
          : "The production draft everyone works from.",
        options.fullScript || !hasPass,
        (fullScript) => set({ fullScript }),
        !hasPass,
      )}
      {(options.fullScript || !hasPass) && (
        <div className="issue-delivery__indent">
          {choice("With the title page", "", options.titlePage, (titlePage) => set({ titlePage }))}
        </div>
      )}
      {choice(
        "A change summary",
        "Every changed scene and line, and what the production should look at.",
        options.summary && props.summaryPossible,
        (summary) => set({ summary }),
        !props.summaryPossible,
      )}
      <h4>Files</h4>
      {props.files.length === 0 ? (
        <p className="revisions-dialog__warning">Choose at least one thing to deliver.</p>
      ) : (
        <ul className="issue-files">
          {props.files.map((file) => (
            <li key={file.name}>
              <span className="issue-files__name">{file.name}</span>
              <button
                type="button"
                className="revisions-link"
                disabled={!props.native}
                title={
                  props.native
                    ? "See exactly what the crew receives"
                    : "Preview works in the desktop app"
                }
                onClick={() => props.onPreview(file)}
              >
                Preview
              </button>
            </li>
          ))}
        </ul>
      )}
      {props.folder && <p className="revisions-dialog__note">Saved in {props.folder}</p>}
    </div>
  );
}

export function IssueArchiveStep(props: {
  document: BrevaneDocument;
  subject: IssueSubject;
  nextName: string;
  date: string;
  onDate: (date: string | null) => void;
  issuedBy: string;
  onIssuedBy: (text: string) => void;
  notes: string;
  onNotes: (text: string) => void;
  failures: IssueCheck[];
  warnings: IssueCheck[];
  fileCount: number;
  native: boolean;
  error: string | null;
  saved: string[] | null;
}) {
  const { subject } = props;
  if (props.saved) {
    return (
      <div className="issue-done">
        <p>
          <strong>{subject.name} is issued.</strong>
        </p>
        <p>
          This version is kept in Revision History
          {subject.pass ? ` and ${subject.name} is locked` : ""}.
          {props.saved.length > 0 &&
            ` ${files(props.saved.length)} ${props.saved.length === 1 ? "was" : "were"} saved.`}
        </p>
        <ul className="issue-files">
          {props.saved.map((name) => (
            <li key={name}>
              <span className="issue-files__name">{name}</span>
            </li>
          ))}
        </ul>
      </div>
    );
  }
  const open = [...props.failures, ...props.warnings];
  return (
    <div className="issue-archive">
      <p className="revisions-dialog__lead">
        {endSentence(
          "Issuing keeps this version in the screenplay's Revision History, where it cannot be changed" +
            (subject.pass
              ? `, and locks ${subject.name} so later changes go into ${props.nextName}`
              : ""),
        )}
      </p>
      <div className="issue-archive__fields">
        <label className="revisions-dialog__field">
          <span>Issue date</span>
          <DateField label="Issue date" value={props.date} onChange={props.onDate} />
        </label>
        <label className="revisions-dialog__field">
          <span>Issued by</span>
          <input
            type="text"
            value={props.issuedBy}
            onChange={(event) => props.onIssuedBy(event.target.value)}
          />
        </label>
        <label className="revisions-dialog__field issue-archive__notes">
          <span>Notes for the production</span>
          <textarea
            rows={3}
            value={props.notes}
            onChange={(event) => props.onNotes(event.target.value)}
          />
        </label>
      </div>
      {open.length > 0 && (
        <div className="issue-unresolved">
          <p>Still open from the checks</p>
          <ul>
            {open.map((check) => (
              <li key={check.id}>
                {check.status === "fail" ? "Error" : "Warning"}: {check.title}
              </li>
            ))}
          </ul>
          {props.failures.length > 0 && (
            <p>The issue's notes will say it went out with these errors.</p>
          )}
        </div>
      )}
      <p className="revisions-dialog__note">
        {subject.pass
          ? `Revised pages will read “${revisedHeaderPreview(props.document, subject, props.date)}” at the top.`
          : `Issued on ${formatDisplayDate(props.date)}.`}{" "}
        {props.native
          ? `${files(props.fileCount)} will be saved.`
          : "In the browser preview only the archive is updated; PDFs are written by the desktop app."}
      </p>
      {props.error && (
        <p className="revisions-dialog__error" role="alert">
          {props.error}
        </p>
      )}
    </div>
  );
}
