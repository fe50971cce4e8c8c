import { useRef, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { bandFields, bandSlots, pageBandTexts, type BandSlot } from "../../model/pageBands";
import type { DocumentSettings, PageBand } from "../../model/settings";

/** The most characters a header or footer slot holds. */
const maxSlotLength = 100;

type BandKey = "header" | "footer";

const slotLabels: Record<BandSlot, string> = { left: "Left", center: "Centre", right: "Right" };

interface HeaderFooterDialogProps {
  settings: DocumentSettings;
  /** The document's placeholder values and its page count. */
  fields: { title: string; author: string; draft: string; pages: number };
  onApply: (header: PageBand, footer: PageBand) => void;
  onPageNumbers: () => void;
  onClose: () => void;
}

/** Runs of line breaks become one space, so a slot stays one line. */
const oneLine = (text: string) => text.replace(/[\r\n]+/g, " ");

/** Edits the lines printed above and below the script, with fields such as the page number. */
export function HeaderFooterDialog(props: HeaderFooterDialogProps) {
  const [bands, setBands] = useState<Record<BandKey, PageBand>>({
    header: { ...props.settings.header },
    footer: { ...props.settings.footer },
  });
  const boxes = useRef(new Map<string, HTMLInputElement>());
  const focused = useRef<{ band: BandKey; slot: BandSlot }>({ band: "header", slot: "left" });

  const setSlot = (band: BandKey, slot: BandSlot, text: string) =>
    setBands((current) => ({ ...current, [band]: { ...current[band], [slot]: text } }));

  /** Puts text in place of the box's selection, cut to the slot's length, caret after it. */
  const insertText = (band: BandKey, slot: BandSlot, text: string) => {
    const box = boxes.current.get(`${band}-${slot}`);
    const current = bands[band][slot] ?? "";
    const start = box?.selectionStart ?? current.length;
    const end = box?.selectionEnd ?? current.length;
    const next = (current.slice(0, start) + text + current.slice(end)).slice(0, maxSlotLength);
    setSlot(band, slot, next);
    const caret = Math.min(start + text.length, next.length);
    requestAnimationFrame(() => {
      box?.focus();
      box?.setSelectionRange(caret, caret);
    });
  };

  const preview = pageBandTexts(
    { ...props.settings, header: bands.header, footer: bands.footer },
    2,
    { ...props.fields, page: "2", revision: "" },
    null,
  );

  return (
    <Dialog
      title="Header & Footer"
      className="page-setup-dialog header-footer-dialog"
      onClose={props.onClose}
    >
      <form
        className="page-setup__form"
        onSubmit={(event) => {
          event.preventDefault();
          props.onApply(bands.header, bands.footer);
        }}
      >
        <p className="page-setup__lead">
          A line printed above and below the script on every page. Page numbers are set in Page
          Numbers and print beside this text.
        </p>
        <div className="page-setup__columns">
          <div className="page-setup__fields">
            {(["header", "footer"] as const).map((band) => (
              <fieldset key={band} className="page-setup__group">
                <legend>{band === "header" ? "Header" : "Footer"}</legend>
                <div className="page-setup__slots">
                  {bandSlots.map((slot) => (
                    <label key={slot} className="page-setup__field">
                      <span>{slotLabels[slot]}</span>
                      <input
                        ref={(box) => {
                          if (box) boxes.current.set(`${band}-${slot}`, box);
                        }}
                        type="text"
                        className="page-setup__script-text"
                        autoFocus={band === "header" && slot === "left"}
                        autoComplete="off"
                        spellCheck={false}
                        maxLength={maxSlotLength}
                        value={bands[band][slot] ?? ""}
                        onFocus={() => (focused.current = { band, slot })}
                        onPaste={(event) => {
                          event.preventDefault();
                          insertText(
                            band,
                            slot,
                            oneLine(event.clipboardData.getData("text/plain")),
                          );
                        }}
                        onChange={(event) => setSlot(band, slot, oneLine(event.target.value))}
                      />
                    </label>
                  ))}
                </div>
                <label className="page-setup__switch">
                  <input
                    type="checkbox"
                    checked={bands[band].first_page === true}
                    onChange={(event) =>
                      setBands((current) => ({
                        ...current,
                        [band]: { ...current[band], first_page: event.target.checked },
                      }))
                    }
                  />
                  Show on page 1
                  <small className="page-setup__hint">
                    Off by default: the first page of a screenplay is usually left clean.
                  </small>
                </label>
              </fieldset>
            ))}
            <div className="page-setup__insert" role="group" aria-label="Insert a field">
              <span>Insert</span>
              {bandFields.map(({ key, label, description }) => (
                <button
                  key={key}
                  type="button"
                  className="page-setup__chip"
                  title={`${description}: {${key}}`}
                  onMouseDown={(event) => event.preventDefault()}
                  onClick={() => insertText(focused.current.band, focused.current.slot, `{${key}}`)}
                >
                  {label}
                </button>
              ))}
            </div>
          </div>
          <figure className="page-setup__figure">
            <div
              className="page-sketch page-sketch--bands"
              role="img"
              aria-label="Preview of page 2"
            >
              {(["header", "footer"] as const).map((band) => (
                <div key={band} className="page-sketch__band" data-band={band}>
                  {bandSlots.map((slot) => (
                    <span key={slot} className="page-sketch__slot">
                      {preview[band][slot]}
                    </span>
                  ))}
                </div>
              ))}
            </div>
            <figcaption>Page 2</figcaption>
          </figure>
        </div>
        <DialogActions
          leading={
            <DialogButton className="page-setup__left" onClick={props.onPageNumbers}>
              Page Numbers…
            </DialogButton>
          }
          cancel={{ onClick: props.onClose }}
          primary={{ label: "OK", submit: true }}
        />
      </form>
    </Dialog>
  );
}
