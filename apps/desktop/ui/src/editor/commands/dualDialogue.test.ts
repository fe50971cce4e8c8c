import { describe, expect, it } from "vitest";
import { run, select, stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { selectionFormat } from "./selectionFormat";
import { toggleDualDialogue } from "./dualDialogue";

const speeches: TestElement[] = [
  ["character", "MARA"],
  ["dialogue", "Left."],
  ["character", "JON"],
  ["parenthetical", "(soft)"],
  ["dialogue", "Right."],
  ["action", "They stop."],
];

const flags = (state: ReturnType<typeof stateOf>) => {
  const out: boolean[] = [];
  state.doc.forEach((node) => out.push(node.attrs.dualDialogue));
  return out;
};

describe("toggleDualDialogue", () => {
  it("pairs the caret's speech with the one before it, and the same toggle unpairs them", () => {
    const start = select(stateOf(speeches), [4, 2]);
    const paired = run(start, toggleDualDialogue)!;
    expect(flags(paired)).toEqual([false, false, true, false, false, false]);
    expect(selectionFormat(paired).dualDialogue).toBe(true);
    const unpaired = run(paired, toggleDualDialogue)!;
    expect(flags(unpaired)).toEqual(flags(start));
  });

  it("pairs the first speech with the next one, and unpairs from the left side", () => {
    const paired = run(select(stateOf(speeches), [1, 0]), toggleDualDialogue)!;
    expect(flags(paired)[2]).toBe(true);
    expect(flags(run(select(paired, [0, 1]), toggleDualDialogue)!)[2]).toBe(false);
  });

  it("does not apply outside a speech or without a neighbouring speech", () => {
    const state = stateOf(speeches);
    expect(run(select(state, [5, 0]), toggleDualDialogue)).toBeNull();
    const lone = stateOf([
      ["character", "MARA"],
      ["dialogue", "Alone."],
      ["action", "x"],
      ["character", "JON"],
      ["dialogue", "Hi."],
    ]);
    expect(run(select(lone, [1, 0]), toggleDualDialogue)).toBeNull();
    expect(selectionFormat(select(lone, [1, 0])).canDualDialogue).toBe(false);
  });
});
