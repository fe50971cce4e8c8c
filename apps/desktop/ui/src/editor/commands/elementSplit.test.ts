import { baseKeymap } from "prosemirror-commands";
import { describe, expect, it } from "vitest";
import { elementMenuPlugin, elementMenuState } from "../elementMenu/elementMenuPlugin";
import { resolveElementFormat, type ElementFormats } from "../../model/elementFormats";
import type { ElementType } from "../../model/elementTypes";
import {
  caretOf,
  run,
  select,
  stateOf,
  typesAndTexts,
  type TestElement,
} from "../../../tests/support/editorTestState";
import {
  pageBreakCommand,
  removePageBreak,
  removePageBreakBackspace,
  splitElementCommand,
} from "./elementSplit";

const nextOf =
  (formats: ElementFormats = {}) =>
  (type: ElementType) =>
    resolveElementFormat({ page_size: "letter", element_formats: formats }, type).next_element;
const enter = splitElementCommand(nextOf());
const modEnter = pageBreakCommand(nextOf());

function script(elements: TestElement[], caret: [number, number]) {
  return select(stateOf(elements, [elementMenuPlugin()]), caret);
}

const breaks = (state: ReturnType<typeof script>) => {
  const out: boolean[] = [];
  state.doc.forEach((node) => out.push(node.attrs.pageBreak));
  return out;
};

describe("Enter", () => {
  it.each([
    ["character", "dialogue"],
    ["dialogue", "action"],
    ["new_act", "scene_heading"],
    ["parenthetical", "dialogue"],
  ])("at the end of a %s makes a %s", (type, next) => {
    const state = run(script([[type, "TEXT"]], [0, -1]), enter)!;
    expect(typesAndTexts(state)).toEqual([
      [type, "TEXT"],
      [next, ""],
    ]);
    expect(caretOf(state)).toEqual([1, 0]);
  });

  it("follows the document's next-element override", () => {
    const state = run(
      script([["action", "Go."]], [0, -1]),
      splitElementCommand(nextOf({ action: { next_element: "character" } })),
    )!;
    expect(typesAndTexts(state)[1]).toEqual(["character", ""]);
  });

  it("splits a heading in the middle: the rest becomes an action with a fresh id", () => {
    const heading = { id: "h", type: "scene_heading", text: "INT. HOUSE", scene_number: "7" };
    const state = run(script([heading as never], [0, 4]), enter)!;
    expect(typesAndTexts(state)).toEqual([
      ["scene_heading", "INT."],
      ["action", " HOUSE"],
    ]);
    expect(state.doc.child(0).attrs).toMatchObject({ id: "h", sceneNumber: "7" });
    expect(state.doc.child(1).attrs).toMatchObject({ sceneNumber: null });
    expect(state.doc.child(1).attrs.id).not.toBe("h");
  });

  it("at the start of a non-empty element puts an element of its type before it, with its page break", () => {
    const dialogue = { id: "d", type: "dialogue", text: "Hi.", starts_new_page: true };
    const state = run(script([dialogue as never], [0, 0]), enter)!;
    expect(typesAndTexts(state)).toEqual([
      ["dialogue", ""],
      ["dialogue", "Hi."],
    ]);
    expect(breaks(state)).toEqual([true, false]);
    expect(caretOf(state)).toEqual([1, 0]);
    expect(state.doc.child(1).attrs.id).toBe("d");
  });

  it("deletes a selection first", () => {
    const state = run(select(stateOf([["action", "abcdef"]]), [0, 2], [0, 4]), enter)!;
    expect(typesAndTexts(state)).toEqual([
      ["action", "ab"],
      ["action", "ef"],
    ]);
  });

  it("on an empty element opens the popup and adds nothing", () => {
    const state = run(script([["action", ""]], [0, 0]), enter)!;
    expect(state.doc.childCount).toBe(1);
    expect(elementMenuState(state)).toMatchObject({ open: true, selected: 1, anchor: 1 });
  });
});

describe("Mod-Enter", () => {
  it("at the start of an element makes it start a page", () => {
    const state = run(
      script(
        [
          ["action", "a"],
          ["action", "b"],
        ],
        [1, 0],
      ),
      modEnter,
    )!;
    expect(breaks(state)).toEqual([false, true]);
    expect(caretOf(state)).toEqual([1, 0]);
  });

  it("inside the text splits off an element of the same type that starts a page", () => {
    const state = run(script([["dialogue", "abcd"]], [0, 2]), modEnter)!;
    expect(typesAndTexts(state)).toEqual([
      ["dialogue", "ab"],
      ["dialogue", "cd"],
    ]);
    expect(breaks(state)).toEqual([false, true]);
    expect(caretOf(state)).toEqual([1, 0]);
  });

  it("at the end of an element makes the next start a page, adding nothing", () => {
    const state = run(
      script(
        [
          ["action", "a"],
          ["action", "b"],
        ],
        [0, -1],
      ),
      modEnter,
    )!;
    expect(state.doc.childCount).toBe(2);
    expect(breaks(state)).toEqual([false, true]);
  });

  it("at the end of the last element appends an element of the next type that starts a page", () => {
    const state = run(script([["character", "MARA"]], [0, -1]), modEnter)!;
    expect(typesAndTexts(state)).toEqual([
      ["character", "MARA"],
      ["dialogue", ""],
    ]);
    expect(breaks(state)).toEqual([false, true]);
    expect(caretOf(state)).toEqual([1, 0]);
  });
});

describe("Backspace with a page break", () => {
  const backspace = (state: ReturnType<typeof script>) =>
    run(state, removePageBreakBackspace) ?? run(state, baseKeymap.Backspace!);

  it("first removes only the break, then joins with the element before", () => {
    const start = script(
      [["action", "a"], { id: "b", type: "action", text: "b", starts_new_page: true }],
      [1, 0],
    );
    const once = backspace(start)!;
    expect(typesAndTexts(once)).toEqual([
      ["action", "a"],
      ["action", "b"],
    ]);
    expect(breaks(once)).toEqual([false, false]);
    expect(typesAndTexts(backspace(once)!)).toEqual([["action", "ab"]]);
  });

  it("removePageBreak does not apply without a break", () => {
    expect(run(script([["action", "a"]], [0, 0]), removePageBreak)).toBeNull();
  });
});
