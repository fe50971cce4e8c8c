import { history, undo } from "prosemirror-history";
import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { editorDocToElements, notesOfDoc } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import {
  run,
  testElements,
  typesAndTexts,
  type TestElement,
} from "../../../tests/support/editorTestState";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import {
  deleteSceneCommand,
  insertSceneCommand,
  isSceneOmitted,
  moveSceneCommand,
  sceneNumbers,
  setSceneNumbersCommand,
  toggleOmittedScene,
  updateSceneHeadings,
} from "./sceneCommands";

function script(elements: TestElement[], notes: TovikNote[] = []): EditorState {
  const doc = scriptToEditorDoc({ elements: testElements(elements), notes });
  return EditorState.create({ doc, plugins: [history()] });
}

const texts = (state: EditorState) => typesAndTexts(state).map(([, text]) => text);
const three: TestElement[] = [
  ["scene_heading", "A"],
  ["action", "a"],
  ["new_act", "ACT"],
  ["scene_heading", "B"],
  ["scene_heading", "C"],
  ["action", "c"],
];

describe("scene commands", () => {
  it.each([
    ["down past the last", 0, 2, ["ACT", "B", "C", "c", "A", "a"]],
    ["up before the first", 2, 0, ["C", "c", "A", "a", "ACT", "B"]],
    ["down by one, the act stays", 0, 1, ["ACT", "B", "A", "a", "C", "c"]],
  ])("moves a scene %s", (_name, from, to, expected) => {
    const moved = run(script(three), moveSceneCommand(from, to))!;
    expect(texts(moved)).toEqual(expected);
    expect(moved.selection.$head.parent.textContent).toBe(texts(script(three))[from === 2 ? 4 : 0]);
  });

  it("refuses a scene out of range", () => {
    expect(run(script(three), moveSceneCommand(0, 3))).toBe(null);
    expect(run(script(three), deleteSceneCommand(5))).toBe(null);
  });

  it("inserts into an empty script by replacing its element, else before the scene", () => {
    const empty = run(
      script([["action", ""]]),
      insertSceneCommand(0, { id: "n", heading: "INT. X", action: "Go." }),
    )!;
    expect(typesAndTexts(empty)).toEqual([
      ["scene_heading", "INT. X"],
      ["action", "Go."],
    ]);
    expect(editorDocToElements(empty.doc)[0]!.id).toBe("n");
    expect(texts(run(script(three), insertSceneCommand(1, { id: "n", heading: "N" }))!)).toEqual([
      "A",
      "a",
      "ACT",
      "N",
      "B",
      "C",
      "c",
    ]);
  });

  it("deleting the only scene leaves one empty heading", () => {
    const state = run(
      script([
        ["scene_heading", "A"],
        ["action", "a"],
      ]),
      deleteSceneCommand(0),
    )!;
    expect(typesAndTexts(state)).toEqual([["scene_heading", ""]]);
  });

  it("updates headings, synopses and numbers", () => {
    let state = run(
      script(three),
      updateSceneHeadings(["e1", "e4"], { heading: "INT. NEW", synopsis: "s" }),
    )!;
    expect(texts(state)[0]).toBe("INT. NEW");
    expect(editorDocToElements(state.doc)[3]).toMatchObject({ text: "INT. NEW", synopsis: "s" });
    expect(run(state, updateSceneHeadings(["e2"], { heading: "x" }))).toBe(null);
    state = run(state, setSceneNumbersCommand(["1", undefined, "3A"]))!;
    expect(sceneNumbers(state)).toEqual(["1", null, "3A"]);
  });

  it("omits and restores a scene with its styles, note and number", () => {
    const action: ScreenplayElement = {
      id: "e2",
      type: "action",
      text: "Rain falls.",
      styles: [{ style: "bold", from: 0, to: 4 }],
      page_locks: [{ page: "1", offset: 0 } as never],
    };
    const note: TovikNote = {
      id: "n",
      text: "wet?",
      anchor: { from: { element_id: "e2", offset: 0 }, to: { element_id: "e2", offset: 4 } },
    };
    const heading: ScreenplayElement = {
      id: "e1",
      type: "scene_heading",
      text: "INT. A",
      scene_number: "7",
    };
    const before = script([heading, action, ["scene_heading", "B"]], [note]);
    const omitted = run(before, toggleOmittedScene(0))!;
    expect(texts(omitted)).toEqual(["OMITTED", "B"]);
    expect(isSceneOmitted(omitted, 0)).toBe(true);
    expect(notesOfDoc(omitted.doc)).toEqual([]);
    const restored = run(omitted, toggleOmittedScene(0))!;
    const [h, a] = editorDocToElements(restored.doc);
    expect(h).toMatchObject({ id: "e1", text: "INT. A", scene_number: "7" });
    expect(h!.omitted_scene).toBeUndefined();
    expect(a).toEqual({
      id: "e2",
      type: "action",
      text: "Rain falls.",
      styles: [{ style: "bold", from: 0, to: 4 }],
    });
    expect(notesOfDoc(restored.doc)).toEqual([note]);
    expect(texts(run(omitted, undo)!)).toEqual(["INT. A", "Rain falls.", "B"]);
  });
});
