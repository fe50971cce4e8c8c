import { history, undo } from "prosemirror-history";
import type { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { revisionsOfNode } from "../convert/fromEditor";
import { setElementType } from "../commands/elementType";
import {
  positionIn,
  run,
  select,
  stateOf,
  type TestElement,
} from "../../../tests/support/editorTestState";
import { notARevisionMetaKey, remoteMetaKey } from "../meta";
import { revisionLines } from "./revisionLayer";
import type { ScreenplayElement } from "../../model/document";
import type { Revisions } from "../../model/settings";
import { screenplaySchema } from "../schema";
import {
  clearRevisionsCommand,
  hasRevisionMarks,
  markElementsCommand,
  markRevisedCommand,
  revisionMarksKey,
  revisionMarksPlugin,
  revisionRunCounts,
} from "./revisionMarks";

const passes = [
  { id: 1, name: "Blue", color: "#3b6fd8", issued: "2026-01-01" },
  { id: 2, name: "Pink", color: "#d83b8f" },
];
let revisions: Revisions = { mode: true, current: 2, sets: passes };

function revisedState(elements: TestElement[]): EditorState {
  return stateOf(elements, [history(), revisionMarksPlugin(() => ({ revisions }))]);
}

/** [from, to, pass] of every revision run of element `index`, in code points. */
function marksOf(state: EditorState, index = 0): [number, number, number][] {
  return revisionsOfNode(state.doc.child(index)).map((mark) => [mark.from, mark.to, mark.set]);
}

function typeAt(state: EditorState, index: number, offset: number, text: string): EditorState {
  const pos = positionIn(state, index, offset);
  return state.apply(state.tr.insertText(text, pos));
}

describe("automatic revision marks", () => {
  it("marks exactly the typed word, and Undo takes both back without a mark elsewhere", () => {
    revisions = { mode: true, current: 2, sets: passes };
    const typed = typeAt(revisedState([["action", "The door opens."]]), 0, 4, "red ");
    expect(marksOf(typed)).toEqual([[4, 8, 2]]);
    const undone = run(typed, undo)!;
    expect(undone.doc.child(0).textContent).toBe("The door opens.");
    expect(marksOf(undone)).toEqual([]);
  });

  it("marks the character after a deletion, or before it at the element's end", () => {
    revisions = { mode: true, current: 2, sets: passes };
    const state = revisedState([["action", "abc def"]]);
    const mid = state.apply(state.tr.delete(positionIn(state, 0, 3), positionIn(state, 0, 4)));
    expect(marksOf(mid)).toEqual([[3, 4, 2]]);
    const end = state.apply(state.tr.delete(positionIn(state, 0, 6), positionIn(state, 0, 7)));
    expect(marksOf(end)).toEqual([[5, 6, 2]]);
  });

  it("leaves styles unmarked and marks a retyped element whole", () => {
    revisions = { mode: true, current: 2, sets: passes };
    const state = revisedState([
      ["action", "mara"],
      ["action", "Hello."],
    ]);
    const bold = state.apply(
      state.tr.addMark(
        positionIn(state, 1, 0),
        positionIn(state, 1, 5),
        screenplaySchema.mark("bold"),
      ),
    );
    expect(marksOf(bold, 1)).toEqual([]);
    const retyped = run(select(state, [0, 2]), setElementType("character"))!;
    expect(marksOf(retyped, 0)).toEqual([[0, 4, 2]]);
  });

  it("marks within the edit, alike however often the edit is applied", () => {
    revisions = { mode: true, current: 2, sets: passes };
    // A split leaves both halves with one id (and maybe two types) until ids are made unique.
    const halves = [
      { id: "same", type: "action", text: "abc" },
      { id: "same", type: "dialogue", text: "def" },
    ] as ScreenplayElement[];
    const state = revisedState(halves);
    const tr = state.tr.insertText("x", positionIn(state, 0, 1));
    const once = state.applyTransaction(tr);
    expect(once.transactions).toHaveLength(1);
    for (const typed of [once.state, state.apply(tr)]) {
      expect([marksOf(typed, 0), marksOf(typed, 1)]).toEqual([[[1, 2, 2]], []]);
    }
  });

  it("never marks maintenance, and with Revision Mode off unmarks text typed into revised text", () => {
    revisions = { mode: true, current: 2, sets: passes };
    const state = revisedState([["action", "abcd"]]);
    const kept = state.apply(
      state.tr.insertText("x", positionIn(state, 0, 1)).setMeta(notARevisionMetaKey, true),
    );
    expect(marksOf(kept)).toEqual([]);
    const revised = run(select(state, [0, 0], [0, 4]), markRevisedCommand(1))!;
    revisions = { mode: false, current: 2, sets: passes };
    const typed = revised.apply(
      revised.tr
        .insertText("zz", positionIn(revised, 0, 2))
        .addStoredMark(screenplaySchema.mark("revision", { set: 1 })),
    );
    expect(typed.doc.child(0).textContent).toBe("abzzcd");
    expect(marksOf(typed)).toEqual([
      [0, 2, 1],
      [4, 6, 1],
    ]);
  });
});

describe("revision commands", () => {
  revisions = { mode: false };
  const base = () =>
    run(
      select(
        revisedState([
          ["action", "one two three"],
          ["dialogue", "four"],
        ]),
        [0, 4],
        [0, 7],
      ),
      markRevisedCommand(1),
    )!;

  it("marks a caret element whole except the kept passes, and counts runs", () => {
    const marked = run(select(base(), [0, 0]), markRevisedCommand(2, [1]))!;
    expect(marksOf(marked)).toEqual([
      [0, 4, 2],
      [4, 7, 1],
      [7, 13, 2],
    ]);
    expect(revisionRunCounts(marked.doc)).toEqual({ marks: 3, elements: 1 });
    expect(revisionRunCounts(marked.doc, 2)).toEqual({ marks: 2, elements: 1 });
    expect(hasRevisionMarks(marked.doc, 1)).toBe(true);
    expect(hasRevisionMarks(marked.doc, 3)).toBe(false);
  });

  it.each([
    ["selection keeping pass 1", { kind: "selection", kept: [1] } as const, [[4, 7, 1]]],
    ["pass 2", { kind: "pass", set: 2 } as const, [[4, 7, 1]]],
    ["all", { kind: "all" } as const, []],
  ])("clears %s", (_, which, expected) => {
    const marked = run(select(base(), [0, 0]), markRevisedCommand(2, [1]))!;
    expect(marksOf(run(select(marked, [0, 0]), clearRevisionsCommand(which))!)).toEqual(expected);
  });

  it("applies clearing and element marking only when something changes", () => {
    const state = base();
    expect(run(state, clearRevisionsCommand({ kind: "pass", set: 2 }))).toBeNull();
    const marked = run(state, markElementsCommand(["e2"], 2))!;
    expect(marksOf(marked, 1)).toEqual([[0, 4, 2]]);
    expect(marksOf(run(marked, markElementsCommand(["e2"], 2, true))!, 1)).toEqual([]);
    expect(run(state, markElementsCommand(["e9"], 2))).toBeNull();
  });
});

describe("revision lines", () => {
  it("follow every kind of edit that brings marks into a document that had none", () => {
    const linesOf = (state: EditorState) => revisionMarksKey.getState(state)!;
    const plain = (): EditorState =>
      stateOf(
        [
          ["action", "She waits by the door."],
          ["character", "ANA"],
        ],
        [revisionMarksPlugin(() => ({ revisions: { ...revisions, mode: false } }))],
      );
    const mark = screenplaySchema.marks.revision!.create({ set: 2 });
    const edits: [string, (state: EditorState) => EditorState][] = [
      ["typing", (s) => s.apply(s.tr.insertText("x", 2))],
      [
        "a collaborator's marked text",
        (s) =>
          s.apply(
            s.tr.insert(2, screenplaySchema.text("new", [mark])).setMeta(remoteMetaKey, true),
          ),
      ],
      ["a mark", (s) => s.apply(s.tr.addMark(2, 6, mark))],
    ];
    for (const [name, edit] of edits) {
      const after = edit(plain());
      expect(linesOf(after), name).toEqual(revisionLines(after.doc, "letter"));
      expect(linesOf(after).length > 0, name).toBe(name !== "typing");
    }
  });
});
