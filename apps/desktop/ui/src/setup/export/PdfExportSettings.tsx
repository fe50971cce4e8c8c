import type { ReactNode } from "react";
import { RibbonIcon } from "../../icons/icons";
import {
  contentState,
  exportContentIcons,
  exportContentLabels,
  exportContents,
  type ExportChoice,
  type ExportSummary,
} from "./exportChoice";

// The contents and options of a PDF, shared by the export and print dialogs. An option the
// screenplay cannot give (no title page, no revision marks) shows unticked and disabled with the
// reason, whatever the choice holds, so the stored preference survives for the next screenplay.

/** Props of `PdfExportSettings`. */
interface PdfExportSettingsProps {
  choice: ExportChoice;
  summary: ExportSummary;
  /** Merges the given keys into the choice. */
  update: (change: Partial<ExportChoice>) => void;
  /** Opens the watermark dialog; without it the panel offers no way to edit the watermark. */
  onEditWatermark?: (choice: ExportChoice) => void;
}

export function PdfExportSettings({
  choice,
  summary,
  update,
  onEditWatermark,
}: PdfExportSettingsProps) {
  const hasWatermark = summary.watermark !== "";
  return (
    <div className="export-settings">
      <fieldset className="export-section">
        <legend className="export-section__title">Contents</legend>
        <div className="export-contents">
          {exportContents.map((content) => {
            const state = contentState(content, summary);
            const chosen = choice.content === content;
            return (
              <label key={content} className={tileClass(chosen, !state.available)}>
                <input
                  type="radio"
                  name="export-content"
                  value={content}
                  checked={chosen}
                  disabled={!state.available}
                  onChange={() => update({ content })}
                />
                <span className="export-tile__icon">
                  <RibbonIcon name={exportContentIcons[content]} size={20} />
                </span>
                <span className="export-tile__text">
                  <span className="export-tile__label">{exportContentLabels[content]}</span>
                  <span className="export-tile__detail">{state.detail}</span>
                </span>
              </label>
            );
          })}
        </div>
      </fieldset>
      <fieldset className="export-section">
        <legend className="export-section__title">Options</legend>
        {choice.content === "script" && (
          <>
            <ExportOption
              label="Title page"
              checked={summary.hasTitlePage && choice.titlePage}
              enabled={summary.hasTitlePage}
              hint={
                summary.hasTitlePage
                  ? "In front of page 1."
                  : "This screenplay has no title page yet."
              }
              onChange={(titlePage) => update({ titlePage })}
            />
            <ExportOption
              label="Cast list"
              checked={summary.cast > 0 && choice.castList}
              enabled={summary.cast > 0}
              hint={
                summary.cast > 0
                  ? "After the title page. Edit it in Tools → Cast List."
                  : "There are no characters yet."
              }
              onChange={(castList) => update({ castList })}
            />
            <ExportOption
              label="Revised pages only"
              checked={summary.revised && choice.revisedOnly === true}
              enabled={summary.revised}
              hint={
                summary.revised
                  ? "Only pages with revision marks, keeping their page numbers, to hand out as replacements."
                  : "The script has no revision marks."
              }
              onChange={(on) => update({ revisedOnly: on ? true : undefined })}
            />
            <ExportOption
              label="Breakdown tags"
              checked={summary.tagged && choice.breakdownTags === true}
              enabled={summary.tagged}
              hint={
                summary.tagged
                  ? "Tagged words highlighted in their category colours, for the departments. Saved as a separate tagged script."
                  : "Nothing in the script is tagged yet."
              }
              onChange={(on) => update({ breakdownTags: on ? true : undefined })}
            />
          </>
        )}
        <ExportOption
          label="Watermark"
          checked={hasWatermark && choice.watermark}
          enabled={hasWatermark}
          hint={
            hasWatermark
              ? `“${summary.watermark}” across every page, burned into the page so it cannot be selected or copied.`
              : "No watermark yet. Add one, such as your full legal name, to mark every copy as yours."
          }
          onChange={(watermark) => update({ watermark })}
        >
          {onEditWatermark && (
            <button
              type="button"
              className="export-option__link"
              onClick={() => onEditWatermark(choice)}
            >
              {hasWatermark ? "Change…" : "Add…"}
            </button>
          )}
        </ExportOption>
      </fieldset>
    </div>
  );
}

function tileClass(chosen: boolean, disabled: boolean): string {
  return ["export-tile", chosen && "is-chosen", disabled && "is-disabled"]
    .filter(Boolean)
    .join(" ");
}

interface ExportOptionProps {
  label: string;
  checked: boolean;
  enabled: boolean;
  hint: string;
  onChange: (checked: boolean) => void;
  children?: ReactNode;
}

/** One checkbox with its hint below. */
function ExportOption({ label, checked, enabled, hint, onChange, children }: ExportOptionProps) {
  return (
    <div className="export-option">
      <div className="export-option__row">
        <label className="export-option__label">
          <input
            type="checkbox"
            checked={checked}
            disabled={!enabled}
            onChange={(event) => onChange(event.currentTarget.checked)}
          />
          {label}
        </label>
        {children}
      </div>
      <p className="export-option__hint">{hint}</p>
    </div>
  );
}
