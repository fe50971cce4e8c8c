import { describe, expect, it } from "vitest";
import type { ScreenplayElement } from "../model/document";
import type { ElementType } from "../model/elementTypes";
import { collectScenes } from "../model/sceneNumbers";
import {
  countTextWords,
  eighthsText,
  headingLocationPart,
  parseSceneHeading,
  sceneNumberLabel,
} from "./sceneHeading";
import { sceneStatistics } from "./sceneStatistics";

let serial = 0;
const el = (type: ElementType, text: string, extra: Partial<ScreenplayElement> = {}) =>
  ({ id: `e${(serial += 1)}`, type, text, ...extra }) as ScreenplayElement;

/** `n` action lines of one row each. */
const actions = (n: number) => Array.from({ length: n }, (_, i) => el("action", `Line ${i}.`));

describe("scene headings", () => {
  it.each([
    ["INT. KITCHEN - NIGHT", "INT.", "KITCHEN", "NIGHT"],
    ["ext. house - garden - dawn", "EXT.", "house - garden", "dawn"],
    ["INTERIOR OF THE CAR", "", "INTERIOR OF THE CAR", ""],
    ["INT. KITCHEN -", "INT.", "KITCHEN", ""],
    ["INT. KITCHEN - ", "INT.", "KITCHEN", ""],
    ["INT.KITCHEN - DAY", "", "INT.KITCHEN", "DAY"],
    ["int / ext.  CAR   - DAY", "INT/EXT.", "CAR", "DAY"],
    ["I/E PORCH", "I/E", "PORCH", ""],
    ["EST. CITY", "EST.", "CITY", ""],
  ])("%j splits into %j, %j, %j", (heading, intro, location, time) => {
    expect(parseSceneHeading(heading)).toEqual({ intro, location, time });
  });

  it("takes the main location before the first dash", () => {
    expect(headingLocationPart(" house - garden - shed")).toBe("HOUSE");
  });

  it.each([
    ["well-known don't rock’n’roll", 3],
    ["", 0],
    ["BOB: 42 -- run! a-", 4],
  ])("counts the words of %j as %d", (text, words) => {
    expect(countTextWords(text)).toBe(words);
  });

  it.each([
    [11, "1 3/8"],
    [4, "4/8"],
    [8, "1"],
    [0, "0"],
    [17, "2 1/8"],
  ])("shows %d eighths as %j", (n, text) => {
    expect(eighthsText(n)).toBe(text);
  });

  it("labels a scene by its number, else by its position", () => {
    expect(sceneNumberLabel({ number: "4A", index: 0 })).toBe("4A");
    expect(sceneNumberLabel({ index: 2 })).toBe("3");
  });
});

describe("sceneStatistics", () => {
  it("gives nothing for a script without scene headings", () => {
    expect(sceneStatistics([el("action", "Rain.")], [], "letter")).toEqual([]);
  });

  it("collects characters, preview, words and search text of each scene", () => {
    const elements = [
      el("scene_heading", "INT. KITCHEN - NIGHT", { synopsis: "Bob cooks.", scene_color: "red" }),
      el("action", "  Rain hits the window. "),
      el("character", "BOB"),
      el("dialogue", "Hello."),
      el("character", "Bob (V.O.)"),
      el("parenthetical", "(quietly)"),
      el("dialogue", "Again."),
      el("character", "BOB ^"),
      el("character", "(beat)"),
      el("scene_heading", "EXT. YARD"),
    ];
    const [first, second] = sceneStatistics(elements, collectScenes(elements), "letter");
    expect(first).toMatchObject({
      index: 0,
      heading: "INT. KITCHEN - NIGHT",
      parts: { intro: "INT.", location: "KITCHEN", time: "NIGHT" },
      synopsis: "Bob cooks.",
      color: "red",
      characters: ["BOB"],
      preview: "Rain hits the window.\nBOB: Hello.\nBOB: (quietly) Again.\nBOB:\n:",
      page: 1,
      words: 3 + 4 + 1 + 1 + 3 + 1 + 1 + 1 + 1,
    });
    expect(first!.searchText).toContain("bob cooks.");
    expect(first).not.toHaveProperty("number");
    expect(second).toMatchObject({ index: 1, eighths: 1, characters: [], preview: "" });
  });

  it("takes an omitted scene's lines from its record and its length from the script", () => {
    const elements = [
      el("scene_heading", "", {
        omitted_scene: { text: "INT. GONE", elements: [el("action", "Old text.")] },
      }),
      ...actions(20),
      el("scene_heading", "INT. NEXT", { scene_number: "7" }),
    ];
    const [gone, next] = sceneStatistics(elements, collectScenes(elements), "letter");
    expect(gone).toMatchObject({
      heading: "INT. GONE",
      preview: "Old text.",
      words: 4,
      omitted: true,
    });
    expect(gone!.searchText.endsWith("\nomitted")).toBe(true);
    expect(gone!.eighths).toBeGreaterThan(1);
    expect(next).toMatchObject({ number: "7", numberStored: true });
  });

  it("cuts a long preview at 320 code units and adds an ellipsis", () => {
    const elements = [el("scene_heading", "INT. A"), el("action", "word ".repeat(200))];
    const [scene] = sceneStatistics(elements, [], "letter");
    expect(scene!.preview.endsWith("word…")).toBe(true);
    expect(scene!.preview.length).toBeLessThanOrEqual(321);
  });

  it("paginates with the document's options, so lengths match the printed pages", () => {
    const elements = [el("scene_heading", "INT. A"), ...actions(60), el("scene_heading", "INT. B")];
    const length = (top: number) =>
      sceneStatistics(elements, [], "letter", undefined, { margins: { top } })[1]!.page;
    expect(length(1)).toBe(3);
    expect(length(4)).toBeGreaterThan(3);
  });
});
