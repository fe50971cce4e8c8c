import { history, undo } from "prosemirror-history";
import type { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { positionIn, run, stateOf, type TestElement } from "../../../tests/support/editorTestState";
import { pageBreaksPlugin } from "../pageView/pageBreaks";
import { hasPageLocks, lockPagesCommand, pageLockTracking, unlockPagesCommand } from "./pageLocks";

// Three pages of one-line actions (27 fit on a letter page with a blank row before each).
const script: TestElement[] = Array.from({ length: 60 }, (_, i) => ["action", `Line ${i} 😀.`]);

function lockedState(elements = script): EditorState {
  const state = stateOf(elements, [
    history(),
    pageLockTracking(),
    pageBreaksPlugin(() => ({ pageSize: "letter" })),
  ]);
  return run(state, lockPagesCommand)!;
}

/** [element index, label, offset] of every lock. */
function locks(state: EditorState): [number, string, number][] {
  const out: [number, string, number][] = [];
  state.doc.forEach((node, _, index) => {
    for (const lock of node.attrs.pageLocks ?? []) out.push([index, lock.label, lock.offset ?? 0]);
  });
  return out;
}

describe("page locks", () => {
  it("locks every page where it starts, and unlocks them all", () => {
    const state = lockedState();
    expect(locks(state)).toEqual([
      [0, "1", 0],
      [27, "2", 0],
      [54, "3", 0],
    ]);
    expect(hasPageLocks(state.doc)).toBe(true);
    const unlocked = run(state, unlockPagesCommand)!;
    expect(hasPageLocks(unlocked.doc)).toBe(false);
    expect(run(unlocked, unlockPagesCommand)).toBeNull();
  });

  it("keeps a lock on its text through edits before it, splits, joins and Undo", () => {
    const state = lockedState();
    // A new element before the lock of page 2 moves the lock to index 28.
    const inserted = state.apply(
      state.tr.split(positionIn(state, 10, 2)).insertText("More text.", positionIn(state, 10, 2)),
    );
    expect(locks(inserted)[1]).toEqual([28, "2", 0]);
    // Joining the locked element to the one before puts the lock at the join, in code points.
    const start = positionIn(inserted, 28, 0);
    const joined = inserted.apply(inserted.tr.join(start - 1));
    const before = joined.doc.child(27).textContent;
    expect(before).toBe("Line 26 😀.Line 27 😀.");
    expect(locks(joined)[1]).toEqual([27, "2", 10]);
    expect(locks(run(joined, undo)!)).toEqual(locks(inserted));
  });

  it("moves a lock whose text is deleted to where the deletion closed", () => {
    const state = lockedState();
    const from = positionIn(state, 26, 3);
    const to = positionIn(state, 27, 4);
    const deleted = state.apply(state.tr.delete(from, to));
    expect(locks(deleted)[1]).toEqual([26, "2", 3]);
  });
});
