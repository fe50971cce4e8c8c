// The Scene Numbers dialog: numbering the scenes (start number, from which scene, keeping numbers
// already set, the scheme) or removing the numbers, as a result the frame carries out.

import { useState } from "react";
import { Dialog } from "../../kit/Dialog";
import { DialogActions } from "../../kit/DialogActions";
import type { SceneNumberDisplay } from "../../model/settings";
import "./sceneNumbers.css";

/** How the scenes are numbered when the dialog numbers them. */
interface SceneNumberingOptions {
  start: number;
  fromIndex: number;
  keepExisting: boolean;
  scheme: "1A" | "A2";
}

/** What the dialog asks the frame to do. */
export type SceneNumbersResult =
  | { action: "remove"; display: SceneNumberDisplay }
  | {
      action: "number";
      automatic: boolean;
      display: SceneNumberDisplay;
      options: SceneNumberingOptions;
    };

/** Props of `SceneNumbersDialog`. */
interface SceneNumbersDialogProps {
  display: SceneNumberDisplay;
  automatic: boolean;
  /** The position of the scene at the caret, −1 when none. */
  currentScene: number;
  onApply: (result: SceneNumbersResult) => void;
  onClose: () => void;
}

const maxPosition = 8.5;

/** A typed start number: a whole number of at least 0, or null. */
function parseStartNumber(text: string): number | null {
  const trimmed = text.trim();
  return /^[0-9]+$/.test(trimmed) ? Number(trimmed) : null;
}

/** A typed position in inches limited to 0 … 8.5, or null when it is not a number. */
function parsePosition(text: string): number | null {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return null;
  return Math.min(maxPosition, Math.max(0, value));
}

