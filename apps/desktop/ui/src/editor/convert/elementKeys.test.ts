import { describe, expect, it } from "vitest";
import { loadSharedFixture } from "../../../tests/support/caseTable";
import type { ElementType } from "../../model/elementTypes";
import type { ScreenplayElement } from "../../model/document";
import { editorDocToElements } from "./fromEditor";
import { elementsToEditorDoc, knownElementKeys } from "./toEditor";

// The declared element keys are shared with the native readers: a key declared on one side only
// would be kept as unknown data there and read as a field here, or the other way round.
const { declared, sample } = loadSharedFixture<{
  declared: string[];
  sample: ScreenplayElement;
}>("format/element_keys.json");

describe("the editor's element keys", () => {
  it("are the shared list of declared keys", () => {
    expect(knownElementKeys).toEqual(new Set(declared));
  });

  // The sample sets every declared key. A cue's extensions and dual flag mean nothing outside a
  // cue, a scene's items and omitted text nothing outside a scene heading; the editor drops
  // those and keeps every other key, the undeclared one exactly as it came.
  it.each<[ElementType, string[]]>([
    ["scene_heading", ["character_extensions", "dual_dialogue"]],
    ["character", ["scene_items", "omitted_scene"]],
  ])("survive a trip through the editor on a %s, less %j", (type, dropped) => {
    const element = { ...sample, type };
    const [back] = editorDocToElements(elementsToEditorDoc([element]));
    expect(JSON.stringify(back?.x_kept)).toBe(JSON.stringify(sample.x_kept));
    const expected = Object.fromEntries(
      Object.entries(element).filter(([key]) => !dropped.includes(key)),
    );
    expect(back).toEqual(expected);
  });
});
