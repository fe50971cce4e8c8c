import { TextSelection } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { fakeLayout, positionIn } from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import { sceneNumberEditing } from "./sceneNumberEditing";

fakeLayout();

describe("editing a scene number with F2", () => {
  it.each([
    ["in the second scene", 3, {}, [1]],
    ["before the first heading", 0, {}, []],
    ["with Ctrl held", 3, { ctrlKey: true }, []],
  ])("%s", (_name, element, modifiers, expected) => {
    const asked: number[] = [];
    const view = mountView(
      [
        ["action", "cold open"],
        ["scene_heading", "INT. A"],
        ["scene_heading", "INT. B"],
        ["action", "b"],
      ],
      [sceneNumberEditing(() => (index) => asked.push(index))],
    );
    const pos = positionIn(view.state, element, 0);
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, pos)));
    const event = new KeyboardEvent("keydown", { key: "F2", ...modifiers });
    view.someProp("handleKeyDown", (handle) => handle(view, event));
    expect(asked).toEqual(expected);
    view.destroy();
  });
});
