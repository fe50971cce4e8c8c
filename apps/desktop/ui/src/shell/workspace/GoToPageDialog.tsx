// The Go to Page dialog: the writer types a page as it is printed (12, a locked 12A, a joined
// 12-13) and the opener moves the view to the page it names.

import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import type { BrevaneDocument } from "../../model/document";
import { paginationOptions } from "../../model/pageBands";
import { paginateScript } from "../../pagination/paginate";
import type { WorkspaceState } from "../../app/workspaceState";
import "../../styles/goToPage.css";

/** Props of `GoToPageDialog`. */
interface GoToPageDialogProps {
  /** The page labels as printed, in page order; never empty. */
  labels: readonly string[];
  /** Position, from 0, of the page that holds the caret. */
  currentPage: number;
  /** Go to the page at that position; the opener also closes the dialog. */
  onGo: (index: number) => void;
  onClose: () => void;
}

/**
 * The view Go to Page works in: the page views jump within themselves, any other view gives way
 * to the script (without taking the focus, which the dialog's field keeps).
 */
export function goToPageView(state: WorkspaceState): WorkspaceState {
  const { view } = state;
  return view === "script" || view === "pageView" || view === "pageOverview"
    ? state
    : { ...state, view: "script" };
}

/** The page labels of `document` as the workspace paginates it; ["1"] when it has none. */
export function goToPageLabels(document: BrevaneDocument): string[] {
  const { elements, settings } = document.project;
  const { labels } = paginateScript(
    elements,
    settings.page_size,
    paginationOptions(settings),
    settings.element_formats,
  );
  return labels.length > 0 ? [...labels] : ["1"];
}

/**
 * The position of the page `text` names among `labels`, or -1. An exact label wins over one
 * part of a joined label, and both over a plain page number counted from 1.
 */
export function pageIndexForLabel(text: string, labels: readonly string[]): number {
  const wanted = text.trim().replace(/\.$/, "").toLocaleUpperCase();
  if (wanted === "") return -1;
  const exact = labels.findIndex((label) => label.toLocaleUpperCase() === wanted);
  if (exact >= 0) return exact;
  const joined = labels.findIndex((label) =>
    label.split("-").some((part) => part.toLocaleUpperCase() === wanted),
  );
  if (joined >= 0) return joined;
  if (/^\d+$/.test(wanted)) {
    const number = Number(wanted);
    if (number >= 1 && number <= labels.length) return number - 1;
  }
  return -1;
}

/** The Go to Page dialog. */
export function GoToPageDialog({ labels, currentPage, onGo, onClose }: GoToPageDialogProps) {
  const [text, setText] = useState(() => labels[currentPage] ?? "1");
  const index = pageIndexForLabel(text, labels);
  const trimmed = text.trim();
  const invalid = trimmed !== "" && index < 0;
  return (
    <Dialog title="Go to Page" className="go-to-page-dialog" onClose={onClose}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          if (index >= 0) onGo(index);
        }}
      >
        <div className="go-to-page-dialog__row">
          <label htmlFor="go-to-page-field">Page</label>
          <input
            id="go-to-page-field"
            type="text"
            inputMode="numeric"
            autoComplete="off"
            autoFocus
            value={text}
            aria-invalid={invalid}
            onFocus={(event) => event.currentTarget.select()}
            onChange={(event) => setText(event.target.value)}
          />
          <span className="go-to-page-dialog__of">of {labels.length}</span>
        </div>
        <p className="go-to-page-dialog__hint">
          {invalid
            ? `There is no page ${trimmed}. The script runs from page ${labels[0] ?? "1"} to ${labels.at(-1) ?? "1"}.`
            : "Type the page number as it is printed (such as 12 or 12A)."}
        </p>
        <DialogActions
          cancel={{ onClick: onClose }}
          primary={{ label: "Go", submit: true, disabled: index < 0 }}
        />
      </form>
    </Dialog>
  );
}
