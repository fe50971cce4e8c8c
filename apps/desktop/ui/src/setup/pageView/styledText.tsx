/**
 * An element's text drawn with its style ranges (bold, italic, underline, strikethrough, colour,
 * highlight), and the inline style texts of the page view turned into React style records.
 */

import type { CSSProperties, ReactNode } from "react";
import type { TextStyle } from "../../model/document";

/** A style record from declaration text: "margin-top: 0; --dual-indent: 29". */
export function parseInlineStyle(text: string): Record<string, string> {
  const style: Record<string, string> = {};
  for (const part of text.split(";")) {
    const colon = part.indexOf(":");
    if (colon < 0) continue;
    const name = part.slice(0, colon).trim();
    const value = part.slice(colon + 1).trim();
    const key = name.startsWith("--")
      ? name
      : name.replace(/-([a-z])/g, (_, letter: string) => letter.toUpperCase());
    style[key] = value;
  }
  return style;
}

function wrap(content: ReactNode, style: TextStyle, key: number): ReactNode {
  switch (style.style) {
    case "bold":
      return <strong key={key}>{content}</strong>;
    case "italic":
      return <em key={key}>{content}</em>;
    case "underline":
      return <u key={key}>{content}</u>;
    case "strikethrough":
      return <s key={key}>{content}</s>;
    case "color":
      return (
        <span
          key={key}
          className="bv-text-color"
          style={{ "--text-color": style.value } as CSSProperties}
        >
          {content}
        </span>
      );
    case "highlight":
      return (
        <mark
          key={key}
          className="bv-highlight"
          style={{ "--highlight-color": style.value } as CSSProperties}
        >
          {content}
        </mark>
      );
  }
}

/**
 * The stretch [from, to) of `text` (UTF-16 code units) with `styles` applied; style ranges count
 * code points. A code point cut in half by the stretch is left out. Consecutive code points under
 * the same styles form one span, the first style of the list innermost.
 */
export function renderStyledText(
  text: string,
  styles: readonly TextStyle[] | undefined,
  from: number,
  to: number,
): ReactNode {
  if (!styles || styles.length === 0) return text.slice(from, to);
  const runs: { text: string; active: TextStyle[] }[] = [];
  let unit = 0;
  let point = 0;
  for (const character of text) {
    const end = unit + character.length;
    if (unit >= from && end <= to) {
      const active = styles.filter((style) => style.from <= point && point < style.to);
      const last = runs.at(-1);
      const same =
        last !== undefined &&
        last.active.length === active.length &&
        last.active.every((style, i) => style === active[i]);
      if (same) last.text += character;
      else runs.push({ text: character, active });
    }
    unit = end;
    point += 1;
  }
  return runs.map((run, i) => (
    <span key={i}>
      {run.active.reduce<ReactNode>((inner, style, k) => wrap(inner, style, k), run.text)}
    </span>
  ));
}
