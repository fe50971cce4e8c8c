/**
 * Colours a document stores: "#rrggbb" or one of the nine palette names. The native renderers and
 * validation apply the same rules.
 */

/** The palette names, in their fixed order. */
export type PaletteColorName =
  "red" | "orange" | "yellow" | "green" | "teal" | "blue" | "purple" | "pink" | "gray";

/** The palette: each name and the colour it stands for. */
export const paletteColors: readonly { name: PaletteColorName; hex: string }[] = [
  { name: "red", hex: "#d9534f" },
  { name: "orange", hex: "#e8833a" },
  { name: "yellow", hex: "#d9b02c" },
  { name: "green", hex: "#4f9d5d" },
  { name: "teal", hex: "#2f9c9a" },
  { name: "blue", hex: "#3f7fd0" },
  { name: "purple", hex: "#8a63c9" },
  { name: "pink", hex: "#d2639b" },
  { name: "gray", hex: "#87909a" },
];

/** True when the text is exactly "#" and six hex digits of either case. */
export function isHexColor(text: string): boolean {
  return /^#[0-9a-fA-F]{6}$/.test(text);
}

/** True when the text is a palette name (exactly, lower case) or a hex colour. */
export function isValidColor(text: string): boolean {
  return paletteColors.some((color) => color.name === text) || isHexColor(text);
}

/**
 * The "#rrggbb" colour of a stored value: a palette name gives its colour, a hex colour comes back
 * unchanged (letter case kept), anything else gives null.
 */
export function namedColorHex(value: string): string | null {
  const named = paletteColors.find((color) => color.name === value);
  if (named) return named.hex;
  return isHexColor(value) ? value : null;
}
