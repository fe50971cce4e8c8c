import { useId, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { defaultMargins, pageHeightInches } from "../../model/pageBands";
import type { PageMargins, PageSize } from "../../model/settings";
import { pageWidthInches } from "../../model/elementFormats";
import { marginsStatus, readMargins } from "./marginsStatus";

interface MarginsDialogProps {
  /** The document's margins over the defaults. */
  margins: PageMargins;
  pageSize: PageSize;
  /** The text body's left and right edges in inches from the page's edges (element indents). */
  sideMargins: { left: number; right: number };
  onApply: (margins: PageMargins) => void;
  onElementSettings: () => void;
  onClose: () => void;
}

/** The margin boxes in order, with their hints and lowest and highest values. */
const marginFields: readonly {
  key: keyof PageMargins;
  label: string;
  hint: string;
  min: number;
  max?: number;
}[] = [
  { key: "top", label: "Top", hint: "From the top edge to the first line", min: 0.5, max: 3 },
  {
    key: "bottom",
    label: "Bottom",
    hint: "From the last line to the bottom edge",
    min: 0.5,
    max: 3,
  },
  { key: "header", label: "Header", hint: "From the top edge to the header's line", min: 0.25 },
  { key: "footer", label: "Footer", hint: "From the bottom edge to the footer's line", min: 0.25 },
];

const textsOf = (margins: PageMargins): Record<keyof PageMargins, string> => ({
  top: String(margins.top),
  bottom: String(margins.bottom),
  header: String(margins.header),
  footer: String(margins.footer),
});

/** The sketch's height in pixels. */
const sketchHeight = 190;

/** Sets the top, bottom, header and footer margins, showing how many lines then fit a page. */
export function MarginsDialog(props: MarginsDialogProps) {
  const ids = useId();
  const [texts, setTexts] = useState(() => textsOf(props.margins));
  const margins = readMargins(texts);
  const status = marginsStatus(margins, props.pageSize);
  const problem = status.problem;
  const shown = problem || !margins ? defaultMargins : margins;
  const standard =
    margins !== null &&
    (Object.keys(defaultMargins) as (keyof PageMargins)[]).every(
      (key) => margins[key] === defaultMargins[key],
    );
  const scale = sketchHeight / pageHeightInches(props.pageSize);
  const width = pageWidthInches(props.pageSize) * scale;
  const { left, right } = props.sideMargins;

  return (
    <Dialog title="Margins" className="page-setup-dialog margins-dialog" onClose={props.onClose}>
      <form
        className="page-setup__form"
        onSubmit={(event) => {
          event.preventDefault();
          if (margins && !problem) props.onApply(margins);
        }}
      >
        <p className="page-setup__lead">
          Inches from the page&apos;s edges. Changing them changes how many lines fit on a page, so
          page breaks move.
        </p>
        <div className="page-setup__columns">
          <div className="page-setup__fields">
            {marginFields.map(({ key, label, hint, min, max }, index) => (
              <div key={key} className="page-setup__margin">
                <label htmlFor={`${ids}-${key}`}>{label}</label>
                <input
                  id={`${ids}-${key}`}
                  type="number"
                  inputMode="decimal"
                  step={0.05}
                  min={min}
                  max={max}
                  autoFocus={index === 0}
                  aria-describedby={`${ids}-${key}-hint`}
                  value={texts[key]}
                  onChange={(event) => setTexts({ ...texts, [key]: event.target.value })}
                />
                <span className="page-setup__unit">in</span>
                <small id={`${ids}-${key}-hint`} className="page-setup__hint">
                  {hint}
                </small>
              </div>
            ))}
            <p className={problem ? "page-setup__problem" : "page-setup__status"} role="status">
              {problem ?? status.lines}
            </p>
            <p className="page-setup__hint">
              {`Left ${left.toFixed(2)} in, right ${right.toFixed(2)} in: set by the element indents.`}{" "}
              <button type="button" className="page-setup__link" onClick={props.onElementSettings}>
                Elements Settings…
              </button>
            </p>
          </div>
          <div
            className="page-sketch page-sketch--margins"
            style={{ width, height: sketchHeight }}
            aria-hidden="true"
          >
            <div
              className="page-sketch__body"
              style={{
                top: shown.top * scale,
                bottom: shown.bottom * scale,
                left: left * scale,
                right: right * scale,
              }}
            />
            <div className="page-sketch__rule" style={{ top: shown.header * scale }} />
            <div className="page-sketch__rule" style={{ bottom: shown.footer * scale }} />
          </div>
        </div>
        <DialogActions
          leading={
            <DialogButton
              className="page-setup__left"
              disabled={standard}
              onClick={() => setTexts(textsOf(defaultMargins))}
            >
              Standard
            </DialogButton>
          }
          cancel={{ onClick: props.onClose }}
          primary={{ label: "OK", submit: true, disabled: problem !== null }}
        />
      </form>
    </Dialog>
  );
}
