// Release notes as the prompt lists them: one item per line without its bullet, or, for a
// single line, one item per sentence.

const bullet = /^\s*[-*•]\s*/;
// White space after a sentence's end, before what starts a sentence.
const sentenceBreak = /(?<=[.!?])\s+(?=[A-Z0-9"“(])/;

export function releaseNoteItems(notes: string): string[] {
  const lines = notes
    .split(/\r?\n/)
    .map((line) => line.replace(bullet, "").trim())
    .filter((line) => line !== "");
  if (lines.length !== 1) return lines;
  return (lines[0] ?? "")
    .split(sentenceBreak)
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}
