// The display names of the licence files the About dialog shows. The keys the Keyboard shortcuts
// dialog and the User Guide list are the shortcut table's (kit/keyboardShortcuts.ts).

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
