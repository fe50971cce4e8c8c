import { describe, expect, it } from "vitest";
import type { ElementFormats } from "../../model/elementFormats";
import {
  editedFormats,
  formatProblem,
  overridesToStore,
  previewLines,
} from "./elementFormatChecks";

describe("element format checks", () => {
  it.each([
    ["a4", 1.5, 8.3, "Indents must be between 0 and 8.27 inches from the left edge of the page."],
    [
      "letter",
      -0.1,
      3,
      "Indents must be between 0 and 8.50 inches from the left edge of the page.",
    ],
    ["letter", 2, 2.5, "The right indent must be at least 1 inch to the right of the left indent."],
    ["letter", 2, 3, null],
  ])("%s page, %s to %s", (pageSize, left, right, expected) => {
    const format = {
      ...editedFormats(pageSize, undefined).action,
      left_indent: left,
      right_indent: right,
    };
    expect(formatProblem(format, pageSize === "a4" ? 595.28 / 72 : 8.5)).toBe(expected);
  });

  it("stores only differences and keeps unknown keys", () => {
    const stored = { action: { uppercase: true, house_style: "x" } } as ElementFormats;
    const formats = editedFormats("letter", stored);
    formats.action = { ...formats.action, uppercase: false };
    expect(overridesToStore(formats, "letter", stored)).toEqual({ action: { house_style: "x" } });
  });

  it("adds a type's own line after the first two sample lines", () => {
    expect(previewLines("shot")[2]).toEqual(["shot", "close on the lantern"]);
    expect(previewLines("dialogue")).toHaveLength(6);
  });
});
