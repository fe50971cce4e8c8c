import { describe, expect, it } from "vitest";
import { normalizeBeatBoard, readStructureRef } from "../../model/boardRecords";
import { addStructure, addStructureOrigin, placeStructure } from "./placeStructure";
import { findStructure } from "./templates";

describe("placing a template", () => {
  it("makes one group per step sharing one fresh instance", () => {
    const t = findStructure("beat_sheet")!;
    const groups = placeStructure(t, { x: 0, y: 0 });
    const refs = groups.map((g) => readStructureRef(g.structure)!);
    expect(groups.map((g) => g.name)).toEqual(t.steps.map((s) => s.name));
    expect(refs.map((r) => r.step)).toEqual(t.steps.map((s) => s.id));
    expect(new Set(refs.map((r) => r.instance)).size).toBe(1);
    expect(groups.every((g) => g.kind === "sequence")).toBe(true);
    expect(groups.map((g) => g.color)).toEqual([
      ...Array(5).fill("green"),
      ...Array(7).fill("blue"),
      ...Array(3).fill("purple"),
    ]);
    const again = placeStructure(t, { x: 0, y: 0 });
    expect(readStructureRef(again[0]!.structure)!.instance).not.toBe(refs[0]!.instance);
  });

  it("puts a circle's nameless centre first", () => {
    const groups = placeStructure(findStructure("story_circle")!, { x: 0, y: 0 });
    expect(groups).toHaveLength(9);
    expect(groups[0]).toMatchObject({
      name: "",
      kind: "custom",
      x: 394,
      y: 364,
      width: 340,
      height: 340,
    });
    expect("color" in groups[0]!).toBe(false);
    expect(readStructureRef(groups[0]!.structure)!.step).toBe("hub");
    expect(groups[1]).toMatchObject({ name: "You", color: "green", x: 444, y: 0 });
  });

  it("leaves groups without a colour when their step has none", () => {
    const groups = placeStructure(findStructure("three_act")!, { x: 0, y: 0 });
    expect(groups.map((g) => [g.name, g.x, g.width, "color" in g])).toEqual([
      ["ACT I", 0, 760, false],
      ["ACT II", 800, 1520, false],
      ["ACT III", 2360, 760, false],
    ]);
  });
});

describe("adding a template to a board", () => {
  it("starts under everything on the board, or at the origin of an empty one", () => {
    expect(addStructureOrigin(normalizeBeatBoard(undefined))).toEqual({ x: 0, y: 0 });
    const board = normalizeBeatBoard({
      beats: [{ id: "b", title: "", x: -40, y: 100, width: 200, height: 92 }],
      groups: [{ id: "g", name: "", kind: "act", x: 0, y: 300, width: 100, height: 200 }],
    });
    expect(addStructureOrigin(board)).toEqual({ x: -40, y: 620 });
    const { board: out, ids } = addStructure(board, findStructure("storylines")!);
    expect(out.groups.slice(1).map((g) => [g.id, g.x, g.y])).toEqual([
      [ids[0], -40, 620],
      [ids[1], -40, 920],
      [ids[2], -40, 1220],
    ]);
  });
});
