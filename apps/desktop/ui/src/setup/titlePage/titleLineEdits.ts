// Edits of title-page lines kept as written: replacing a line's text with its styles following
// the text, splitting a line at the caret, a new line shaped like another, and the styled runs a
// line is drawn in.

import type { CSSProperties } from "react";
import type { TextStyle } from "../../model/document";
import { stylesPerCharacter } from "../../model/characterStyles";
import type { TitleLine } from "../../model/settings";

/**
 * The line with `text`: line breaks become single spaces; style runs keep to the characters they
 * covered, those of a replaced middle shrinking to where the new text differs.
 */
export function replaceLineText(line: TitleLine, text: string): TitleLine {
  const next = text.replace(/[\r\n]+/g, " ");
  if (!line.styles || line.styles.length === 0) return { ...line, text: next };
  const before = Array.from(line.text);
  const after = Array.from(next);
  let prefix = 0;
  while (prefix < before.length && prefix < after.length && before[prefix] === after[prefix])
    prefix += 1;
  let suffix = 0;
  while (
    suffix < before.length - prefix &&
    suffix < after.length - prefix &&
    before[before.length - 1 - suffix] === after[after.length - 1 - suffix]
  )
    suffix += 1;
  const delta = after.length - before.length;
  const map = (position: number, end: boolean) => {
    if (position <= prefix) return position;
    if (position >= before.length - suffix) return position + delta;
    return end ? after.length - suffix : prefix;
  };
  const runs = stylesPerCharacter(
    line.styles.map((run) => ({ ...run, from: map(run.from, false), to: map(run.to, true) })),
    after.length,
  );
  const { styles: _dropped, ...rest } = line;
  return runs.length > 0 ? { ...rest, text: next, styles: runs } : { ...rest, text: next };
}

/** A new line with `text` taking the alignment and indents of `model`. */
export function newLineLike(model: TitleLine, text: string): TitleLine {
  const line: TitleLine = { text };
  if (model.alignment) line.alignment = model.alignment;
  if (model.left_indent !== undefined) line.left_indent = model.left_indent;
  if (model.right_indent !== undefined) line.right_indent = model.right_indent;
  return line;
}

/** The line cut at `caret` (a UTF-16 offset): the first part keeps the line's other keys. */
export function splitTitleLine(line: TitleLine, caret: number): [TitleLine, TitleLine] {
  const head = line.text.slice(0, caret);
  const tail = line.text.slice(caret);
  const second = newLineLike(line, tail);
  const styles = replaceLineText(line, tail).styles;
  return [replaceLineText(line, head), styles ? { ...second, styles } : second];
}

/** A stretch of a line drawn in one style. */
interface StyledRun {
  text: string;
  style: CSSProperties;
}

/** The text in runs of equal style; later runs of a style win per character. */
export function styledRuns(text: string, styles: readonly TextStyle[] = []): StyledRun[] {
  const chars = Array.from(text);
  if (styles.length === 0) return chars.length > 0 ? [{ text, style: {} }] : [];
  const perChar = chars.map(() => ({}) as Record<string, string | true>);
  for (const run of stylesPerCharacter(styles, chars.length)) {
    for (let i = run.from; i < run.to; i += 1) perChar[i]![run.style] = run.value ?? true;
  }
  const runs: StyledRun[] = [];
  let key = "";
  chars.forEach((char, i) => {
    const values = perChar[i]!;
    const nextKey = JSON.stringify(values);
    if (runs.length > 0 && nextKey === key) runs[runs.length - 1]!.text += char;
    else runs.push({ text: char, style: cssOf(values) });
    key = nextKey;
  });
  return runs;
}

function cssOf(values: Record<string, string | true>): CSSProperties {
  const decorations = [
    values.underline && "underline",
    values.strikethrough && "line-through",
  ].filter(Boolean);
  const style: CSSProperties = {};
  if (values.bold) style.fontWeight = 700;
  if (values.italic) style.fontStyle = "italic";
  if (decorations.length > 0) style.textDecoration = decorations.join(" ");
  if (typeof values.color === "string") style.color = values.color;
  if (typeof values.highlight === "string") style.background = values.highlight;
  return style;
}
