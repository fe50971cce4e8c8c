import { useId, useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions, DialogButton } from "../../kit/DialogActions";
import { cleanWatermarkText } from "../export/watermarkText";

/** The most characters the box takes. */
const maxWatermarkLength = 80;

/** The preview's font size in pixels: smaller for longer texts, from 16 down to 6. */
function watermarkPreviewSize(text: string): number {
  return Math.min(16, Math.max(6, 160 / ([...text].length * 0.6)));
}

interface WatermarkDialogProps {
  /** The document's watermark, empty when it has none. */
  initial: string;
  /** The cleaned text, or the empty text to remove the watermark. */
  onApply: (text: string) => void;
  onClose: () => void;
}

/** Sets the text printed faintly across every page of an export that asks for it. */
export function WatermarkDialog({ initial, onApply, onClose }: WatermarkDialogProps) {
  const ids = useId();
  const [text, setText] = useState(initial);
  const clean = cleanWatermarkText(text);
  const save = () => {
    if (clean === "" && initial === "") return;
    if (clean === initial) onClose();
    else onApply(clean);
  };
  return (
    <Dialog title="Watermark" className="page-setup-dialog watermark-dialog" onClose={onClose}>
      <form
        className="page-setup__form"
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <p className="page-setup__lead">
          A watermark is printed faintly across every page of a PDF export. It never shows while you
          write, and you choose each time you export whether to include it.
        </p>
        <div className="page-setup__columns">
          <div className="page-setup__field">
            <label htmlFor={`${ids}-text`}>Watermark text</label>
            <input
              id={`${ids}-text`}
              type="text"
              autoFocus
              autoComplete="off"
              spellCheck={false}
              maxLength={maxWatermarkLength}
              placeholder="Your full legal name"
              aria-describedby={`${ids}-hint`}
              value={text}
              onChange={(event) => setText(event.target.value)}
            />
            <small id={`${ids}-hint`} className="page-setup__hint">
              We suggest your <strong>full legal name</strong>, as it appears on your ID. It marks
              every copy you send out as yours and makes a leaked copy easy to trace back.
            </small>
          </div>
          <figure className="page-setup__figure">
            <div className="page-sketch page-sketch--watermark">
              {clean !== "" && (
                <span
                  className="page-sketch__watermark"
                  style={{ fontSize: `${watermarkPreviewSize(clean)}px` }}
                >
                  {clean}
                </span>
              )}
            </div>
            <figcaption>{clean === "" ? "No watermark" : "How it prints"}</figcaption>
          </figure>
        </div>
        <DialogActions
          leading={
            initial !== "" && (
              <DialogButton className="page-setup__left" onClick={() => onApply("")}>
                Remove Watermark
              </DialogButton>
            )
          }
          cancel={{ onClick: onClose }}
          primary={{ label: "Save", submit: true, disabled: clean === "" && initial === "" }}
        />
      </form>
    </Dialog>
  );
}
