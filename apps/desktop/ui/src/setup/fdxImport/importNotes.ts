// Small rules around Final Draft files: whether an import has anything to report, and which
// paths are Final Draft files.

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
