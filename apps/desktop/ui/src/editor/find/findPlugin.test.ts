import { history, undo } from "prosemirror-history";
import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { run, select, stateOf, typesAndTexts } from "../../../tests/support/editorTestState";
import {
  findNextCommand,
  findStatus,
  findPlugin,
  replaceAllCommand,
  replaceCommand,
  setFindQuery,
  type FindQuery,
} from "./findPlugin";

const query = (text: string, more: Partial<FindQuery> = {}): FindQuery => ({
  text,
  matchCase: false,
  wholeWord: false,
  ...more,
});

function searched(texts: string[], q: FindQuery): EditorState {
  const state = stateOf(
    texts.map((text) => ["action", text]),
    [history(), findPlugin()],
  );
  return state.apply(setFindQuery(state.tr, q));
}

function matchedTexts(state: EditorState): string[] {
  return state.plugins
    .map((plugin) => plugin.getState(state))
    .flatMap((value) => (value?.matches ?? []) as { from: number; to: number }[])
    .map((m) => state.doc.textBetween(m.from, m.to));
}

describe("find", () => {
  it.each([
    [
      "whole word finds ANN alone",
      ["ANN, ANNA and ANN'S. Ann\u2019s"],
      query("ann", { wholeWord: true }),
      ["ANN"],
    ],
    ["case-insensitive by default", ["Ann and ANN"], query("ann"), ["Ann", "ANN"]],
    ["match case", ["Ann and ANN"], query("ANN", { matchCase: true }), ["ANN"]],
    ["text is literal", ["a.b axb (x)"], query("a.b"), ["a.b"]],
    ["brackets are literal", ["a.b axb (x)"], query("(x)"), ["(x)"]],
    [
      "every special character is literal",
      ["x a-b.(c)[d]{e}|f/g\\h^$*+? y"],
      query("a-b.(c)[d]{e}|f/g\\h^$*+?"),
      ["a-b.(c)[d]{e}|f/g\\h^$*+?"],
    ],
    ["never across elements", ["end ab", "cd"], query("abcd"), []],
    ["empty text finds nothing", ["abc"], query(""), []],
  ])("%s", (_name, texts, q, expected) => {
    expect(matchedTexts(searched(texts as string[], q))).toEqual(expected);
  });

  it("searches only the listed element types", () => {
    let state = stateOf(
      [
        ["action", "door"],
        ["dialogue", "door"],
      ],
      [findPlugin()],
    );
    state = state.apply(setFindQuery(state.tr, query("door", { elementTypes: ["dialogue"] })));
    expect(findStatus(state).count).toBe(1);
  });

  it("find next wraps forward and backward and marks the current match", () => {
    let state = searched(["x a x", "x"], query("x"));
    state = run(state, findNextCommand(1))!;
    expect(findStatus(state)).toEqual({ count: 3, current: 0 });
    state = run(state, findNextCommand(-1))!;
    expect(findStatus(state)).toEqual({ count: 3, current: 2 });
    state = run(state, findNextCommand(1))!;
    expect(findStatus(state).current).toBe(0);
  });

  it("replace outside a match selects the next one, then replaces it", () => {
    let state = select(searched(["cat dog cat"], query("cat")), [0, 5]);
    state = run(state, replaceCommand("owl"))!;
    expect(typesAndTexts(state)).toEqual([["action", "cat dog cat"]]);
    expect(findStatus(state).current).toBe(1);
    state = run(state, replaceCommand("owl"))!;
    expect(typesAndTexts(state)).toEqual([["action", "cat dog owl"]]);
    expect(state.selection.from).toBe(1); // wraps to the first match
  });

  it("replace all reports the count and one undo restores everything", () => {
    let count = -1;
    const before = searched(["cat", "a cat", "cat!"], query("cat"));
    const after = run(
      before,
      replaceAllCommand("dog", (n) => (count = n)),
    )!;
    expect(count).toBe(3);
    expect(typesAndTexts(after).map(([, t]) => t)).toEqual(["dog", "a dog", "dog!"]);
    expect(typesAndTexts(run(after, undo)!).map(([, t]) => t)).toEqual(["cat", "a cat", "cat!"]);
    expect(
      run(
        searched(["x"], query("q")),
        replaceAllCommand("y", (n) => (count = n)),
      ),
    ).toBe(null);
    expect(count).toBe(0);
  });

  it("one undo takes back a Replace All made right after typing, and the typing stays", () => {
    const before = searched(["cat"], query("cat"));
    const typed = before.apply(before.tr.insertText(" cat", 4));
    const after = run(typed, replaceAllCommand("dog"))!;
    expect(typesAndTexts(after).map(([, t]) => t)).toEqual(["dog dog"]);
    expect(typesAndTexts(run(after, undo)!).map(([, t]) => t)).toEqual(["cat cat"]);
  });
});
