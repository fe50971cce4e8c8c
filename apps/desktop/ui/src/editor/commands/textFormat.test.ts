import { describe, expect, it } from "vitest";
import { editorDocToElements } from "../convert/fromEditor";
import { run, select, stateOf } from "../../../tests/support/editorTestState";
import { changeCaseCommand, setColorMark, toggleStyleMark } from "./textFormat";

describe("changeCaseCommand", () => {
  it.each([
    ["title", "mother-in-law", "Mother-In-Law"],
    ["title", "o'neil", "O'neil"],
    ["title", 'say "HELLO" (now)/then', 'Say "Hello" (Now)/Then'],
    ["upper", "straße", "STRASSE"],
    ["lower", "MARA Lee", "mara lee"],
  ] as const)("%s case of %s is %s", (mode, text, expected) => {
    const state = run(
      select(stateOf([["action", text]]), [0, 0], [0, -1]),
      changeCaseCommand(mode),
    )!;
    expect(state.doc.textContent).toBe(expected);
    expect(state.selection.from).toBe(1);
    expect(state.selection.to).toBe(1 + expected.length);
  });

  it("keeps marks and counts a word split across runs as one", () => {
    let state = stateOf([
      { id: "e", type: "action", text: "mother", styles: [{ style: "bold", from: 0, to: 3 }] },
    ]);
    state = run(select(state, [0, 0], [0, -1]), changeCaseCommand("title"))!;
    expect(editorDocToElements(state.doc)[0]).toMatchObject({
      text: "Mother",
      styles: [{ style: "bold", from: 0, to: 3 }],
    });
  });

  it("does not apply to an empty selection", () => {
    expect(run(stateOf([["action", "a"]]), changeCaseCommand("upper"))).toBeNull();
  });
});

describe("style and colour commands", () => {
  it("toggleStyleMark removes a style when any part of the range has it, else adds it", () => {
    let state = stateOf([
      { id: "e", type: "action", text: "abcd", styles: [{ style: "bold", from: 0, to: 1 }] },
    ]);
    state = run(select(state, [0, 0], [0, 4]), toggleStyleMark("bold"))!;
    expect(editorDocToElements(state.doc)[0]!.styles).toBeUndefined();
    state = run(state, toggleStyleMark("bold"))!;
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([{ style: "bold", from: 0, to: 4 }]);
  });

  it("toggleStyleMark names a mark the schema lacks", () => {
    expect(() => toggleStyleMark("shadow")).toThrow("The screenplay schema has no shadow mark");
  });

  it("setColorMark replaces the colour of a range, or clears it", () => {
    let state = select(stateOf([["action", "abcd"]]), [0, 1], [0, 3]);
    state = run(state, setColorMark("color", "#1565c0"))!;
    state = run(select(state, [0, 0], [0, 2]), setColorMark("color", "#c62828"))!;
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([
      { style: "color", from: 0, to: 2, value: "#c62828" },
      { style: "color", from: 2, to: 3, value: "#1565c0" },
    ]);
    state = run(select(state, [0, 0], [0, 4]), setColorMark("color", null))!;
    expect(editorDocToElements(state.doc)[0]!.styles).toBeUndefined();
  });

  it("setColorMark with the caret sets what is typed next", () => {
    let state = run(
      select(stateOf([["action", "ab"]]), [0, 1]),
      setColorMark("highlight", "#fff176"),
    )!;
    state = state.apply(state.tr.insertText("x"));
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([
      { style: "highlight", from: 1, to: 2, value: "#fff176" },
    ]);
  });
});
