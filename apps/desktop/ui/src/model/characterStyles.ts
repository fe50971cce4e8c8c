/**
 * Styled runs in the user interface: the style kinds, the colour palettes the ribbon offers, the
 * normalised form of a list of runs the editor stores, and the mapping of offsets between a cue
 * line as the editor shows it and the stored cue text.
 *
 * Offsets count code points. JavaScript strings count UTF-16 units, so every text is turned into
 * its code points before it is measured.
 */

import type { TextStyle, TextStyleKind } from "./document";
import { isWhiteSpace } from "./unicodeText";

/** The style kinds in their fixed order. */
const textStyleKinds: readonly TextStyleKind[] = [
  "bold",
  "italic",
  "underline",
  "strikethrough",
  "color",
  "highlight",
];

/** A named colour of a palette. */
export interface PaletteColor {
  name: string;
  value: string;
}

/** The text colours the ribbon offers; the first is the initial choice. */
export const textColorPalette: readonly PaletteColor[] = [
  { name: "Red", value: "#c62828" },
  { name: "Orange", value: "#d84315" },
  { name: "Brown", value: "#6d4c41" },
  { name: "Green", value: "#2e7d32" },
  { name: "Teal", value: "#00796b" },
  { name: "Blue", value: "#1565c0" },
  { name: "Purple", value: "#6a1b9a" },
  { name: "Pink", value: "#ad1457" },
  { name: "Gray", value: "#616161" },
];

/** The highlight colours the ribbon offers; the first is the initial choice. */
export const highlightPalette: readonly PaletteColor[] = [
  { name: "Yellow", value: "#fff176" },
  { name: "Green", value: "#c5e1a5" },
  { name: "Cyan", value: "#b2ebf2" },
  { name: "Blue", value: "#bbdefb" },
  { name: "Pink", value: "#f8bbd0" },
  { name: "Orange", value: "#ffcc80" },
  { name: "Purple", value: "#d1c4e9" },
  { name: "Gray", value: "#e0e0e0" },
];

/** True when `value` is one of the six style kinds. */
function isTextStyleKind(value: unknown): value is TextStyleKind {
  return typeof value === "string" && (textStyleKinds as readonly string[]).includes(value);
}

/** True for the kinds that carry a colour: color and highlight. */
function styleTakesValue(kind: TextStyleKind): boolean {
  return kind === "color" || kind === "highlight";
}

/** True for "#" followed by six hexadecimal digits in either case. */
export function isHexColor(text: unknown): text is string {
  return typeof text === "string" && /^#[0-9a-fA-F]{6}$/.test(text);
}

/**
 * The palette name of a colour (text palette for color, highlight palette for highlight),
 * compared without regard to case; the value itself when no entry has it.
 */
export function paletteColorName(kind: "color" | "highlight", value: string): string {
  const palette = kind === "color" ? textColorPalette : highlightPalette;
  const wanted = value.toLowerCase();
  return palette.find((entry) => entry.value.toLowerCase() === wanted)?.name ?? value;
}

/**
 * Maps code-point positions of `source` onto `target`, a text that differs from it only in white
 * space. The result has one entry per code point of the source plus one for its end. White space
 * only the source has maps onto the position of the next matching character; white space only
 * the target has is skipped.
 */
export function mapTextOffsets(source: string, target: string): number[] {
  const b = [...target];
  const positions: number[] = [];
  let p = 0;
  for (const c of source) {
    while (p < b.length && b[p] !== c && isWhiteSpace(b[p]!)) p += 1;
    positions.push(p);
    if (p < b.length && b[p] === c) p += 1;
  }
  positions.push(Math.min(p, b.length));
  return positions;
}

/**
 * The normalised form of `runs` over a text of `length` code points: runs of an unknown kind and
 * colour runs without a colour value are dropped, later runs win per character, and the result
 * holds one run per maximal stretch of equal values, grouped by kind in the fixed order, with
 * colours in lower case and values only on color and highlight runs.
 */
export function stylesPerCharacter(runs: readonly TextStyle[], length: number): TextStyle[] {
  // Per kind, the value of every character: a colour, true for a flag, undefined for none. A
  // kind's array exists once a run of that kind was seen.
  const values = new Map<TextStyleKind, (string | true | undefined)[]>();
  for (const run of runs) {
    if (!isTextStyleKind(run.style)) continue;
    const takesValue = styleTakesValue(run.style);
    if (takesValue && !isHexColor(run.value)) continue;
    let perCharacter = values.get(run.style);
    if (!perCharacter) {
      perCharacter = new Array<string | true | undefined>(length).fill(undefined);
      values.set(run.style, perCharacter);
    }
    const value = takesValue ? (run.value as string).toLowerCase() : true;
    perCharacter.fill(value, Math.max(0, run.from), Math.min(length, run.to));
  }

  const normalised: TextStyle[] = [];
  for (const kind of textStyleKinds) {
    const perCharacter = values.get(kind);
    if (!perCharacter) continue;
    let start = 0;
    for (let i = 1; i <= length; i += 1) {
      if (i < length && perCharacter[i] === perCharacter[start]) continue;
      const value = perCharacter[start];
      if (value !== undefined) {
        normalised.push(
          typeof value === "string"
            ? { style: kind, from: start, to: i, value }
            : { style: kind, from: start, to: i },
        );
      }
      start = i;
    }
  }
  return normalised;
}
