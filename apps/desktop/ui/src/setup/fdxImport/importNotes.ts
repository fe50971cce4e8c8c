// Small rules around Final Draft files: whether an import has anything to report, and which
// paths are Final Draft files.

/** What an FDX import kept aside, showed differently, and how it read the title page. */
export interface ImportReport {
  kept: readonly string[];
  changed: readonly string[];
  title_page_as_written: boolean;
}

export function hasImportNotes(report: ImportReport): boolean {
  return report.kept.length > 0 || report.changed.length > 0 || report.title_page_as_written;
}

export function isFdxPath(path: string): boolean {
  return path.toLowerCase().endsWith(".fdx");
}
