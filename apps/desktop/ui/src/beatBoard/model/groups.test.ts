import { describe, expect, it } from "vitest";
import type { BeatGroup } from "../../model/document";
import { normalizeBeatBoard } from "../../model/boardRecords";
import { groupKindLabel, groupMembers, groupMembership, newGroup, nextGroupName } from "./groups";

const groupsOf = (kind: string, n: number): BeatGroup[] =>
  Array.from({ length: n }, (_, i) => ({
    id: `${kind}${i}`,
    name: "",
    kind,
    x: 0,
    y: 0,
    width: 10,
    height: 10,
  }));

describe("group names and kinds", () => {
  it.each([
    ["act", 0, "ACT I"],
    ["act", 2, "ACT III"],
    ["act", 9, "ACT X"],
    ["act", 10, "ACT 11"],
    ["sequence", 3, "Sequence 4"],
    ["storyline", 1, "B story"],
    ["storyline", 25, "Z story"],
    ["storyline", 26, "A story"],
    ["character_arc", 4, "Character arc"],
    ["custom", 1, "New group"],
    ["chapter", 0, "New group"],
  ])("names the next %s after %i of them %s", (kind, n, name) => {
    expect(nextGroupName(normalizeBeatBoard({ groups: groupsOf(kind, n) }), kind)).toBe(name);
  });

  it("counts groups, not names: after deleting the first act the next is ACT II again", () => {
    const [, second] = groupsOf("act", 2);
    expect(
      nextGroupName(normalizeBeatBoard({ groups: [{ ...second!, name: "ACT II" }] }), "act"),
    ).toBe("ACT II");
  });

  it.each([
    ["character_arc", "Character arc"],
    ["custom", "Group"],
    ["chapter", "Group"],
  ])("labels kind %s %s", (kind, label) => {
    expect(groupKindLabel(kind)).toBe(label);
  });

  it("adds a colour only when given, as the last key", () => {
    const rect = { x: 1, y: 2, width: 3, height: 4 };
    expect("color" in newGroup("act", rect, "A")).toBe(false);
    expect(Object.keys(newGroup("act", rect, "A", "red"))).toEqual([
      "id",
      "name",
      "kind",
      "x",
      "y",
      "width",
      "height",
      "color",
    ]);
  });
});

describe("group contents", () => {
  const board = normalizeBeatBoard({
    beats: [
      { id: "in", title: "", x: 10, y: 10, width: 20, height: 20 },
      { id: "edge", title: "", x: 90, y: 90, width: 20, height: 20 },
      { id: "out", title: "", x: 150, y: 150, width: 20, height: 20 },
    ],
    groups: [
      { id: "outer", name: "", kind: "custom", x: 0, y: 0, width: 100, height: 100 },
      { id: "inner", name: "", kind: "custom", x: 0, y: 0, width: 50, height: 100 },
    ],
  });

  it("maps beats to the groups holding their centre, edges included", () => {
    expect(groupMembership(board)).toEqual(
      new Map([
        ["in", ["outer", "inner"]],
        ["edge", ["outer"]],
      ]),
    );
  });

  it("lists member beats, then groups wholly inside", () => {
    expect(groupMembers(board, "outer")).toEqual(["in", "edge", "inner"]);
    expect(groupMembers(board, "inner")).toEqual(["in"]);
    expect(groupMembers(board, "nothing")).toEqual([]);
  });
});
