import { paletteColors, type PaletteColorName } from "../model/colors";

// The nine named colours of beats, groups, notes, outline items and cards. Documents store the
// name; the style sheet draws each name with its theme-dependent token --beat-<name>.

/** A named board colour. */
export type BeatColor = PaletteColorName;

/** The board colours in palette order. */
export const beatColors: readonly BeatColor[] = paletteColors.map((color) => color.name);

/** The label shown for each board colour. */
export const beatColorLabels: Readonly<Record<BeatColor, string>> = {
  red: "Red",
  orange: "Orange",
  yellow: "Yellow",
  green: "Green",
  teal: "Teal",
  blue: "Blue",
  purple: "Purple",
  pink: "Pink",
  gray: "Grey",
};

/** True when `value` is exactly one of the nine board colour names. */
export function isBeatColor(value: unknown): value is BeatColor {
  return typeof value === "string" && (beatColors as readonly string[]).includes(value);
}

/**
 * The CSS colour for a stored colour: undefined for an absent or empty value, "var(--beat-<name>)"
 * for a board colour name (so it follows the theme), and any other value unchanged.
 */
export function beatColorCss(color: string | null | undefined): string | undefined {
  if (!color) return undefined;
  return isBeatColor(color) ? `var(--beat-${color})` : color;
}
