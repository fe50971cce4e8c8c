import { describe, expect, it } from "vitest";
import type { DocumentSettings } from "../model/settings";
import { pageClasses, pageStyle, zoomedPageStyle } from "./pageStyle";

describe("page classes and style", () => {
  it("take the default Letter page and both scene number sides", () => {
    const settings: DocumentSettings = { page_size: "letter" };
    expect(pageClasses(settings)).toBe(
      "screenplay-page screenplay-page--letter scene-numbers-left scene-numbers-right",
    );
    expect(pageStyle(settings)).toMatchObject({
      "--page-top": "1in",
      "--page-bottom": "72pt",
      "--scene-left": "0.75in",
      "--scene-right": "7.375in",
      "--header-margin": "0.5in",
    });
  });

  it("end the A4 sheet where its last 12 pt line leaves off under the margins", () => {
    // 841.89 pt high; 1.5 in on top and 1 in below leave 55 lines, so 841.89 - 108 - 660.
    const settings: DocumentSettings = {
      page_size: "a4",
      margins: { top: 1.5 },
      scene_number_display: { left: false, right: true, left_position: 0.75, right_position: 7.5 },
    };
    expect(pageClasses(settings)).toBe("screenplay-page screenplay-page--a4 scene-numbers-right");
    expect(pageStyle(settings)).toMatchObject({
      "--page-top": "1.5in",
      "--page-bottom": "73.89pt",
      "--scene-right": "7.5in",
    });
  });

  it.each([
    ["all passes shown", { shown: "all" }, { 1: true, 2: true }],
    ["only the current pass", { shown: "active", current: 2 }, { 1: false, 2: true }],
    ["text colour off", { shown: "all", text_color: false }, { 1: false, 2: false }],
  ] as const)("colour revised text by pass: %s", (_, show, coloured) => {
    const style = pageStyle({
      page_size: "letter",
      revisions: {
        ...show,
        sets: [
          { id: 1, name: "Blue", color: "#2563c9" },
          { id: 2, name: "Pink", color: "#cc3d7a" },
        ],
      },
    });
    expect(style["--bv-revision-mark-1"]).toBe("#2563c9");
    expect(style["--bv-revision-mark-2"]).toBe("#cc3d7a");
    expect("--bv-revision-1" in style).toBe(coloured[1]);
    expect("--bv-revision-2" in style).toBe(coloured[2]);
  });

  it("add the zoom only when it is not 1", () => {
    const style = { "--page-top": "1in" };
    expect(zoomedPageStyle(style, 1)).toEqual(style);
    expect(zoomedPageStyle(style, 1.25)).toEqual({ ...style, zoom: 1.25 });
  });
});
