import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";

/** The target a document without one plans for, in pages. */
export const defaultTargetPages = 30;

/** Common lengths offered as one-press choices. */
const targetLengthPresets: readonly { pages: number; label: string }[] = [
  { pages: 15, label: "Short film" },
  { pages: 30, label: "Half-hour" },
  { pages: 60, label: "One-hour" },
  { pages: 90, label: "Feature" },
  { pages: 110, label: "Long feature" },
];

/** The typed target as a whole number of pages from 1 to 1000, or null. */
export function readTargetPages(text: string): number | null {
  const value = text.trim() === "" ? NaN : Number(text);
  return Number.isInteger(value) && value >= 1 && value <= 1000 ? value : null;
}

interface TargetLengthDialogProps {
  /** The document's target, or null when it keeps the default. */
  initial: number | null;
  /** The script's current page count. */
  pageCount: number;
  /** A number of pages, or null to return to the default. */
  onApply: (pages: number | null) => void;
  onClose: () => void;
}

/** Sets how long the script should be; the outline's page ruler runs to this length. */
export function TargetLengthDialog({
  initial,
  pageCount,
  onApply,
  onClose,
}: TargetLengthDialogProps) {
  const [text, setText] = useState(String(initial ?? defaultTargetPages));
  const pages = readTargetPages(text);
  const save = () => {
    if (pages === null) return;
    if (initial !== null && pages === initial) onClose();
    else onApply(pages);
  };
  return (
    <Dialog title="Target Length" className="target-length-dialog" onClose={onClose}>
      <form
        className="target-length-dialog__form"
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <p className="target-length-dialog__lead">
          How long should the script be? The outline editor&apos;s page ruler runs to this length,
          so you can plan acts and beats for pages you have not written yet. The script is{" "}
          {pageCount} {pageCount === 1 ? "page" : "pages"} now.
        </p>
        <div className="target-length-dialog__presets" role="group" aria-label="Common lengths">
          {targetLengthPresets.map((preset) => (
            <button
              key={preset.pages}
              type="button"
              className="target-length-dialog__preset"
              aria-pressed={pages === preset.pages}
              onClick={() => setText(String(preset.pages))}
            >
              <strong>{preset.pages}</strong>
              {preset.label}
            </button>
          ))}
        </div>
        <label className="target-length-dialog__field">
          <span>Pages</span>
          <input
            type="number"
            min={1}
            max={1000}
            step={1}
            autoFocus
            value={text}
            onChange={(event) => setText(event.target.value)}
          />
        </label>
        {pages === null && (
          <p className="target-length-dialog__error" role="alert">
            Use a whole number of pages from 1 to 1000.
          </p>
        )}
        <DialogActions
          leading={
            initial !== null && (
              <DialogButton onClick={() => onApply(null)}>
                Use the default ({defaultTargetPages})
              </DialogButton>
            )
          }
          spacer="target-length-dialog__spacer"
          cancel={{ onClick: onClose }}
          primary={{ label: "Save", submit: true, disabled: pages === null }}
        />
      </form>
    </Dialog>
  );
}
