import { history, undoDepth } from "prosemirror-history";
import { EditorState, TextSelection } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { scriptKeymap } from "../keymap";
import type { ScreenplayElement } from "../../model/document";
import { nextElementType } from "../../model/elementTypes";
import { elementMenuItems, elementMenuPlugin, elementMenuState } from "./elementMenuPlugin";

let view: EditorView | null = null;

beforeAll(fakeLayout);

afterEach(() => {
  view?.destroy();
  view = null;
  document.body.replaceChildren();
});

/** An editor on an empty action after a non-empty one, focused, the caret in the empty one. */
function mount(): EditorView {
  const elements = [
    { id: "a", type: "action", text: "Go." },
    { id: "b", type: "action", text: "" },
  ] as ScreenplayElement[];
  let state = EditorState.create({
    doc: elementsToEditorDoc(elements),
    plugins: [history(), elementMenuPlugin(), scriptKeymap({ nextElement: nextElementType })],
  });
  state = state.apply(state.tr.setSelection(TextSelection.create(state.doc, 6)));
  const place = document.createElement("div");
  document.body.append(place);
  view = new EditorView(place, { state });
  view.focus();
  return view;
}

function press(view: EditorView, key: string, init: KeyboardEventInit = {}): boolean {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...init });
  view.dom.dispatchEvent(event);
  return event.defaultPrevented;
}

const popup = () => document.querySelector<HTMLElement>(".element-menu-popup")!;

describe("element popup", () => {
  it("opens on Enter in an empty element, showing every entry, Scene Heading selected", () => {
    const view = mount();
    expect(press(view, "Enter")).toBe(true);
    expect(view.state.doc.childCount).toBe(2);
    expect(elementMenuState(view.state)).toMatchObject({ open: true, selected: 1, anchor: 6 });
    expect(popup().hidden).toBe(false);
    expect(popup().getAttribute("aria-label")).toBe("Screenplay elements");
    const options = Array.from(popup().querySelectorAll(".element-menu-popup__option"));
    expect(options.map((option) => option.textContent)).toEqual(
      elementMenuItems.map((item) => `[${item.letter}] ${item.label}`),
    );
    expect(options[1]!.classList.contains("is-selected")).toBe(true);
    expect(view.dom.getAttribute("aria-controls")).toBe(popup().id);
    expect(view.dom.getAttribute("aria-activedescendant")).toBe(`${popup().id}-option-1`);
  });

  it.each([
    ["c", "character"],
    ["C", "character"],
    ["f", "end_of_script"],
  ])("gives the type of the letter %s", (key, type) => {
    const view = mount();
    press(view, "Enter");
    expect(press(view, key)).toBe(true);
    expect(view.state.doc.child(1).attrs.elementType).toBe(type);
    expect(elementMenuState(view.state).open).toBe(false);
    expect(view.dom.getAttribute("aria-expanded")).toBe("false");
    expect(view.dom.hasAttribute("aria-controls")).toBe(false);
  });

  it("moves with the arrows, wrapping at both ends, and gives the selected type on Enter", () => {
    const view = mount();
    press(view, "Enter");
    press(view, "ArrowUp");
    press(view, "ArrowUp");
    expect(elementMenuState(view.state).selected).toBe(elementMenuItems.length - 1);
    press(view, "ArrowDown");
    press(view, "Enter");
    expect(view.state.doc.child(1).attrs.elementType).toBe("general_text");
  });

  it.each([["q"], ["Shift"], ["Escape"]])("closes on %s without choosing", (key) => {
    const view = mount();
    press(view, "Enter");
    press(view, key);
    expect(elementMenuState(view.state).open).toBe(false);
    expect(view.state.doc.child(1).attrs.elementType).toBe("action");
  });

  it("closes when the caret leaves the empty element, and keeps its changes out of the history", () => {
    const view = mount();
    press(view, "Enter");
    press(view, "ArrowDown");
    expect(undoDepth(view.state)).toBe(0);
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, 2)));
    expect(elementMenuState(view.state).open).toBe(false);
    expect(popup().hidden).toBe(true);
  });

  it("chooses with a mouse press on an entry and removes the popup with the editor", () => {
    const view = mount();
    press(view, "Enter");
    const option = popup().querySelectorAll(".element-menu-popup__option")[5]!;
    option.dispatchEvent(new MouseEvent("mousedown", { bubbles: true, cancelable: true }));
    expect(view.state.doc.child(1).attrs.elementType).toBe("dialogue");
    view.destroy();
    expect(document.querySelector(".element-menu-popup")).toBeNull();
  });
});
