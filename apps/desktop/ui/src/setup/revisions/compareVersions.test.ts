import { describe, expect, it } from "vitest";
import {
  createEmptyDocument,
  type BrevaneDocument,
  type ScreenplayElement,
} from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { sceneMeasure } from "./host/sceneMeasure";
import { compareVersions } from "./compareVersions";
import { lengthChangeText } from "./productionFlags";
import { keptInOrder, wordDiff } from "./wordDiff";

const el = (id: string, type: ElementType, text: string, extra: Partial<ScreenplayElement> = {}) =>
  ({ id, type, text, ...extra }) as ScreenplayElement;

function doc(elements: ScreenplayElement[]): BrevaneDocument {
  const document = createEmptyDocument("Pilot");
  return { ...document, project: { ...document.project, elements } };
}

describe("wordDiff", () => {
  it.each([
    [
      "the cat sat",
      "the dog sat",
      [
        { kind: "same", text: "the " },
        { kind: "removed", text: "cat" },
        { kind: "added", text: "dog" },
        { kind: "same", text: " sat" },
      ],
    ],
    // Two changed words separated by a blank: one removed and one added run, the blank in both.
    [
      "a big red car",
      "a small blue car",
      [
        { kind: "same", text: "a " },
        { kind: "removed", text: "big red" },
        { kind: "added", text: "small blue" },
        { kind: "same", text: " car" },
      ],
    ],
    ["", "new", [{ kind: "added", text: "new" }]],
  ])("%s → %s", (before, after, expected) => {
    expect(wordDiff(before, after)).toEqual(expected);
  });

  it("gives one removed and one added run past 250000 token pairs", () => {
    const words = (n: number, w: string) => Array.from({ length: n }, () => w).join(" ");
    const before = words(600, "x");
    const after = words(500, "y");
    expect(wordDiff(before, after)).toEqual([
      { kind: "removed", text: before },
      { kind: "added", text: after },
    ]);
  });
});

describe("keptInOrder", () => {
  it("keeps the longest run in reference order", () => {
    expect([...keptInOrder(["b", "a", "c", "d"], ["a", "b", "c", "d"])].sort()).toEqual(
      expect.arrayContaining(["c", "d"]),
    );
    expect(keptInOrder(["b", "a", "c", "d"], ["a", "b", "c", "d"]).size).toBe(3);
    expect(keptInOrder(["z", "a"], ["a"])).toEqual(new Set(["a"]));
  });
});

describe("compareVersions", () => {
  const h1 = el("h1", "scene_heading", "INT. KITCHEN - DAY", { scene_number: "1" });
  const h2 = el("h2", "scene_heading", "EXT. YARD - NIGHT", { scene_number: "2" });

  it("counts everything as added without a before, with no flags or mark lists", () => {
    const diff = compareVersions(null, doc([h1, el("a", "action", "Hi.")]), sceneMeasure, 1);
    expect(diff.counts).toEqual({ added: 2, removed: 0, changed: 0, moved: 0 });
    expect(diff.flags).toEqual([]);
    expect(diff.changedNotMarked).toEqual([]);
  });

  it("finds changed, retyped, moved, re-typed-again and removed lines", () => {
    const before = doc([
      h1,
      el("a", "action", "The cat sat."),
      el("b", "action", "BOB"),
      el("c", "action", "Line c."),
      el("d", "action", "Line d."),
      el("e", "action", "Deleted and retyped."),
      h2,
      el("f", "action", "Gone."),
    ]);
    const after = doc([
      h1,
      el("a", "action", "The dog sat."),
      el("b", "character", "BOB"),
      el("d", "action", "Line d."),
      el("c", "action", "Line c."),
      el("e2", "action", "Deleted and retyped."),
      h2,
    ]);
    const diff = compareVersions(before, after, sceneMeasure);
    const kinds = diff.scenes.flatMap((scene) =>
      scene.changes.map((change) => `${change.kind}:${change.element.id}`),
    );
    expect(kinds).toEqual(["changed:a", "changed:b", "moved:d", "removed:f"]);
    expect(diff.scenes[0]!.changes[1]!.retyped).toBe(true);
    expect(diff.scenes[1]!.heading).toBe("EXT. YARD - NIGHT");
  });

  it("lists unmarked changes and marks on unchanged lines of the pass", () => {
    const before = doc([h1, el("a", "action", "One."), el("b", "action", "Two.")]);
    const after = doc([
      h1,
      el("a", "action", "One, changed."),
      el("b", "action", "Two.", { revisions: [{ set: 1, from: 0, to: 2 }] }),
      el("c", "action", "  "),
    ]);
    const diff = compareVersions(before, after, sceneMeasure, 1);
    expect(diff.changedNotMarked).toEqual([{ element: "a", scene: "1 INT. KITCHEN - DAY" }]);
    expect(diff.markedUnchanged).toEqual([{ element: "b", scene: "1 INT. KITCHEN - DAY" }]);
  });

  it("reports renumbered scenes and production flags", () => {
    const before = doc([h1, el("c1", "character", "ANN"), el("d1", "dialogue", "Hi.")]);
    const after = doc([
      { ...h1, scene_number: "1A" },
      el("c1", "character", "ANN"),
      el("d1", "dialogue", "Hi."),
      el("n", "scene_heading", "INT. ATTIC - DAY"),
      el("c2", "character", "ZED"),
      el("d2", "dialogue", "Boo."),
    ]);
    const diff = compareVersions(before, after, sceneMeasure);
    expect(diff.renumbered).toEqual([{ sceneId: "h1", before: "1", after: "1A" }]);
    expect(diff.flags.map((flag) => `${flag.kind}:${flag.subject}`)).toEqual([
      "new_scene:INT. ATTIC - DAY",
      "new_location:INT. ATTIC - DAY",
      "new_character:ZED",
    ]);
  });

  it("writes length changes in eighths", () => {
    expect(lengthChangeText(sceneMeasure, 8, 9)).toBe("+1/8 page");
    expect(lengthChangeText(sceneMeasure, 8, 18)).toBe("+1 2/8 pages");
    expect(lengthChangeText(sceneMeasure, 9, 8)).toBe("\u22121/8 page");
  });

  it("flags a scene that grew by one eighth", () => {
    const action = (id: string) => el(id, "action", "A line of action.");
    const lines = Array.from({ length: 14 }, (_, i) => action(`l${i}`));
    const before = doc([h1, ...lines.slice(0, 6), h2]);
    const after = doc([h1, ...lines.slice(0, 14), h2]);
    const growth = compareVersions(before, after, sceneMeasure).flags.find(
      (flag) => flag.kind === "length",
    );
    expect(growth?.subject).toBe("INT. KITCHEN - DAY");
    expect(growth?.detail).toMatch(/^\+\d\/8 page$/);
  });
});
