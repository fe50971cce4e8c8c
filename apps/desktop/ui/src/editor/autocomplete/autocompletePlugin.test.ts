import { history, undoDepth } from "prosemirror-history";
import { EditorState, TextSelection } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { elementsToEditorDoc } from "../convert/toEditor";
import { fakeLayout } from "../../../tests/support/editorTestState";
import { elementMenuPlugin, openElementMenu } from "../elementMenu/elementMenuPlugin";
import type { ScreenplayElement } from "../../model/document";
import { autocompletePlugin, autocompleteState, ghostText } from "./autocompletePlugin";

let view: EditorView | null = null;

beforeAll(fakeLayout);

afterEach(() => {
  view?.destroy();
  view = null;
  document.body.replaceChildren();
});

/** A focused editor on a heading, an empty cue and `last`, the caret at the end of `last`. */
function mount(last: Partial<ScreenplayElement>): EditorView {
  const elements = [
    { id: "h", type: "scene_heading", text: "INT. KITCHEN - DAY" },
    { id: "c", type: "character", text: "MARA" },
    { id: "d", type: "dialogue", text: "Hi." },
    { id: "x", type: "action", text: "", ...last },
  ] as ScreenplayElement[];
  let state = EditorState.create({
    doc: elementsToEditorDoc(elements),
    plugins: [history(), elementMenuPlugin(), autocompletePlugin()],
  });
  state = state.apply(state.tr.setSelection(TextSelection.atEnd(state.doc)));
  const place = document.createElement("div");
  document.body.append(place);
  view = new EditorView(place, { state });
  view.focus();
  return view;
}

function press(view: EditorView, key: string): boolean {
  const event = new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true });
  view.dom.dispatchEvent(event);
  return event.defaultPrevented;
}

const type = (view: EditorView, text: string) =>
  view.dispatch(view.state.tr.insertText(text, view.state.selection.from));

describe("autocompletePlugin", () => {
  it("offers the script's locations with document positions and shows the ghost text", () => {
    const view = mount({ type: "scene_heading", text: "EXT. ki" });
    const { match } = autocompleteState(view.state);
    const end = view.state.doc.content.size - 1;
    expect(match).toMatchObject({ segment: "location", query: "ki", from: end - 2, to: end });
    expect(view.dom.querySelector(".tovik-cue-ghost")?.textContent).toBe("TCHEN - ");
    expect(view.dom.querySelector(".tovik-cue-ghost")?.getAttribute("aria-hidden")).toBe("true");
    const popup = document.querySelector<HTMLElement>(".tovik-cue-popup")!;
    expect(popup.hidden).toBe(false);
    expect(popup.getAttribute("aria-label")).toBe("TovikCue location suggestions");
    expect(view.dom.getAttribute("aria-controls")).toBe(popup.id);
  });

  it("accepts on Tab, replacing the query, and the caret follows the completion", () => {
    const view = mount({ type: "scene_heading", text: "EXT. ki" });
    expect(press(view, "Tab")).toBe(true);
    expect(view.state.doc.lastChild!.textContent).toBe("EXT. KITCHEN - ");
    expect(view.state.selection.from).toBe(view.state.doc.content.size - 1);
  });

  it("moves with the arrows (wrapping) outside the history, keeping the choice while the query stands", () => {
    const view = mount({ type: "transition", text: "" });
    press(view, "ArrowUp");
    expect(autocompleteState(view.state).selected).toBe(11);
    expect(undoDepth(view.state)).toBe(0);
    view.dispatch(view.state.tr.setMeta("redraw", true));
    expect(autocompleteState(view.state).selected).toBe(11);
    type(view, "c");
    expect(autocompleteState(view.state).selected).toBe(0);
  });

  it("dismisses on Escape until the next change", () => {
    const view = mount({ type: "character", text: "" });
    expect(autocompleteState(view.state).match?.suggestions).toEqual([
      { label: "MARA", completion: "MARA" },
    ]);
    press(view, "Escape");
    expect(autocompleteState(view.state).match).toBeNull();
    expect(document.querySelector<HTMLElement>(".tovik-cue-popup")!.hidden).toBe(true);
    type(view, "m");
    expect(autocompleteState(view.state).match?.query).toBe("m");
  });

  it("gives way to the element popup, which then holds the text area", () => {
    const view = mount({ type: "transition", text: "" });
    expect(view.dom.getAttribute("aria-controls")).toMatch(/^tovik-cue-/);
    expect(openElementMenu(view.state, view.dispatch)).toBe(true);
    expect(autocompleteState(view.state).match).toBeNull();
    // The two popups swap in one update.
    expect(view.dom.getAttribute("aria-controls")).toMatch(/^element-menu-/);
    expect(view.dom.getAttribute("aria-expanded")).toBe("true");
  });

  it("offers nothing away from the end of the text", () => {
    const view = mount({ type: "shot", text: "ANG" });
    const inside = TextSelection.create(view.state.doc, view.state.doc.content.size - 2);
    view.dispatch(view.state.tr.setSelection(inside));
    expect(autocompleteState(view.state).match).toBeNull();
  });
});

describe("ghostText", () => {
  it.each([
    ["int", "INT. ", ". "],
    ["(v", "(V.O.)", ".O.)"],
    ["xyz", "MARA", "MARA"],
  ])("after %j the rest of %j is %j", (query, completion, rest) => {
    const match = {
      segment: "intro" as const,
      query,
      from: 0,
      to: 0,
      suggestions: [{ label: "", completion }],
    };
    expect(ghostText(match, 0)).toBe(rest);
  });
});
