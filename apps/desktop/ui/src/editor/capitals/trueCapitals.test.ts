import { history, undo } from "prosemirror-history";
import { EditorState, TextSelection } from "prosemirror-state";
import { beforeAll, describe, expect, it } from "vitest";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import { editorDocToElements } from "../convert/fromEditor";
import { elementsToEditorDoc } from "../convert/toEditor";
import { remoteMetaKey } from "../meta";
import type { BrevaneDocument, ScreenplayElement } from "../../model/document";
import { createEmptyDocument } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import {
  capitalizeUppercaseElements,
  trueCapitalsPlugin,
  upperCaseSameLength,
  uppercaseElements,
} from "./trueCapitals";

const upper = (type: ElementType) => type === "scene_heading" || type === "character";

function start(): EditorState {
  const elements = [
    {
      id: "h",
      type: "scene_heading",
      text: "int. straße",
      styles: [{ style: "bold", from: 0, to: 4 }],
    },
    { id: "a", type: "action", text: "quiet" },
  ] as ScreenplayElement[];
  const state = EditorState.create({
    doc: elementsToEditorDoc(elements),
    plugins: [history(), trueCapitalsPlugin(upper)],
  });
  return state.apply(state.tr.setSelection(TextSelection.create(state.doc, 12)));
}

beforeAll(fakeLayout);

const texts = (state: EditorState) => editorDocToElements(state.doc).map((e) => e.text);

describe("trueCapitalsPlugin", () => {
  it("stores typed text of an upper-case element in capitals, marks kept, the sharp s unchanged", () => {
    let state = start();
    state = state.applyTransaction(state.tr.insertText(" x")).state;
    expect(texts(state)).toEqual(["INT. STRAßE X", "quiet"]);
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([{ style: "bold", from: 0, to: 4 }]);
    // One Undo takes back the typing with its capitals; the old text is not capitalised again.
    state = state.applyTransaction(undoTr(state)).state;
    expect(texts(state)).toEqual(["int. straße", "quiet"]);
  });

  it("capitalises an element given an upper-case type", () => {
    let state = start();
    state = state.applyTransaction(state.tr.setNodeAttribute(13, "elementType", "character")).state;
    expect(texts(state)).toEqual(["int. straße", "QUIET"]);
  });

  it("leaves other elements and a collaborator's changes alone", () => {
    let state = start();
    state = state.applyTransaction(state.tr.insertText("!", 19)).state;
    expect(texts(state)).toEqual(["int. straße", "quiet!"]);
    state = state.applyTransaction(state.tr.insertText("y", 12).setMeta(remoteMetaKey, true)).state;
    expect(texts(state)[0]).toBe("int. straßey");
  });

  it("types capitals straight into an upper-case element: one step a character, none appended", () => {
    const view = mountView(
      [
        ["action", "calm"],
        ["character", "MA"],
      ],
      [history(), trueCapitalsPlugin(upper)],
    );
    let steps = 0;
    view.setProps({
      dispatchTransaction(tr) {
        const { state, transactions } = view.state.applyTransaction(tr);
        steps += transactions.reduce((sum, applied) => sum + applied.steps.length, 0);
        view.updateState(state);
      },
    });
    typeText(view, "ra ß");
    expect(view.state.doc.child(1).textContent).toBe("MARA ß");
    expect(steps).toBe(4);
    view.destroy();
  });

  it("capitalizeUppercaseElements puts every upper-case element into capitals", () => {
    const state = start();
    const next = state.apply(capitalizeUppercaseElements(state.tr, upper));
    expect(texts(next)).toEqual(["INT. STRAßE", "quiet"]);
  });
});

function undoTr(state: EditorState) {
  let captured = state.tr;
  undo(state, (tr) => (captured = tr));
  return captured;
}

describe("upperCaseSameLength and uppercaseElements", () => {
  it("changes only characters whose capital has the same length", () => {
    expect(upperCaseSameLength("ﬁx straße ǆ")).toBe("ﬁX STRAßE Ǆ");
  });

  it("capitalises upper-case elements under the document's formats, else returns the same document", () => {
    const document: BrevaneDocument = createEmptyDocument();
    document.project.elements = [
      { id: "h", type: "scene_heading", text: "int. bar" },
      { id: "c", type: "character", text: "mara", character_extensions: ["v.o."] },
      { id: "a", type: "action", text: "calm" },
    ];
    const result = uppercaseElements(document);
    expect(result.project.elements.map((e) => [e.text, e.character_extensions])).toEqual([
      ["INT. BAR", undefined],
      ["MARA", ["V.O."]],
      ["calm", undefined],
    ]);
    expect(document.project.elements[0]!.text).toBe("int. bar");
    expect(uppercaseElements(result)).toBe(result);
    document.project.settings.element_formats = { action: { uppercase: true } };
    expect(uppercaseElements(document).project.elements[2]!.text).toBe("CALM");
  });
});
