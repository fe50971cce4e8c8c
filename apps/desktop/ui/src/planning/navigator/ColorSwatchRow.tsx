// A row of colour swatches: a "⌀" button for no colour and the nine board colours.

import { beatColorCss, beatColorLabels, beatColors, type BeatColor } from "../../kit/beatColors";

/** Props of `ColorSwatchRow`. */
interface ColorSwatchRowProps {
  /** The chosen colour, or null for none. */
  value: string | null | undefined;
  /** Title of the "⌀" button that chooses no colour. */
  defaultLabel: string;
  onPick: (color: BeatColor | null) => void;
}

/** A "⌀" button and the nine board colours. */
export function ColorSwatchRow({ value, defaultLabel, onPick }: ColorSwatchRowProps) {
  return (
    <div className="color-swatch-row" role="group" aria-label="Colour">
      <button
        type="button"
        className="color-swatch-row__none"
        title={defaultLabel}
        aria-label={defaultLabel}
        aria-pressed={!value}
        onClick={() => onPick(null)}
      >
        ⌀
      </button>
      {beatColors.map((color) => (
        <button
          key={color}
          type="button"
          className="color-swatch-row__swatch"
          title={beatColorLabels[color]}
          aria-label={beatColorLabels[color]}
          aria-pressed={value === color}
          style={{ background: beatColorCss(color) }}
          onClick={() => onPick(color)}
        />
      ))}
    </div>
  );
}
