import { isHexColor } from "../model/colors";
import { beatColorCss, beatColorLabels, beatColors, isBeatColor } from "./beatColors";

/** The colour chooser's value while no custom colour is set. */
const defaultCustomColor = "#888888";

/** Props of `ColorSwatchPicker`. */
interface ColorSwatchPickerProps {
  /** A board colour name, a custom "#rrggbb" colour, or empty for none. */
  value: string | null | undefined;
  /** Accessible name of the group. */
  label: string;
  /** A board colour name, a lower-case "#rrggbb" colour, or undefined for "No colour". */
  onChange: (color: string | undefined) => void;
}

/** A radio group of "No colour", the nine board colours and a custom colour. */
export function ColorSwatchPicker({ value, label, onChange }: ColorSwatchPickerProps) {
  const custom = value && !isBeatColor(value) ? value : null;
  return (
    <div className="board-colors" role="radiogroup" aria-label={label}>
      <button
        type="button"
        role="radio"
        className="board-swatch board-swatch--none"
        title="No colour"
        aria-label="No colour"
        aria-checked={!value}
        onClick={() => onChange(undefined)}
      />
      {beatColors.map((color) => (
        <button
          key={color}
          type="button"
          role="radio"
          className="board-swatch"
          title={beatColorLabels[color]}
          aria-label={beatColorLabels[color]}
          aria-checked={value === color}
          style={{ background: beatColorCss(color) }}
          onClick={() => onChange(color)}
        />
      ))}
      <label
        className={
          custom
            ? "board-swatch board-swatch--custom is-checked"
            : "board-swatch board-swatch--custom"
        }
        title="Custom colour"
        style={custom ? { background: custom } : undefined}
      >
        <input
          type="color"
          aria-label="Custom colour"
          value={custom && isHexColor(custom) ? custom.toLowerCase() : defaultCustomColor}
          onChange={(event) => onChange(event.target.value.toLowerCase())}
        />
      </label>
    </div>
  );
}
