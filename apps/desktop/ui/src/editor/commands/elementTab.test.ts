import { describe, expect, it } from "vitest";
import {
  caretOf,
  run,
  select,
  stateOf,
  typesAndTexts,
} from "../../../tests/support/editorTestState";
import { nextElementType } from "../../model/elementTypes";
import { elementMenuPlugin, elementMenuState } from "../elementMenu/elementMenuPlugin";
import { tabElementCommand } from "./elementTab";

const tab = tabElementCommand(nextElementType);
const script = () =>
  stateOf(
    [
      ["scene_heading", "INT. DOCK - NIGHT"],
      ["action", "Mara waits."],
      ["dialogue", ""],
    ],
    [elementMenuPlugin()],
  );

describe("Tab in the script", () => {
  it.each([
    {
      what: "on an empty element opens the popup there",
      from: [2, 0],
      to: undefined,
      elements: 3,
      caret: [2, 0],
      selected: "Scene Heading",
      inText: false,
    },
    {
      what: "at the end of a written element splits off the next one as Enter would",
      from: [1, 11],
      to: undefined,
      elements: 4,
      caret: [2, 0],
      selected: "Scene Heading",
      inText: false,
    },
    {
      what: "inside the text changes the element's own type, its type selected",
      from: [1, 4],
      to: undefined,
      elements: 3,
      caret: [1, 4],
      selected: "Action",
      inText: true,
    },
    {
      what: "over a selection in one element collapses it to its end",
      from: [0, 0],
      to: [0, 4],
      elements: 3,
      caret: [0, 4],
      selected: "Scene Heading",
      inText: true,
    },
  ] as const)("$what", ({ from, to, elements, caret, selected, inText }) => {
    const after = run(select(script(), [...from], to && [...to]), tab)!;
    expect(after.doc.childCount).toBe(elements);
    expect(caretOf(after)).toEqual(caret);
    const menu = elementMenuState(after);
    expect(menu).toMatchObject({ open: true, inText, anchor: after.selection.from });
    expect(["General", "Scene Heading", "Action"][menu.selected]).toBe(selected);
  });

  it("the split keeps the text and gives the new element the next type", () => {
    const after = run(select(script(), [1, 11]), tab)!;
    expect(typesAndTexts(after).slice(1, 3)).toEqual([
      ["action", "Mara waits."],
      ["action", ""],
    ]);
  });

  it("across two elements keeps the key without acting", () => {
    const before = select(script(), [0, 2], [1, 2]);
    expect(run(before, tab)).toBe(before);
  });
});
