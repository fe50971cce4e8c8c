// Small rules around Final Draft files: whether an import has anything to report, which paths
// are Final Draft files, and the status line after an export.

/**
 * What an FDX import kept aside, showed differently, how it read the title page, and whether the
 * file named no page size, so that US Letter was used.
 */
export interface ImportReport {
  kept: readonly string[];
  changed: readonly string[];
  title_page_as_written: boolean;
  page_size_assumed: boolean;
}

export function hasImportNotes(report: ImportReport): boolean {
  return (
    report.kept.length > 0 ||
    report.changed.length > 0 ||
    report.title_page_as_written ||
    report.page_size_assumed
  );
}

export function isFdxPath(path: string): boolean {
  return path.toLowerCase().endsWith(".fdx");
}

/** "a", "a and b", "a, b and c". */
export function listText(items: readonly string[]): string {
  if (items.length < 2) return items.join("");
  return `${items.slice(0, -1).join(", ")} and ${items.at(-1)}`;
}

/** The status after an FDX export, naming what the file could not carry. */
export function fdxExportMessage(
  fileName: string,
  folderName: string,
  result: { left_out: readonly string[] },
): string {
  const text = `Exported ${fileName} to ${folderName}.`;
  if (result.left_out.length === 0) return text;
  return `${text} Not included (Final Draft files have no place for them): ${listText(result.left_out)}.`;
}
