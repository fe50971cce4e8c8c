/**
 * The Elements Settings dialog: the layout of each of the fourteen element types for the current
 * script, with a live preview. Only what differs from the standard layout is stored, and format
 * keys this version does not know are kept.
 */

import { useMemo, useState, type CSSProperties } from "react";
import { RibbonIcon } from "../../icons/icons";
import { Dialog } from "../../kit/Dialog";
import { sameJson } from "../../editor/convert/mergeElements";
import {
  cssTypeName,
  defaultElementFormat,
  elementFormatCssVars,
  formatColumns,
  formatDiffersFromDefault,
  pageWidthInches,
  type Alignment,
  type ElementFormats,
  type ResolvedElementFormat,
} from "../../model/elementFormats";
import { elementTypeLabels, elementTypes, type ElementType } from "../../model/elementTypes";
import {
  editedFormats,
  formatProblem,
  firstProblemType,
  overridesToStore,
  previewLines,
} from "./elementFormatChecks";

/** Props of `ElementsSettingsDialog`. */
interface ElementsSettingsDialogProps {
  pageSize: string;
  formats?: ElementFormats;
  initialType?: ElementType;
  onApply: (formats: ElementFormats) => void;
  onClose: () => void;
}

const toggles = [
  {
    key: "uppercase",
    label: "ALL CAPS",
    title:
      "Type, show and print in capitals: the text is stored in capitals (Undo brings back the old text)",
  },
  { key: "bold", label: "Bold" },
  { key: "italic", label: "Italic" },
  { key: "underline", label: "Underline" },
] as const;

const alignments: { value: Alignment; label: string }[] = [
  { value: "left", label: "Left" },
  { value: "center", label: "Centre" },
  { value: "right", label: "Right" },
];

const speechTypes: ReadonlySet<ElementType> = new Set([
  "character",
  "dialogue",
  "parenthetical",
  "lyrics",
]);

const typeIcons: Partial<Record<ElementType, string>> = {
  scene_heading: "scene",
  general_text: "general",
};

const spaceChoices = Array.from({ length: 10 }, (_, n) => ({
  value: n,
  label: `${n} ${n === 1 ? "line" : "lines"}`,
}));
const spacingChoices = [
  { value: 1, label: "Single" },
  { value: 2, label: "Double" },
  { value: 3, label: "Triple" },
];

/** A labelled choice among numbered entries. */
function ChoiceField(props: {
  label: string;
  value: number;
  choices: readonly { value: number; label: string }[];
  onChange: (value: number) => void;
}) {
  return (
    <label>
      {props.label}
      <select value={props.value} onChange={(e) => props.onChange(Number(e.target.value))}>
        {props.choices.map((c) => (
          <option key={c.value} value={c.value}>
            {c.label}
          </option>
        ))}
      </select>
    </label>
  );
}

/** A number field that keeps the typed text and reports every finite value at once. */
function InchField(props: {
  label: string;
  value: number;
  min: number;
  max: number;
  invalid: boolean;
  onChange: (value: number) => void;
}) {
  const [text, setText] = useState<string | null>(null);
  return (
    <label className="element-settings__field">
      <span>{props.label}</span>
      <input
        type="number"
        step={0.1}
        min={props.min}
        max={props.max}
        aria-invalid={props.invalid}
        value={text ?? String(Math.round(props.value * 100) / 100)}
        onChange={(event) => {
          setText(event.target.value);
          const value = Number.parseFloat(event.target.value);
          if (Number.isFinite(value)) props.onChange(value);
        }}
        onBlur={() => setText(null)}
      />
    </label>
  );
}

