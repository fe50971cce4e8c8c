import { useState } from "react";
import { RibbonIcon } from "../../icons/icons";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import {
  exportFormatDetails,
  exportFormatIcons,
  exportFormatLabels,
  exportFormats,
  fitExportChoice,
  wholeScriptNotes,
  type ExportChoice,
  type ExportSummary,
  type WholeScriptNote,
} from "./exportChoice";
import { exportFileName } from "./exportFileNames";
import { PdfExportSettings } from "./PdfExportSettings";

// The Export dialog: format on the left, the PDF's contents and options (or the notes of a
// format that always exports the whole screenplay) on the right, and the file name it will get.
// It only chooses; the frame carries out the export, the preview and the watermark editing.

/** Props of `ExportDialog`. */
interface ExportDialogProps {
  initial: ExportChoice;
  summary: ExportSummary;
  /** An export is running: the export buttons wait. */
  exporting: boolean;
  /** Export the choice; `chooseLocation` asks where first (Export As…). */
  onExport: (choice: ExportChoice, chooseLocation: boolean) => void;
  /** Shows the PDF without saving it; given only where a preview can be shown. */
  onPreview?: (choice: ExportChoice) => void;
  onEditWatermark?: (choice: ExportChoice) => void;
  onClose: () => void;
}

export function ExportDialog(props: ExportDialogProps) {
  const { summary, exporting } = props;
  const [choice, setChoice] = useState(() => fitExportChoice(props.initial, summary));
  const update = (change: Partial<ExportChoice>) => setChoice((current) => merged(current, change));
  const pdf = choice.format === "pdf";

  return (
    <Dialog title="Export" wide className="export-dialog" onClose={props.onClose}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          if (!exporting) props.onExport(choice, false);
        }}
      >
        <div className="export-dialog__grid">
          <fieldset className="export-section export-formats">
            <legend className="export-section__title">Format</legend>
            {exportFormats.map((format) => (
              <label
                key={format}
                className={choice.format === format ? "export-tile is-chosen" : "export-tile"}
              >
                <input
                  type="radio"
                  name="export-format"
                  value={format}
                  checked={choice.format === format}
                  onChange={() => update({ format })}
                />
                <span className="export-tile__icon">
                  <RibbonIcon name={exportFormatIcons[format]} size={18} />
                </span>
                <span className="export-tile__text">
                  <span className="export-tile__label">
                    {exportFormatLabels[format]}{" "}
                    <span className="export-tile__extension">.{format}</span>
                  </span>
                  <span className="export-tile__detail">{exportFormatDetails[format]}</span>
                </span>
              </label>
            ))}
          </fieldset>
          {choice.format === "pdf" ? (
            <PdfExportSettings
              choice={choice}
              summary={summary}
              update={update}
              {...(props.onEditWatermark ? { onEditWatermark: props.onEditWatermark } : {})}
            />
          ) : (
            <WholeScriptNotes note={wholeScriptNotes[choice.format]} />
          )}
        </div>
        <div className="export-dialog__footer">
          <p className="export-dialog__target">
            Saves as <strong>{exportFileName(summary.baseName, choice)}</strong>
            {summary.exportsFolder !== null && (
              <>
                {" in "}
                <span title={summary.exportsFolder}>{summary.exportsFolder}</span>
              </>
            )}
          </p>
          <DialogActions
            cancel={{ onClick: props.onClose }}
            primary={{ label: "Export", submit: true, disabled: exporting }}
          >
            {/* Kept for every format, so the buttons never move under the pointer when the
                format changes; only a PDF can be previewed. */}
            {props.onPreview && (
              <DialogButton
                disabled={exporting || !pdf}
                title={
                  pdf
                    ? "See exactly what you will get, without saving or printing it"
                    : "Only a PDF can be previewed"
                }
                onClick={() => props.onPreview?.(choice)}
              >
                Preview
              </DialogButton>
            )}
            <DialogButton
              disabled={exporting}
              title="Choose where to save the file and what to call it"
              onClick={() => props.onExport(choice, true)}
            >
              Export As…
            </DialogButton>
          </DialogActions>
        </div>
      </form>
    </Dialog>
  );
}

function WholeScriptNotes({ note }: { note: WholeScriptNote }) {
  return (
    <div className="export-notes">
      <p>{note.lead}</p>
      <h3 className="export-section__title">Included</h3>
      <p>{note.included}</p>
      <h3 className="export-section__title">Good to know</h3>
      <p>{note.goodToKnow}</p>
    </div>
  );
}

// The choice with `change` laid over it; a key changed to undefined is removed.
function merged(current: ExportChoice, change: Partial<ExportChoice>): ExportChoice {
  const next: Record<string, unknown> = { ...current, ...change };
  for (const key of Object.keys(next)) if (next[key] === undefined) delete next[key];
  return next as unknown as ExportChoice;
}
