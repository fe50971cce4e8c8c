import { describe, expect, it } from "vitest";
import { AppUndoHistory, UndoStack } from "./undoHistory";

describe("UndoStack", () => {
  // Each case records the states 0, 1, 2, … with the given key and time, then counts the
  // steps Undo finds.
  it.each([
    [
      "one key 1 s apart",
      [
        ["move", 0],
        ["move", 1000],
        ["move", 2000],
      ],
      1,
    ],
    [
      "one key, then 2 s later",
      [
        ["move", 0],
        ["move", 1000],
        ["move", 2000],
        ["move", 4000],
      ],
      2,
    ],
    [
      "exactly 1500 ms apart",
      [
        ["move", 0],
        ["move", 1500],
      ],
      2,
    ],
    [
      "no key",
      [
        [null, 0],
        [null, 10],
        [null, 20],
      ],
      3,
    ],
    [
      "two keys",
      [
        ["move", 0],
        ["color", 10],
        ["move", 20],
      ],
      3,
    ],
  ] as const)("%s gives %d steps", (_name, records, steps) => {
    const stack = new UndoStack<number>();
    const answers = records.map(([key, now], state) => stack.record(state, key, now));
    let count = 0;
    let current = 99;
    for (let answer = stack.undo(current); answer; answer = stack.undo(current)) {
      current = answer.state;
      count += 1;
    }
    expect(count).toBe(steps);
    expect(answers.filter(Boolean)).toHaveLength(steps);
    expect(current).toBe(0);
  });

  it("keeps a burst going however long it lasts, measured from the last merge", () => {
    const stack = new UndoStack<number>();
    for (let i = 0; i < 10; i += 1) stack.record(i, "drag", i * 1400);
    expect(stack.past).toEqual([0]);
    expect(stack.lastTime).toBe(9 * 1400);
  });

  it("stops merging after an undo, a redo or a seal, and a record empties the redo states", () => {
    const stack = new UndoStack<string>();
    stack.record("a", "type", 0);
    expect(stack.undo("b")).toEqual({ state: "a" });
    expect(stack.canRedo()).toBe(true);
    expect(stack.record("a", "type", 100)).toBe(true);
    expect(stack.canRedo()).toBe(false);
    stack.seal();
    expect(stack.record("b", "type", 200)).toBe(true);
    expect(stack.undo("c")).toEqual({ state: "b" });
    expect(stack.redo("b")).toEqual({ state: "c" });
    expect(stack.record("c", "type", 300)).toBe(true);
    expect(stack.past).toEqual(["a", "b", "c"]);
  });

  it("drops the oldest state beyond its limit", () => {
    const stack = new UndoStack<number>(3);
    for (let i = 0; i < 5; i += 1) stack.record(i, null, i);
    expect(stack.past).toEqual([2, 3, 4]);
    stack.clear();
    expect([stack.canUndo(), stack.canRedo(), stack.undo(9), stack.redo(9)]).toEqual([
      false,
      false,
      null,
      null,
    ]);
  });
});

describe("AppUndoHistory", () => {
  it("interleaves own records with editor steps and hands those back to the caller", () => {
    const history = new AppUndoHistory<string>();
    history.record("b0", "move", 0);
    history.recordOther();
    // The outline step sealed the burst: the same key right after is a new step.
    history.record("b1", "move", 10);
    expect(history.past).toEqual(["own", "other", "own"]);

    expect(history.undo("b2")).toEqual({ state: "b1" });
    expect(history.undo("b1")).toBeNull();
    expect(history.takeOther("redo")).toBe(false);
    expect(history.takeOther("undo")).toBe(true);
    expect(history.undo("b1")).toEqual({ state: "b0" });
    expect(history.next("undo")).toBeNull();
    expect(history.future).toEqual(["own", "other", "own"]);

    history.forgetOther();
    expect(history.future).toEqual(["own", "own"]);
    history.record("x", null, 20);
    expect([history.future, history.stack.canRedo()]).toEqual([[], false]);
  });

  it("drops the marker of a state its stack no longer keeps", () => {
    const history = new AppUndoHistory<number>(2);
    history.recordOther();
    for (let i = 0; i < 3; i += 1) history.record(i, null, i);
    expect(history.past).toEqual(["other", "own", "own"]);
  });
});
