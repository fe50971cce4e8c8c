import { describe, expect, it } from "vitest";
import { newElement } from "../../model/document";
import { countLabel, countScenes, countWords, pageSizeLabel, zoomLabel } from "./statusCounts";

describe("status bar counts", () => {
  it.each([
    [0, "word", "0 words"],
    [1, "scene", "1 scene"],
    [2, "page", "2 pages"],
    [12345, "word", "12,345 words"],
  ])("%i %s reads %s", (count, noun, expected) => {
    expect(countLabel(count, noun, "en-US")).toBe(expected);
  });

  it("counts words across elements and scenes by their headings", () => {
    const elements = [
      newElement("scene_heading", "INT. HOUSE - DAY"),
      newElement("action", "  Rain\u00a0falls.\n"),
      newElement("scene_heading", ""),
    ];
    expect(countWords(elements)).toBe(5);
    expect(countScenes(elements)).toBe(2);
  });

  it("recounts an element whose text changed, in a new object or in place", () => {
    const elements = [newElement("action", "one two"), newElement("action", "three")];
    expect(countWords(elements)).toBe(3);
    elements[0] = { ...elements[0]!, text: "one" };
    elements[1]!.text = "three four five";
    expect(countWords(elements)).toBe(4);
  });

  it("names page sizes and rounds the zoom", () => {
    expect([pageSizeLabel("letter"), pageSizeLabel("a4"), zoomLabel(0.755)]).toEqual([
      "US Letter",
      "A4",
      "76%",
    ]);
  });
});
