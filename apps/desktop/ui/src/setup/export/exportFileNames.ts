// The names exported files get, from the screenplay's base name and the choice.

import { exportContentLabels, type ExportChoice, type ExportContentChoice } from "./exportChoice";

/** The name without extension of a PDF of `content`: "Heist - Cast List", "Heist". */
export function exportContentName(
  base: string,
  content: ExportContentChoice,
  tagged = false,
): string {
  if (content === "script") return tagged ? `${base} - Tagged Script` : base;
  return `${base} - ${exportContentLabels[content]}`;
}

/** The file name with its extension: "Heist.pdf", "Heist - Breakdown Sheets.pdf", "Heist.fdx". */
export function exportFileName(base: string, choice: ExportChoice): string {
  if (choice.format !== "pdf") return `${base}.${choice.format}`;
  if (choice.breakdown) return `${base} - Breakdown Sheets.pdf`;
  if (choice.report) return `${base} - ${choice.report.title}.pdf`;
  return `${exportContentName(base, choice.content, choice.breakdownTags === true)}.pdf`;
}
