import { describe, expect, it } from "vitest";
import { marginsStatus, readMargins } from "./marginsStatus";

describe("the margins dialog's status", () => {
  const status = (top: string, bottom: string, header: string, footer: string, a4 = false) => {
    const result = marginsStatus(
      readMargins({ top, bottom, header, footer }),
      a4 ? "a4" : "letter",
    );
    return result.problem ?? result.lines;
  };

  it.each([
    [["0.4", "1", "0.5", "0.5"], false, "Top and bottom margins must be between 0.5 and 3 inches."],
    [["1", "3.5", "0.5", "0.5"], false, "Top and bottom margins must be between 0.5 and 3 inches."],
    [
      ["1", "1", "1.2", "0.5"],
      false,
      "The header must sit between 0.25 inches and the top margin.",
    ],
    [
      ["1", "1", "0.5", "0.2"],
      false,
      "The footer must sit between 0.25 inches and the bottom margin.",
    ],
    [["1", "", "0.5", "0.5"], false, "Enter each margin in inches."],
    [["1", "1", "abc", "0.5"], false, "Enter each margin in inches."],
    [["1.5", "1.5", "0.5", "0.5"], false, "48 lines per page (standard is 54)."],
    [["1", "1", "0.5", "0.5"], false, "54 lines per page (standard)."],
    [["1", "1", "0.5", "0.5"], true, "58 lines per page (standard)."],
  ] as const)("%j (A4 %s): %s", ([top, bottom, header, footer], a4, expected) => {
    expect(status(top, bottom, header, footer, a4)).toBe(expected);
  });
});
