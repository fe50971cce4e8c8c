import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { TextStyle } from "../../model/document";
import { parseInlineStyle, renderStyledText } from "./styledText";

const html = (node: ReturnType<typeof renderStyledText>) =>
  render(<div>{node}</div>).container.firstElementChild!.innerHTML;

describe("parseInlineStyle", () => {
  it("keeps custom properties, camel-cases the rest and skips parts without a colon", () => {
    expect(parseInlineStyle("--dual-indent: 29; margin-top: calc(-3 * 12pt);")).toEqual({
      "--dual-indent": "29",
      marginTop: "calc(-3 * 12pt)",
    });
    expect(parseInlineStyle("color: red; junk; color: blue")).toEqual({ color: "blue" });
  });
});

describe("renderStyledText", () => {
  const bold: TextStyle = { style: "bold", from: 0, to: 4 };
  const color: TextStyle = { style: "color", from: 0, to: 9, value: "#ff0000" };

  it("gives plain text without style ranges", () => {
    expect(renderStyledText("Hello there", [], 6, 11)).toBe("there");
  });

  it("wraps a run first in the earlier style of the list", () => {
    expect(html(renderStyledText("Bold word", [bold, color], 0, 9))).toBe(
      '<span><span class="bv-text-color" style="--text-color: #ff0000;"><strong>Bold</strong></span></span>' +
        '<span><span class="bv-text-color" style="--text-color: #ff0000;"> word</span></span>',
    );
  });

  it("counts style positions in code points and leaves out a pair cut in half", () => {
    // "a😀b": the emoji is two UTF-16 units but one code point, so "b" is code point 2.
    const styles: TextStyle[] = [{ style: "italic", from: 2, to: 3 }];
    expect(html(renderStyledText("a\u{1F600}b", styles, 0, 4))).toBe(
      "<span>a\u{1F600}</span><span><em>b</em></span>",
    );
    expect(html(renderStyledText("a\u{1F600}b", styles, 0, 2))).toBe("<span>a</span>");
  });
});
