// The export preferences as stored: the last choice exported or printed. The frame keeps them in
// local storage; this reads a stored record field by field, so one damaged or unknown value falls
// back to its default alone and the rest of the choice survives.

import {
  defaultExportChoice,
  exportContents,
  exportFormats,
  type ExportChoice,
} from "./exportChoice";

/** The choice a stored value describes; anything unreadable gives the defaults. */
export function exportChoiceFrom(stored: unknown): ExportChoice {
  const choice: ExportChoice = { ...defaultExportChoice };
  if (typeof stored !== "object" || stored === null || Array.isArray(stored)) return choice;
  const record = stored as Record<string, unknown>;
  const format = exportFormats.find((name) => name === record.format);
  if (format) choice.format = format;
  const content = exportContents.find((name) => name === record.content);
  if (content) choice.content = content;
  for (const key of ["titlePage", "castList", "watermark"] as const) {
    const value = record[key];
    if (typeof value === "boolean") choice[key] = value;
  }
  if (record.revisedOnly === true) choice.revisedOnly = true;
  if (record.breakdownTags === true) choice.breakdownTags = true;
  return choice;
}
