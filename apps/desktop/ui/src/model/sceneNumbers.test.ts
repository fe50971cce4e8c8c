import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import type { ScreenplayElement } from "./document";
import type { ElementType } from "./elementTypes";
import {
  collectScenes,
  dropAutoSceneNumbers,
  fillSceneNumbers,
  firstNumberIn,
  letterIndex,
  lettersFor,
  normalizeSceneNumber,
  renumberScenes,
  type RenumberOptions,
  type SceneEntry,
} from "./sceneNumbers";

type Numbers = (string | null)[];

interface CaseElement {
  id: string;
  type: ElementType;
  text: string;
  scene_number?: string;
  scene_color?: string;
  omitted_text?: string;
}

const table = loadCaseTable<{
  fill: { id: string; numbers: Numbers; automatic: boolean; expected: Numbers }[];
  drop_auto: { id: string; numbers: Numbers; expected: Numbers }[];
  normalize: { id: string; text: string; expected: string | null }[];
  renumber: { id: string; numbers: Numbers; options: RenumberOptions; expected: Numbers }[];
  collect_scenes: {
    id: string;
    automatic: boolean;
    elements: CaseElement[];
    expected: SceneEntry[];
  }[];
}>("scene_numbers.json");

function elementFrom({ omitted_text, ...rest }: CaseElement): ScreenplayElement {
  return omitted_text === undefined ? rest : { ...rest, omitted_scene: { text: omitted_text } };
}

describe("scene numbers", () => {
  it.each(table.fill)("fill: $id", ({ numbers, automatic, expected }) => {
    expect(fillSceneNumbers(numbers, automatic)).toEqual(expected);
  });
  it.each(table.drop_auto)("drop: $id", ({ numbers, expected }) => {
    expect(dropAutoSceneNumbers(numbers)).toEqual(expected);
  });
  it.each(table.normalize)("normalize: $id", ({ text, expected }) => {
    expect(normalizeSceneNumber(text)).toBe(expected);
  });
  it.each(table.renumber)("renumber: $id", ({ numbers, options, expected }) => {
    const before = numbers.slice();
    expect(renumberScenes(numbers, options)).toEqual(expected);
    expect(numbers).toEqual(before);
  });
  it("reads the first number and letter indexes", () => {
    expect(firstNumberIn("A12B3")).toBe(12);
    expect(firstNumberIn("X")).toBeNull();
    for (const index of [0, 25, 26, 27, 701, 702])
      expect(letterIndex(lettersFor(index))).toBe(index);
    expect(lettersFor(26)).toBe("AA");
  });
});

describe("scene list", () => {
  it.each(table.collect_scenes)("$id", ({ automatic, elements, expected }) => {
    expect(collectScenes(elements.map(elementFrom), automatic)).toEqual(expected);
  });

  it("keeps its list over edits that touch no heading or act, and remakes it after one that does", () => {
    const heading = (id: string, text: string): ScreenplayElement => ({
      id,
      type: "scene_heading",
      text,
    });
    const action = (id: string, text: string): ScreenplayElement => ({ id, type: "action", text });
    const script = [heading("h1", "INT. A"), action("a1", "x"), heading("h2", "EXT. B")];
    const first = collectScenes(script);
    const typed = [script[0]!, action("a1", "xy"), script[2]!];
    expect(collectScenes(typed)).toBe(first);
    const entered = [...typed.slice(0, 2), action("a2", ""), typed[2]!];
    expect(collectScenes(entered)).toBe(first);
    const relabelled = [heading("h1", "INT. C"), ...entered.slice(1)];
    expect(collectScenes(relabelled).map((scene) => scene.label)).toEqual(["INT. C", "EXT. B"]);
    const turned = [relabelled[0]!, { ...relabelled[1]!, type: "scene_heading" as const }];
    expect(collectScenes([...turned, ...relabelled.slice(2)]).map((scene) => scene.label)).toEqual([
      "INT. C",
      "xy",
      "EXT. B",
    ]);
    const acted = [{ id: "t", type: "new_act" as const, text: "ONE" }, ...relabelled];
    expect(collectScenes(acted)[0]!.act).toEqual({ id: "t", label: "ONE" });
    // The same script as other objects (the editor's copy beside the stored one) shares the list,
    // and typing in either keeps it.
    const copy = relabelled.map((element) => ({ ...element }));
    const shared = collectScenes(relabelled);
    expect(collectScenes(copy)).toBe(shared);
    expect(collectScenes([...relabelled.slice(0, 2), action("a2", "z"), relabelled[3]!])).toBe(
      shared,
    );
    expect(collectScenes([copy[0]!, action("a1", "q"), ...copy.slice(2)])).toBe(shared);
  });
});
