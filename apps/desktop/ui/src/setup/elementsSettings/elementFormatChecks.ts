/**
 * The rules behind the Elements Settings dialog: validating one type's indents, the overrides to
 * store, and the preview's sample lines.
 */

import {
  allElementFormats,
  elementFormatOverrides,
  pageWidthInches,
  type ElementFormat,
  type ElementFormats,
  type ResolvedElementFormat,
} from "../../model/elementFormats";
import { elementTypes, type ElementType } from "../../model/elementTypes";

/** The message for a format whose indents do not fit page width `width`, or null. */
export function formatProblem(format: ResolvedElementFormat, width: number): string | null {
  if (format.left_indent < 0 || format.right_indent > width) {
    return `Indents must be between 0 and ${width.toFixed(2)} inches from the left edge of the page.`;
  }
  if (format.right_indent - format.left_indent < 1 - 1e-9) {
    return "The right indent must be at least 1 inch to the right of the left indent.";
  }
  return null;
}

/** The first type (in type order) whose format fails, or null. */
export function firstProblemType(
  formats: Record<ElementType, ResolvedElementFormat>,
  pageSize: string,
): ElementType | null {
  const width = pageWidthInches(pageSize);
  return elementTypes.find((type) => formatProblem(formats[type], width) !== null) ?? null;
}

/** The edited formats of every type for `pageSize` and the stored overrides. */
export function editedFormats(
  pageSize: string,
  stored: ElementFormats | undefined,
): Record<ElementType, ResolvedElementFormat> {
  return allElementFormats({ page_size: pageSize, element_formats: stored });
}

/** The overrides to store for `formats`, keeping unknown keys of `stored`; empty types omitted. */
export function overridesToStore(
  formats: Record<ElementType, ResolvedElementFormat>,
  pageSize: string,
  stored: ElementFormats | undefined,
): ElementFormats {
  const result: ElementFormats = {};
  for (const type of elementTypes) {
    const override: ElementFormat | undefined = elementFormatOverrides(
      formats[type],
      type,
      pageSize,
      stored?.[type],
    );
    if (override) result[type] = override;
  }
  return result;
}

/** The fixed sample of the preview, in lower case. */
const previewSample: readonly [ElementType, string][] = [
  ["scene_heading", "int. lighthouse - night"],
  ["action", "Rain hammers the glass. MARA climbs the last steps, lantern first."],
  ["character", "Mara"],
  ["parenthetical", "(out of breath)"],
  ["dialogue", "Whoever lit that lamp is still up here."],
  ["transition", "cut to:"],
];

/** The line shown for a type that is not in the sample. */
const extraSampleLines: Readonly<Record<ElementType, string>> = {
  scene_heading: "ext. harbour - dawn",
  action: "The beam sweeps the empty sea.",
  character: "Ivo",
  dialogue: "Then we wait.",
  parenthetical: "(quietly)",
  transition: "cut to:",
  shot: "close on the lantern",
  general_text: "A note to the reader.",
  new_act: "act two",
  end_of_act: "end of act one",
  lyrics: "Light me home across the water",
  centered: "title card: three years later",
  script_title: "the long way home",
  end_of_script: "the end",
};

/** The preview's lines for `selected`: the sample, with the type's own line after two lines. */
export function previewLines(selected: ElementType): [ElementType, string][] {
  if (previewSample.some(([type]) => type === selected)) return [...previewSample];
  return [
    ...previewSample.slice(0, 2),
    [selected, extraSampleLines[selected]],
    ...previewSample.slice(2),
  ];
}
