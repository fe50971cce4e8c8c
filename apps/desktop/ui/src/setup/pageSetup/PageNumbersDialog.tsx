import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { formatPageNumber, pageNumberPositions, pageNumberStyles } from "../../model/pageBands";
import type { PageNumberFormat } from "../../model/settings";
import { PageSketch } from "./PageSketch";

/** What the page-number dialog gives back. */
export interface PageNumbering {
  numbers: boolean;
  firstPage: boolean;
  format: PageNumberFormat;
}

interface PageNumbersDialogProps extends Partial<Pick<PageNumbering, "format">> {
  /** Pages are numbered. */
  numbers: boolean;
  /** Page 1 carries its number too. */
  firstPage: boolean;
  onApply: (numbering: PageNumbering) => void;
  onHeaderFooter: () => void;
  onClose: () => void;
}

/** Turns page numbers on or off and sets where and how they print. */
export function PageNumbersDialog(props: PageNumbersDialogProps) {
  const [on, setOn] = useState(props.numbers);
  const [first, setFirst] = useState(props.numbers && props.firstPage);
  const [position, setPosition] = useState(props.format?.position ?? "top_right");
  const [style, setStyle] = useState(props.format?.style ?? "period");
  return (
    <Dialog
      title="Page Numbers"
      className="page-setup-dialog page-numbers-dialog"
      onClose={props.onClose}
    >
      <form
        className="page-setup__form"
        onSubmit={(event) => {
          event.preventDefault();
          props.onApply({
            numbers: on,
            firstPage: first,
            format: { ...props.format, position, style },
          });
        }}
      >
        <label className="page-setup__switch">
          <input
            type="checkbox"
            autoFocus
            checked={on}
            onChange={(event) => setOn(event.target.checked)}
          />
          Number pages
          <small className="page-setup__hint">
            Every script page carries its number. Locked pages keep their own (12A, 12B).
          </small>
        </label>
        <fieldset className="page-setup__group" disabled={!on}>
          <legend>Position</legend>
          <div className="page-setup__tiles">
            {pageNumberPositions.map(({ value, label }) => (
              <button
                key={value}
                type="button"
                className="page-setup__tile"
                aria-pressed={position === value}
                onClick={() => setPosition(value)}
              >
                <span aria-hidden="true">
                  <PageSketch
                    width={62}
                    height={80}
                    number={formatPageNumber(style, "2")}
                    position={value}
                  />
                </span>
                {label}
              </button>
            ))}
          </div>
        </fieldset>
        <fieldset className="page-setup__group" disabled={!on}>
          <legend>Style</legend>
          <div className="page-setup__segments">
            {pageNumberStyles.map(({ value, label }) => (
              <button
                key={value}
                type="button"
                className="page-setup__segment"
                aria-pressed={style === value}
                onClick={() => setStyle(value)}
              >
                {label}
              </button>
            ))}
          </div>
        </fieldset>
        <label className="page-setup__switch">
          <input
            type="checkbox"
            checked={on && first}
            disabled={!on}
            onChange={(event) => setFirst(event.target.checked)}
          />
          Number page 1
          <small className="page-setup__hint">
            Off by industry standard: the first page of a screenplay has no number. The title page
            is never numbered.
          </small>
        </label>
        <div className="page-setup__previews" aria-label="Preview">
          <PageSketch
            width={62}
            height={80}
            caption="Page 1"
            number={on && first ? formatPageNumber(style, "1") : null}
            position={position}
          />
          <PageSketch
            width={62}
            height={80}
            caption="Page 2"
            number={on ? formatPageNumber(style, "2") : null}
            position={position}
          />
        </div>
        <DialogActions
          leading={
            <DialogButton className="page-setup__left" onClick={props.onHeaderFooter}>
              Header &amp; Footer…
            </DialogButton>
          }
          cancel={{ onClick: props.onClose }}
          primary={{ label: "OK", submit: true }}
        />
      </form>
    </Dialog>
  );
}
