import { describe, expect, it } from "vitest";
import { newElement, type ScreenplayElement } from "../../model/document";
import {
  countLabel,
  countScenes,
  countWords,
  pageSizeLabel,
  scriptCounts,
  zoomLabel,
} from "./statusCounts";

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

  // A word is a run between white space holding a letter or a digit, counted once however many
  // it holds or wherever they stand in it.
  it.each([
    ["", 0],
    [" -- ... — ", 0],
    ["--abc--", 1],
    ["a-b c.d", 2],
    ["...well... - 1976 -", 2],
    ["CUT TO:\u2028\tNIGHT\u3000夜", 4],
    ["😀 a😀b 😀😀", 1],
    ["٣ ÉTÉ — ok", 3],
  ])("counts the words of %j as %i", (text, words) => {
    expect(countWords([newElement("action", text)])).toBe(words);
  });

  it("counts long runs of signs as no word, or one when a letter ends them", () => {
    const text = `${"=".repeat(1000)} END ${"-".repeat(1000)}x`;
    expect(countWords([newElement("action", text)])).toBe(2);
  });

  it("recounts an element whose text changed, in a new object or in place", () => {
    const elements = [newElement("action", "one two"), newElement("action", "three")];
    expect(countWords(elements)).toBe(3);
    elements[0] = { ...elements[0]!, text: "one" };
    elements[1]!.text = "three four five";
    expect(countWords(elements)).toBe(4);
  });

  // Each edit replaces what it changes, as the store does; the counts after it must equal a
  // count of the whole list.
  const edits: [string, (list: ScreenplayElement[]) => ScreenplayElement[]][] = [
    ["a word typed", (l) => l.map((e, i) => (i === 1 ? { ...e, text: `${e.text} more` } : e))],
    [
      "an element split",
      (l) => [...l.slice(0, 2), newElement("action", "new words"), ...l.slice(2)],
    ],
    ["a scene heading removed", (l) => l.filter((e) => e.type !== "scene_heading")],
    [
      "pages locked",
      (l) => l.map((e, i) => (i === 0 ? { ...e, page_locks: [{ label: "1" }] } : e)),
    ],
    [
      "a cue turned heading",
      (l) => l.map((e) => (e.type === "character" ? { ...e, type: "scene_heading" } : e)),
    ],
    ["the same list again", (l) => l],
    [
      "the first and last replaced",
      (l) => [
        newElement("action", "a b"),
        ...l.slice(1, -1),
        newElement("scene_heading", "EXT. X"),
      ],
    ],
    ["everything removed", () => []],
    [
      "another script",
      () => [newElement("scene_heading", "INT. A"), newElement("dialogue", "Hi there.")],
    ],
  ];

  it("keeps script counts exact edit after edit", () => {
    let list: ScreenplayElement[] = [
      newElement("scene_heading", "INT. HOUSE - DAY"),
      newElement("action", "Rain falls."),
      newElement("character", "MARA"),
      newElement("dialogue", "It never stops."),
      newElement("scene_heading", "EXT. YARD"),
    ];
    const full = (l: ScreenplayElement[]) => ({
      words: countWords(l),
      scenes: countScenes(l),
      locked: l.filter((e) => (e.page_locks?.length ?? 0) > 0).length,
    });
    expect(scriptCounts(list)).toEqual(full(list));
    for (const [name, edit] of edits) {
      list = edit(list);
      expect(scriptCounts(list), name).toEqual(full(list));
    }
  });

  it("names page sizes and rounds the zoom", () => {
    expect([pageSizeLabel("letter"), pageSizeLabel("a4"), zoomLabel(0.755)]).toEqual([
      "US Letter",
      "A4",
      "76%",
    ]);
  });
});
