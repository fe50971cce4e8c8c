import { describe, expect, it } from "vitest";
import { replaceLineText, splitTitleLine } from "./titleLineEdits";

describe("kept title lines", () => {
  it("splits inside a bold word so each half keeps exactly its bold part", () => {
    const line = {
      text: "by BOLDWORD here",
      styles: [{ style: "bold" as const, from: 3, to: 11 }],
      alignment: "center" as const,
      left_indent: 2,
      space_before: 3,
    };
    const [first, second] = splitTitleLine(line, 7);
    expect(first).toEqual({
      ...line,
      text: "by BOLD",
      styles: [{ style: "bold", from: 3, to: 7 }],
    });
    expect(second).toEqual({
      text: "WORD here",
      alignment: "center",
      left_indent: 2,
      styles: [{ style: "bold", from: 0, to: 4 }],
    });
  });

  it("joins pasted line breaks into spaces and drops styles that cover nothing", () => {
    const line = { text: "abc", styles: [{ style: "italic" as const, from: 1, to: 2 }] };
    expect(replaceLineText(line, "a\r\nc")).toEqual({
      text: "a c",
      styles: [{ style: "italic", from: 1, to: 2 }],
    });
    expect(replaceLineText(line, "ac")).toEqual({ text: "ac" });
  });
});
