import { describe, expect, it } from "vitest";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import { noteSpans, sceneIndexAt, sortNotesByPosition } from "./noteHelpers";

const els = [
  { id: "a", type: "action", text: "before" },
  { id: "h", type: "scene_heading", text: "INT. A" },
  { id: "c", type: "character", text: "MARA", character_extensions: ["V.O."] },
  { id: "d", type: "dialogue", text: "Hello there" },
] as ScreenplayElement[];
const note = (id: string, from: [string, number], to: [string, number]): TovikNote => ({
  id,
  text: "",
  anchor: {
    from: { element_id: from[0], offset: from[1] },
    to: { element_id: to[0], offset: to[1] },
  },
});

describe("note helpers", () => {
  it.each([
    [
      "across elements, the cue with its extension",
      note("x", ["c", 5], ["d", 5]),
      { index: 2, text: "(V.O.) Hello" },
    ],
    ["missing element", note("x", ["zz", 0], ["d", 1]), null],
    ["end before start", note("x", ["d", 3], ["d", 1]), null],
    ["offset beyond the text", note("x", ["d", 0], ["d", 99]), null],
  ])("noteSpans: %s", (_name, n, expected) => {
    expect(noteSpans(els, n)).toEqual(expected);
  });

  it("sorts by element then offset, missing last; finds the scene of an element", () => {
    const notes = [
      note("m", ["zz", 0], ["zz", 1]),
      note("b", ["d", 4], ["d", 5]),
      note("a", ["d", 1], ["d", 2]),
      note("z", ["a", 0], ["a", 1]),
    ];
    expect(sortNotesByPosition(els, notes).map((n) => n.id)).toEqual(["z", "a", "b", "m"]);
    expect([0, 1, 3].map((i) => sceneIndexAt(els, i))).toEqual([-1, 0, 0]);
  });
});
