import type { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { fakeLayout, select, stateOf } from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import { MemorySpellingService } from "../../services/memorySpellingService";
import {
  misspellings,
  refreshSpelling,
  spellCheckPlugin,
  thesaurusTarget,
} from "./spellCheckPlugin";

fakeLayout();

const underlined = (view: { state: EditorState; dom: HTMLElement }) =>
  [...view.dom.querySelectorAll(".tovikcheck-error")].map((e) => e.textContent);

describe("the spell-check plug-in", () => {
  it("underlines once the service answers, but not the word at the caret while typing", async () => {
    const service = new MemorySpellingService(["the", "cat", "sat"]);
    const view = mountView(
      [["action", "the cat"]],
      [spellCheckPlugin({ service, enabled: () => true })],
    );
    typeText(view, " sta");
    expect(underlined(view)).toEqual([]);
    service.flush(); // the background batch answers
    expect(misspellings(view.state).find().length).toBe(1);
    expect(underlined(view)).toEqual([]); // the caret is still in "sta"
    typeText(view, " ");
    expect(underlined(view)).toEqual(["sta"]);
    view.destroy();
  });

  it("checks other elements again when the cue names change", () => {
    const service = new MemorySpellingService(["waits", "and", "sleeps"]);
    const plugins = [spellCheckPlugin({ service, enabled: () => true })];
    let state = stateOf(
      [
        ["action", "Zorg waits."],
        ["action", "and sleeps"],
        ["character", "ZOR"],
      ],
      plugins,
    );
    service.request(["Zorg", "waits", "and", "sleeps"]);
    service.flush();
    state = state.apply(refreshSpelling(state));
    const words = () =>
      misspellings(state)
        .find()
        .map((d) => state.doc.textBetween(d.from, d.to));
    expect(words()).toEqual(["Zorg"]);
    state = state.apply(state.tr.insertText("G", state.doc.content.size - 1));
    expect(words()).toEqual([]);
  });

  it("turning it off removes every underline without an undo step", () => {
    let on = true;
    const service = new MemorySpellingService([]);
    let state = stateOf([["action", "wrold"]], [spellCheckPlugin({ service, enabled: () => on })]);
    service.request(["wrold"]);
    service.flush();
    state = state.apply(refreshSpelling(state));
    expect(misspellings(state).find()).toHaveLength(1);
    on = false;
    state = state.apply(refreshSpelling(state));
    expect(misspellings(state).find()).toHaveLength(0);
  });

  it("finds the thesaurus word at the caret or in a short selection", () => {
    const state = stateOf([["action", "the dark sea"]]);
    expect(thesaurusTarget(select(state, [0, 5]))?.word).toBe("dark");
    expect(thesaurusTarget(select(state, [0, 3], [0, 9]))?.word).toBe("dark");
  });
});
