// The fixed tables of the Help dialogs: the general keys the Keyboard shortcuts dialog and the
// User Guide list, and the display names of the licence files the About dialog shows.

/** One row of a key table: what it does and its keys as shown. */
export interface ShortcutRow {
  label: string;
  keys: string;
}

/** The general keys, in the order they are listed. The table is text, not a key map. */
export const generalShortcuts: readonly ShortcutRow[] = [
  { label: "New screenplay", keys: "Ctrl/⌘ N" },
  { label: "Open", keys: "Ctrl/⌘ O" },
  { label: "Save", keys: "Ctrl/⌘ S" },
  { label: "Save As", keys: "Ctrl/⌘ Shift S" },
  { label: "Export…", keys: "Ctrl/⌘ Shift E" },
  { label: "Print…", keys: "Ctrl/⌘ P" },
  { label: "Undo", keys: "Ctrl/⌘ Z" },
  { label: "Redo", keys: "Ctrl/⌘ Y or Ctrl/⌘ Shift Z" },
  { label: "Select all", keys: "Ctrl/⌘ A" },
  { label: "Find", keys: "Ctrl/⌘ F" },
  { label: "Find and replace", keys: "Ctrl/⌘ H" },
  { label: "Next / previous match", keys: "F3 / Shift F3" },
  { label: "Go to page", keys: "Ctrl/⌘ G" },
  { label: "Bold", keys: "Ctrl/⌘ B" },
  { label: "Italic", keys: "Ctrl/⌘ I" },
  { label: "Underline", keys: "Ctrl/⌘ U" },
  { label: "Strikethrough", keys: "Ctrl/⌘ Shift X" },
  { label: "Collapse or expand the ribbon", keys: "Ctrl/⌘ F1" },
  { label: "User Guide", keys: "F1" },
  { label: "Thesaurus for the word at the cursor", keys: "Shift F7" },
  { label: "Next element (context aware)", keys: "Enter" },
  { label: "Accept a TovikCue suggestion", keys: "Tab" },
  { label: "Dismiss a popup", keys: "Escape" },
];

/**
 * Display names of licence files by file name without extension: the print engine (Poppler)
 * and the libraries it relies on, and the names a bundled PDFium build would bring.
 */
const licenceLabels: Readonly<Record<string, string>> = {
  poppler: "Poppler",
  cairo: "cairo",
  pixman: "pixman",
  fontconfig: "Fontconfig",
  glib: "GLib",
  nss: "NSS",
  pdfium: "PDFium",
  "pdfium-binaries": "PDFium binaries",
  abseil: "Abseil",
  agg23: "Anti-Grain Geometry 2.3",
  fast_float: "fast_float",
  freetype: "FreeType",
  icu: "ICU",
  lcms: "Little CMS",
  lcms2: "Little CMS",
  libjpeg_turbo: "libjpeg-turbo",
  libopenjpeg: "OpenJPEG",
  openjpeg: "OpenJPEG",
  libpng: "libpng",
  libtiff: "LibTIFF",
  "llvm-libc": "LLVM libc",
  simdutf: "simdutf",
  zlib: "zlib",
};

/** The name a licence file is shown by; a name the table lacks is shown as it is. */
export function licenceLabel(name: string): string {
  return Object.hasOwn(licenceLabels, name) ? licenceLabels[name]! : name;
}
