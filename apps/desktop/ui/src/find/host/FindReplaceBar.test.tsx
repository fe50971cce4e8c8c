import { act, fireEvent, render, screen } from "@testing-library/react";
import { history } from "prosemirror-history";
import { TextSelection, type EditorState } from "prosemirror-state";
import { describe, expect, it, vi } from "vitest";
import { findPlugin } from "../../editor/find/findPlugin";
import { createScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { editorDocToElements } from "../../editor/convert/fromEditor";
import { mountView } from "../../../tests/support/editorTestView";
import { fakeLayout, type TestElement } from "../../../tests/support/editorTestState";
import { FindReplaceBar, type FindReplaceBarProps } from "./FindReplaceBar";
import { findBarInitialText, findCountLabel, openFindBar, replaceAllMessage } from "./findBarTexts";

fakeLayout();

const script: TestElement[] = [
  ["scene_heading", "INT. BARN - NIGHT"],
  ["action", "Ada feeds the horse. The horse eats."],
  ["character", "ADA"],
  ["dialogue", "Good horse."],
];

/** A real editor over `elements` behind the handle the bar uses, reporting every transaction. */
function editorOf(elements: TestElement[] = script) {
  const view = mountView(elements, [findPlugin(), history()]);
  const listeners = new Set<(state: EditorState) => void>();
  view.setProps({
    dispatchTransaction: (tr) => {
      view.updateState(view.state.apply(tr));
      for (const listener of [...listeners]) listener(view.state);
    },
  });
  const handle = createScriptEditorHandle({
    view: () => view,
    pictureSize: () => ({ width: 1, height: 1 }),
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  });
  const texts = () => editorDocToElements(view.state.doc).map((element) => element.text);
  return { view, handle, texts };
}

function showBar(props: Partial<FindReplaceBarProps> = {}, editor = editorOf()) {
  const onStatus = vi.fn();
  const onClose = vi.fn();
  const all: FindReplaceBarProps = {
    target: () => editor.handle,
    replace: false,
    initialText: "",
    focusToken: 1,
    onStatus,
    onClose,
    ...props,
  };
  const shown = render(<FindReplaceBar {...all} />);
  const find = screen.getByLabelText("Find") as HTMLInputElement;
  const count = () => document.querySelector(".find-bar__count")!.textContent;
  const type = (field: HTMLElement, text: string) =>
    act(() => void fireEvent.change(field, { target: { value: text } }));
  const key = (field: HTMLElement, init: KeyboardEventInit) =>
    act(() => void fireEvent.keyDown(field, init));
  const again = (changes: Partial<FindReplaceBarProps>) =>
    shown.rerender(<FindReplaceBar {...all} {...changes} />);
  return { ...editor, find, count, type, key, again, onStatus, onClose, unmount: shown.unmount };
}

describe("findBarTexts", () => {
  it.each([
    ["", { count: 3, current: 0 }, ""],
    ["horse", { count: 0, current: -1 }, "No results"],
    ["horse", { count: 12, current: 2 }, "3 of 12"],
    ["horse", { count: 12, current: -1 }, "12 found"],
  ])("labels %j with %j as %j", (text, status, label) => {
    expect(findCountLabel(text, status)).toBe(label);
  });

  it.each([
    [0, '"mare" is not in the script.'],
    [1, 'Replaced 1 match of "mare". Undo puts them all back.'],
    [3, 'Replaced 3 matches of "mare". Undo puts them all back.'],
  ])("reports Replace All of %d as %j", (count, message) => {
    expect(replaceAllMessage("mare", count)).toBe(message);
  });

  it("keeps replace mode and raises the token on each request", () => {
    const find = openFindBar(null, false, "ADA");
    const replace = openFindBar(find, true, "");
    expect([find, replace, openFindBar(replace, false, "x")]).toEqual([
      { replace: false, token: 1, text: "ADA" },
      { replace: true, token: 2, text: "" },
      { replace: true, token: 3, text: "x" },
    ]);
  });

  it("starts from a focused selection of 1 to 80 characters on one line", () => {
    const long = "x".repeat(81);
    const { view } = editorOf([
      ["action", `the horse\nlater ${long}`],
      ["action", "Ada"],
    ]);
    const select = (from: number, to: number) =>
      view.dispatch(view.state.tr.setSelection(textSelection(view.state, from, to)));
    select(5, 10);
    expect(findBarInitialText(view)).toBe("horse");
    select(1, 100);
    expect(findBarInitialText(view)).toBe("");
    select(5, 15);
    expect(findBarInitialText(view)).toBe("");
    select(5, 5);
    expect(findBarInitialText(view)).toBe("");
    select(5, 10);
    view.dom.blur();
    expect(findBarInitialText(view)).toBe("");
  });
});

const textSelection = (state: EditorState, from: number, to: number) =>
  TextSelection.create(state.doc, from, to);

describe("FindReplaceBar", () => {
  it("counts matches in every element or in the one kind chosen", () => {
    const bar = showBar({ initialText: "ada" });
    expect(bar.count()).toBe("2 found");
    const filter = screen.getByLabelText("Search in") as HTMLSelectElement;
    expect(filter.options[0]!.text).toBe("All elements");
    expect(filter.options).toHaveLength(15);
    act(() => void fireEvent.change(filter, { target: { value: "dialogue" } }));
    expect(bar.count()).toBe("No results");
    expect(bar.find.parentElement!.querySelector(".is-empty")).not.toBeNull();
    act(() => void fireEvent.change(filter, { target: { value: "character" } }));
    expect(bar.count()).toBe("1 found");
    fireEvent.click(screen.getByLabelText("Match case"));
    bar.type(bar.find, "Ada");
    expect(bar.count()).toBe("No results");
  });

  it("goes through the matches with Enter, F3 and Shift, wrapping at both ends", () => {
    const bar = showBar();
    bar.type(bar.find, "horse");
    expect(bar.count()).toBe("3 found");
    const seen: string[] = [];
    const steps: KeyboardEventInit[] = [
      { key: "Enter" },
      { key: "F3" },
      { key: "Enter" },
      { key: "Enter" },
      { key: "Enter", shiftKey: true },
      { key: "F3", shiftKey: true },
      { key: "F3", shiftKey: true },
    ];
    for (const step of steps) {
      bar.key(bar.find, step);
      seen.push(bar.count());
    }
    expect(seen).toEqual(["1 of 3", "2 of 3", "3 of 3", "1 of 3", "3 of 3", "2 of 3", "1 of 3"]);
    const { from, to } = bar.view.state.selection;
    expect(bar.view.state.doc.textBetween(from, to)).toBe("horse");

    // A caret moved away from the match turns the number back into a count.
    act(() =>
      bar.view.dispatch(bar.view.state.tr.setSelection(textSelection(bar.view.state, 2, 2))),
    );
    expect(bar.count()).toBe("3 found");
  });

  it("replaces every match as one step that one Undo takes back, and reports it", () => {
    const bar = showBar({ replace: true, initialText: "horse" });
    const replaceField = screen.getByLabelText("Replace with") as HTMLInputElement;
    expect(document.activeElement).toBe(replaceField);
    bar.type(replaceField, "mare");
    fireEvent.click(screen.getByText("Replace All"));
    expect(bar.texts()).toEqual([
      "INT. BARN - NIGHT",
      "Ada feeds the mare. The mare eats.",
      "ADA",
      "Good mare.",
    ]);
    expect(bar.onStatus).toHaveBeenCalledWith(replaceAllMessage("horse", 3));
    expect(bar.count()).toBe("No results");
    expect((screen.getByText("Replace All") as HTMLButtonElement).disabled).toBe(true);

    // Ctrl+Enter is not held back by the count.
    bar.key(replaceField, { key: "Enter", ctrlKey: true });
    expect(bar.onStatus).toHaveBeenLastCalledWith('"horse" is not in the script.');

    act(() => void bar.handle.undo());
    expect(bar.texts()).toEqual(script.map((element) => element[1]));
    expect(bar.count()).toBe("3 found");
  });

  it("replaces one match at a time, the first press only finding one", () => {
    const bar = showBar({ replace: true, initialText: "horse" });
    const replaceField = screen.getByLabelText("Replace with") as HTMLInputElement;
    bar.type(replaceField, "");
    bar.key(replaceField, { key: "Enter" });
    expect(bar.count()).toBe("1 of 3");
    bar.key(replaceField, { key: "Enter" });
    expect(bar.texts()[1]).toBe("Ada feeds the . The horse eats.");
    expect(bar.count()).toBe("1 of 2");
  });

  it("takes a new request's text, keeps its own on an empty one, and cleans up on close", () => {
    const bar = showBar({ initialText: "horse" });
    bar.again({ focusToken: 2, initialText: "" });
    expect(bar.find.value).toBe("horse");
    bar.again({ focusToken: 3, initialText: "Ada" });
    expect(bar.find.value).toBe("Ada");
    expect(document.activeElement).toBe(bar.find);
    expect([bar.find.selectionStart, bar.find.selectionEnd]).toEqual([0, 3]);
    expect(screen.queryByLabelText("Replace with")).toBeNull();
    bar.again({ focusToken: 4, initialText: "", replace: true });
    expect(document.activeElement).toBe(screen.getByLabelText("Replace with"));

    bar.key(bar.find, { key: "Escape" });
    expect(bar.onClose).toHaveBeenCalledOnce();
    expect(bar.view.dom.querySelector(".bv-find-match")).not.toBeNull();
    bar.unmount();
    expect(bar.view.dom.querySelector(".bv-find-match")).toBeNull();
    expect(bar.handle.findStatus()).toEqual({ count: 0, current: -1 });
  });

  it("does nothing without an editor", () => {
    const bar = showBar({ target: () => null, replace: true, initialText: "horse" });
    expect(bar.count()).toBe("No results");
    bar.key(screen.getByLabelText("Replace with"), { key: "Enter", ctrlKey: true });
    expect(bar.onStatus).not.toHaveBeenCalled();
  });
});
