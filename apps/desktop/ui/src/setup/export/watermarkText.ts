// The watermark text as the document keeps it: one line of at most 80 characters.

import type { DocumentSettings } from "../../model/settings";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";

const controlRuns = /[\u0000-\u001f\u007f-\u009f]+/g;
const whiteSpaceRuns = new RegExp(`[${whiteSpaceClass}]+`, "g");

/** Control characters and white space runs as single spaces, trimmed, cut to 80 code points. */
export function cleanWatermarkText(text: string): string {
  const spaced = trimWhiteSpace(text.replace(controlRuns, " ").replace(whiteSpaceRuns, " "));
  return trimWhiteSpace([...spaced].slice(0, 80).join(""));
}

/** `settings` with the cleaned text as watermark, or without one when that text is empty. */
export function withWatermark(settings: DocumentSettings, text: string): DocumentSettings {
  const { watermark: _old, ...rest } = settings;
  const watermark = cleanWatermarkText(text);
  return watermark ? { ...rest, watermark } : rest;
}
