/**
 * The screenplay faces, asked for as soon as the editor's code loads, before a script is open.
 * They swap in when they arrive (`font-display: swap`), and a face arriving after a long script
 * was first laid out makes the browser lay the whole script out again, doubling its opening time.
 */

/** Weight and style of every face an element format can use. */
const faces = ["400 12pt", "italic 400 12pt", "700 12pt", "italic 700 12pt"];

/** Starts loading the Latin range of each screenplay face; nothing without a font set. */
export function loadSheetFaces(fonts: FontFaceSet | undefined = globalThis.document?.fonts): void {
  if (!fonts) return;
  for (const face of faces) {
    // A face that fails to load leaves the fallback fonts of the style sheet in place.
    fonts.load(`${face} "Courier Prime"`, "A").catch(() => undefined);
  }
}