/** The Elements Settings dialog. */
export function ElementsSettingsDialog(props: ElementsSettingsDialogProps) {
  const { pageSize, formats: stored, onApply, onClose } = props;
  const width = pageWidthInches(pageSize);
  const [formats, setFormats] = useState(() => editedFormats(pageSize, stored));
  const [selected, setSelected] = useState<ElementType>(props.initialType ?? "scene_heading");
  const format = formats[selected];
  const problem = formatProblem(format, width);
  const differs = (type: ElementType) => formatDiffersFromDefault(formats[type], type, pageSize);
  const update = (changes: Partial<ResolvedElementFormat>) =>
    setFormats((old) => ({ ...old, [selected]: { ...old[selected], ...changes } }));

  const previewStyle = useMemo(() => {
    const overrides = overridesToStore(formats, pageSize, undefined);
    const vars = elementFormatCssVars({ page_size: pageSize, element_formats: overrides });
    return { ...vars, width: `${width}in` } as CSSProperties;
  }, [formats, pageSize, width]);

  const save = () => {
    const failing = firstProblemType(formats, pageSize);
    if (failing) {
      setSelected(failing);
      return;
    }
    const next = overridesToStore(formats, pageSize, stored);
    if (sameJson(next, stored ?? {})) onClose();
    else onApply(next);
  };

  const percent = (inches: number) => `${(inches / width) * 100}%`;
  return (
    <Dialog title="Elements Settings" onClose={onClose} className="element-settings" wide>
      <form
        className="element-settings__form"
        onSubmit={(event) => {
          event.preventDefault();
          save();
        }}
      >
        <ul className="element-settings__types" aria-label="Elements">
          {elementTypes.map((type) => {
            const failing = formatProblem(formats[type], width) !== null;
            return (
              <li key={type}>
                <button
                  type="button"
                  className={
                    type === selected
                      ? "element-settings__type is-active"
                      : "element-settings__type"
                  }
                  aria-current={type === selected ? "true" : undefined}
                  onClick={() => setSelected(type)}
                >
                  <RibbonIcon name={typeIcons[type] ?? type} size={16} />
                  <span>{elementTypeLabels[type]}</span>
                  {failing ? (
                    <span
                      className="element-settings__badge element-settings__badge--problem"
                      title="Check the indents"
                    >
                      !
                    </span>
                  ) : differs(type) ? (
                    <span
                      className="element-settings__badge"
                      title="Changed from the standard layout"
                    />
                  ) : null}
                </button>
              </li>
            );
          })}
        </ul>
        <section className="element-settings__panel">
          <header className="element-settings__panel-header">
            <h3>{elementTypeLabels[selected]}</h3>
            <button
              type="button"
              disabled={!differs(selected)}
              onClick={() => update(defaultElementFormat(selected, pageSize))}
            >
              Reset to standard
            </button>
          </header>
          <fieldset>
            <legend>Text</legend>
            {toggles.map((toggle) => (
              <button
                key={toggle.key}
                type="button"
                aria-pressed={format[toggle.key]}
                title={"title" in toggle ? toggle.title : undefined}
                onClick={() => update({ [toggle.key]: !format[toggle.key] })}
              >
                {toggle.label}
              </button>
            ))}
          </fieldset>
          <fieldset>
            <legend>Paragraph</legend>
            <div role="radiogroup" aria-label="Alignment">
              {alignments.map((choice) => (
                <label key={choice.value}>
                  <input
                    type="radio"
                    name="alignment"
                    checked={format.alignment === choice.value}
                    onChange={() => update({ alignment: choice.value })}
                  />
                  {choice.label}
                </label>
              ))}
            </div>
            <div className="element-settings__ruler" aria-hidden="true">
              <span className="element-settings__margin" style={{ left: 0, width: percent(1.5) }} />
              <span className="element-settings__margin" style={{ right: 0, width: percent(1) }} />
              <span
                className="element-settings__span"
                style={{
                  left: percent(format.left_indent),
                  width: percent(Math.min(format.right_indent, width) - format.left_indent),
                }}
              />
            </div>
            <InchField
              key={`${selected}-left`}
              label="Left indent"
              value={format.left_indent}
              min={0}
              max={width - 1}
              invalid={problem !== null}
              onChange={(value) => update({ left_indent: value })}
            />
            <InchField
              key={`${selected}-right`}
              label="Right indent"
              value={format.right_indent}
              min={1}
              max={width}
              invalid={problem !== null}
              onChange={(value) => update({ right_indent: value })}
            />
            {problem ? (
              <p role="alert" className="element-settings__problem">
                {problem}
              </p>
            ) : (
              <p className="element-settings__help">
                Measured from the left edge of the page: {formatColumns(format) + 1} characters per
                line. The page has 1.5 inch left and 1 inch right margins.
              </p>
            )}
            <ChoiceField
              label="Space before"
              value={format.space_before}
              choices={spaceChoices}
              onChange={(value) => update({ space_before: value })}
            />
            <ChoiceField
              label="Space after"
              value={format.space_after}
              choices={spaceChoices}
              onChange={(value) => update({ space_after: value })}
            />
            <ChoiceField
              label="Line spacing"
              value={format.line_spacing}
              choices={spacingChoices}
              onChange={(value) => update({ line_spacing: value })}
            />
            <p className="element-settings__help">
              Between two elements, the larger of the first one&apos;s space after and the next
              one&apos;s space before is used. A parenthetical after dialogue, and lines of lyrics,
              always follow on the next line. Double spacing leaves a blank line after every line,
              as in multi-camera dialogue.
            </p>
          </fieldset>
          <fieldset>
            <legend>Behaviour</legend>
            <label>
              After Enter
              <select
                value={format.next_element}
                onChange={(e) => update({ next_element: e.target.value as ElementType })}
              >
                {elementTypes.map((type) => (
                  <option key={type} value={type}>
                    {elementTypeLabels[type]}
                    {defaultElementFormat(selected, pageSize).next_element === type
                      ? " (standard)"
                      : ""}
                  </option>
                ))}
              </select>
            </label>
            {speechTypes.has(selected) ? null : (
              <label>
                <input
                  type="checkbox"
                  checked={format.starts_new_page}
                  onChange={(e) => update({ starts_new_page: e.target.checked })}
                />
                Start each {elementTypeLabels[selected]} on a new page
              </label>
            )}
          </fieldset>
        </section>
        <figure className="element-settings__preview" aria-label="Preview">
          <div className="element-settings__sheet" style={previewStyle}>
            {previewLines(selected).map(([type, text], index) => (
              <p
                key={index}
                className={`screenplay-element screenplay-element--${cssTypeName(type)}${type === selected ? " is-selected" : ""}`}
              >
                {text}
              </p>
            ))}
          </div>
          <figcaption>Preview: {elementTypeLabels[selected]} is highlighted</figcaption>
        </figure>
        <footer className="element-settings__buttons">
          <button
            type="button"
            disabled={!elementTypes.some(differs)}
            onClick={() => setFormats(editedFormats(pageSize, undefined))}
          >
            Reset All
          </button>
          <button type="button" onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="is-primary">
            Save
          </button>
        </footer>
      </form>
    </Dialog>
  );
}
