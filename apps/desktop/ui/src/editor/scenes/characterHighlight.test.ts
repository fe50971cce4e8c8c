import { describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { testElements } from "../../../tests/support/editorTestState";
import { characterHighlightDecorations } from "./characterHighlight";

describe("the character highlight", () => {
  const doc = elementsToEditorDoc(
    testElements([
      { id: "c", type: "character", text: "MARA", character_extensions: ["V.O."] },
      ["parenthetical", "(low)"],
      ["dialogue", "Go."],
      ["action", "She goes."],
      ["character", "JON"],
      ["dialogue", "No."],
      ["character", "MARA"],
    ]),
  );
  const tinted = (colors: Map<string, string>) => {
    const found = characterHighlightDecorations(doc, colors).find();
    const blocks = new Set<number>();
    for (const d of found) blocks.add(doc.resolve(d.from).index(0));
    return { blocks: [...blocks].sort((a, b) => a - b), count: found.length };
  };

  it("tints the cue, parentheticals and dialogue of the picked character, with extensions", () => {
    expect(tinted(new Map([["MARA", "#ff0000"]]))).toEqual({ blocks: [0, 1, 2, 6], count: 8 });
  });

  it("draws nothing for an empty map", () => {
    expect(tinted(new Map())).toEqual({ blocks: [], count: 0 });
  });
});