/** The Scene Numbers dialog: number, renumber or remove all numbers, and where they print. */
export function SceneNumbersDialog(props: SceneNumbersDialogProps) {
  const [tab, setTab] = useState<"numbers" | "options">("numbers");
  const [action, setAction] = useState<"number" | "remove">("number");
  const [automatic, setAutomatic] = useState(props.automatic);
  const [startText, setStartText] = useState("1");
  const [fromCurrent, setFromCurrent] = useState(false);
  const [keepExisting, setKeepExisting] = useState(true);
  const [scheme, setScheme] = useState<"1A" | "A2">("1A");
  const [display, setDisplay] = useState<SceneNumberDisplay>(props.display);
  const start = parseStartNumber(startText);
  const valid = action === "remove" || start !== null;

  const apply = () => {
    if (action === "remove") return props.onApply({ action: "remove", display });
    if (start === null) return;
    props.onApply({
      action: "number",
      automatic,
      display,
      options: {
        start,
        fromIndex: fromCurrent && !automatic && props.currentScene >= 0 ? props.currentScene : 0,
        keepExisting,
        scheme,
      },
    });
  };

  const side = (which: "left" | "right", name: string) => {
    const key = `${which}_position` as const;
    return (
      <fieldset className="scene-numbers-dialog__side" key={which}>
        <label>
          <input
            type="checkbox"
            checked={display[which]}
            onChange={(event) => setDisplay({ ...display, [which]: event.target.checked })}
          />
          Show numbers on {name}
        </label>
        <label>
          Location (inches from the left page edge)
          <input
            type="number"
            min={0}
            max={maxPosition}
            step={0.125}
            disabled={!display[which]}
            value={display[key].toFixed(3)}
            onChange={(event) => {
              const value = parsePosition(event.target.value);
              if (value !== null) setDisplay({ ...display, [key]: value });
            }}
          />
        </label>
      </fieldset>
    );
  };

  const tabButton = (id: "numbers" | "options", label: string) => (
    <button
      type="button"
      role="tab"
      className="scene-numbers-dialog__tab"
      aria-selected={tab === id}
      onClick={() => setTab(id)}
    >
      {label}
    </button>
  );

  return (
    <Dialog title="Scene Numbers" className="scene-numbers-dialog" onClose={props.onClose}>
      <form
        onSubmit={(event) => {
          event.preventDefault();
          apply();
        }}
      >
        <div className="scene-numbers-dialog__tabs" role="tablist" aria-label="Scene Numbers">
          {tabButton("numbers", "Numbers")}
          {tabButton("options", "Options")}
        </div>
        {tab === "numbers" ? (
          <div role="tabpanel" className="scene-numbers-dialog__panel">
            <label className="scene-numbers-dialog__row">
              Element
              <select disabled title="Numbering other elements (such as shots) is planned">
                <option>Scene Heading</option>
              </select>
            </label>
            <div className="scene-numbers-dialog__choices" role="radiogroup" aria-label="Action">
              <label>
                <input
                  type="radio"
                  checked={action === "number"}
                  onChange={() => setAction("number")}
                />
                Number/Renumber
              </label>
              <label>
                <input
                  type="radio"
                  checked={action === "remove"}
                  onChange={() => setAction("remove")}
                />
                Remove Numbers
              </label>
            </div>
            {action === "number" && (
              <>
                <div
                  className="scene-numbers-dialog__choices"
                  role="radiogroup"
                  aria-label="Numbering"
                >
                  <label>
                    <input type="radio" checked={!automatic} onChange={() => setAutomatic(false)} />
                    Locked
                    <span className="scene-numbers-dialog__note">
                      Numbers only change when you renumber.
                    </span>
                  </label>
                  <label>
                    <input type="radio" checked={automatic} onChange={() => setAutomatic(true)} />
                    Automatic
                    <span className="scene-numbers-dialog__note">
                      New scenes are numbered as you write. Numbers you type, like 2A or 2B, are
                      kept, and the next scene continues with 3.
                    </span>
                  </label>
                </div>
                <label className="scene-numbers-dialog__row">
                  Starting number
                  <input
                    type="text"
                    inputMode="numeric"
                    maxLength={16}
                    value={startText}
                    aria-invalid={start === null}
                    onChange={(event) => setStartText(event.target.value)}
                  />
                </label>
                <label className="scene-numbers-dialog__check">
                  <input
                    type="checkbox"
                    checked={fromCurrent}
                    disabled={props.currentScene < 0 || automatic}
                    onChange={(event) => setFromCurrent(event.target.checked)}
                  />
                  Number from current scene
                </label>
                <label className="scene-numbers-dialog__check">
                  <input
                    type="checkbox"
                    checked={keepExisting}
                    disabled={automatic}
                    onChange={(event) => setKeepExisting(event.target.checked)}
                  />
                  Keep existing numbers
                </label>
                <label
                  className="scene-numbers-dialog__check"
                  title="Planned: restart numbering at each act or page"
                >
                  <input type="checkbox" checked={false} disabled readOnly />
                  Restart numbering every…
                </label>
                <label className="scene-numbers-dialog__row">
                  Numbering scheme
                  <select
                    value={scheme}
                    disabled={automatic}
                    onChange={(event) => setScheme(event.target.value as "1A" | "A2")}
                  >
                    <option value="1A">1A: 1, 1A, 2, 3</option>
                    <option value="A2">A2: 1, A2, 2, 3</option>
                  </select>
                </label>
              </>
            )}
            <p className="scene-numbers-dialog__hint">
              Tip: double-click a scene&apos;s number in the Scenes list (or press F2) to type your
              own, such as 12A.
            </p>
          </div>
        ) : (
          <div role="tabpanel" className="scene-numbers-dialog__panel">
            {side("left", "left")}
            {side("right", "right")}
            <p className="scene-numbers-dialog__hint">
              <strong>Font</strong>: Scene numbers use the screenplay font (Courier 12). Choosing
              another font is planned.
            </p>
          </div>
        )}
        <DialogActions
          cancel={{ onClick: props.onClose }}
          primary={{ label: "OK", submit: true, disabled: !valid }}
        />
      </form>
    </Dialog>
  );
}
