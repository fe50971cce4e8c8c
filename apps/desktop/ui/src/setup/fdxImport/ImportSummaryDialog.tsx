// "Imported from Final Draft": what the conversion kept or showed differently, the script's
// language, and the way to a title page kept as written.

import { useEffect, useRef } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import type { ImportReport } from "./importNotes";
import type { LanguageNotice as Notice } from "./languageNotice";
import "../../styles/titlePage.css";

export interface ImportSummaryDialogProps {
  fileName: string;
  report: ImportReport;
  language: Notice | null;
  onOpenTitlePage: () => void;
  onInstallLanguage?: (id: string) => void;
  onOpenLanguages?: () => void;
  onClose: () => void;
}

/** The language section of the summary. */
export function LanguageNotice(props: {
  notice: Notice;
  onInstall?: (id: string) => void;
  onOpenLanguages?: () => void;
}) {
  const { notice } = props;
  let body;
  if (notice.kind === "set") {
    body = (
      <p>
        The script is written in <strong>{notice.name}</strong>, so TovikCheck and the Thesaurus use{" "}
        {notice.name} for it. You can change this in Tools → TovikCheck.
      </p>
    );
  } else if (notice.kind === "missing") {
    body = (
      <p>
        The script looks like it is written in {notice.name}. Brevane has no {notice.name}{" "}
        dictionary yet, so TovikCheck uses {notice.current} for this screenplay.
      </p>
    );
  } else {
    const installing = notice.state === "installing";
    body = (
      <>
        <p>
          The script looks like it is written in {notice.name}. {notice.name} is not installed yet,
          so TovikCheck uses English for now.{" "}
          {notice.canInstall
            ? `Install ${notice.name} to check its spelling and use its thesaurus.`
            : "Install it in Preferences → Languages in the Brevane desktop app."}
        </p>
        {notice.state === "error" && (
          <p className="import-summary__error">
            {notice.error ?? `Could not install ${notice.name}.`}
          </p>
        )}
        <div className="import-summary__buttons">
          {notice.canInstall && props.onInstall && (
            <button
              type="button"
              className="dialog-button dialog-button--primary"
              disabled={installing}
              onClick={() => props.onInstall?.(notice.id)}
            >
              {installing ? `Installing ${notice.name}…` : `Install and use ${notice.name}`}
            </button>
          )}
          {props.onOpenLanguages && (
            <button type="button" className="dialog-button" onClick={props.onOpenLanguages}>
              Languages…
            </button>
          )}
        </div>
      </>
    );
  }
  return (
    <section className="import-summary__section">
      <h3 aria-live="polite">Language</h3>
      {body}
    </section>
  );
}

/** The summary shown after an FDX import. */
export function ImportSummaryDialog(props: ImportSummaryDialogProps) {
  const { report } = props;
  const okRef = useRef<HTMLButtonElement>(null);
  useEffect(() => okRef.current?.focus(), []);
  return (
    <Dialog
      title="Imported from Final Draft"
      onClose={props.onClose}
      className="confirm-dialog import-summary"
    >
      <p className="confirm-dialog__text">
        <strong>{props.fileName}</strong> is open as a new screenplay. Save it to keep it in
        Brevane; the Final Draft file is not changed.
      </p>
      {props.language && (
        <LanguageNotice
          notice={props.language}
          {...(props.onInstallLanguage ? { onInstall: props.onInstallLanguage } : {})}
          {...(props.onOpenLanguages ? { onOpenLanguages: props.onOpenLanguages } : {})}
        />
      )}
      {report.title_page_as_written && (
        <section className="import-summary__section">
          <h3>Title page</h3>
          <p>
            Your title page is kept exactly as it was written. You can change it line by line, or
            switch it to Brevane's standard title page, in the Title Page view.
          </p>
        </section>
      )}
      {report.page_size_assumed && (
        <section className="import-summary__section">
          <h3>Page size</h3>
          <p>
            The file does not say which page size it uses, so the script is laid out on US Letter
            pages. If it was written for A4, change it in Document → Page Size.
          </p>
        </section>
      )}
      {report.changed.length > 0 && (
        <section className="import-summary__section">
          <h3>Shown differently</h3>
          <ul>
            {report.changed.map((text, i) => (
              <li key={i}>{text}</li>
            ))}
          </ul>
        </section>
      )}
      {report.kept.length > 0 && (
        <section className="import-summary__section">
          <h3>Kept for Final Draft</h3>
          <p>
            Brevane does not show these yet, but keeps them and puts them back when you export to
            Final Draft:
          </p>
          <ul>
            {report.kept.map((text, i) => (
              <li key={i}>{text}</li>
            ))}
          </ul>
        </section>
      )}
      <DialogActions
        className="confirm-dialog__actions"
        leading={
          report.title_page_as_written && (
            <DialogButton onClick={props.onOpenTitlePage}>Open Title Page</DialogButton>
          )
        }
        spacer="confirm-dialog__spacer"
        primary={{ label: "OK", ref: okRef, onClick: props.onClose }}
      />
    </Dialog>
  );
}
