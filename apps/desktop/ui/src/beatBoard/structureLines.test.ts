import { describe, expect, it } from "vitest";
import type { BeatGroup } from "../model/document";
import { placeStructure } from "./model/placeStructure";
import { rectCenter } from "../model/boardRects";
import { ringInfo } from "./model/rings";
import { readStructureRef } from "../model/boardRecords";
import { structureInstanceOf } from "./model/structureRefs";
import { findStructure } from "./model/templates";
import { arcLift, structureLines } from "./structureLines";

const placed = (id: string): BeatGroup[] => placeStructure(findStructure(id)!, { x: 100, y: 200 });

describe("structure lines", () => {
  it("rings a circle about its hub with one arrow halfway to each next step, turned along it", () => {
    const groups = placed("story_circle");
    const [ring] = structureLines(groups);
    const info = ringInfo(
      { beats: [], groups, connections: [] },
      structureInstanceOf(groups[0]!)!,
    )!;
    expect(ring).toMatchObject({ kind: "ring", centre: info.middle });
    if (ring?.kind !== "ring") return;
    expect(ring.radius).toBeCloseTo(info.radius, 6);
    expect(
      groups.some((g) => g.id === ring.hub && readStructureRef(g.structure)?.step === "hub"),
    ).toBe(true);
    expect(ring.arrows).toHaveLength(groups.length - 1);
    for (const arrow of ring.arrows) {
      const out = Math.atan2(arrow.y - info.middle.y, arrow.x - info.middle.x);
      expect(Math.hypot(arrow.x - info.middle.x, arrow.y - info.middle.y)).toBeCloseTo(
        info.radius,
        6,
      );
      // Tangent, pointing clockwise on the screen (y grows downwards).
      expect((((arrow.angle - (out * 180) / Math.PI - 90) % 360) + 360) % 360).toBeCloseTo(0, 6);
    }
  });

  it("raises an arc above its steps with dots, and runs a column through its step centres", () => {
    const arc = placed("freytag");
    const [line] = structureLines(arc);
    expect(line).toMatchObject({ kind: "path", dots: true });
    const first = arc[0]!;
    expect(line?.kind === "path" && line.points[0]).toEqual({
      x: first.x + first.width / 2,
      y: first.y - arcLift,
    });
    expect(line!.arrows).toHaveLength(arc.length - 1);

    const column = placed("story_spine");
    const [down] = structureLines(column);
    expect(down).toMatchObject({ kind: "path", dots: false, points: column.map(rectCenter) });
    const [a, b] = column;
    expect(down!.arrows[0]).toEqual({
      x: rectCenter(b!).x,
      y: (a!.y + a!.height + b!.y) / 2,
      angle: 90,
    });
  });

  it("draws nothing for rows, lanes, plain groups or a circle left with one step", () => {
    const circle = placed("story_circle");
    const oneStep = circle.filter(
      (g, i) => readStructureRef(g.structure)?.step === "hub" || i === 1,
    );
    const plain = { id: "p", name: "", kind: "act", x: 0, y: 0, width: 10, height: 10 };
    expect(
      structureLines([...placed("three_act"), ...placed("storylines"), plain, ...oneStep]),
    ).toEqual([]);
  });

  it("follows the rectangles of a drag preview", () => {
    const column = placed("story_spine");
    const moved = new Map([[column[0]!.id, { ...column[0]!, x: column[0]!.x + 300 }]]);
    const [line] = structureLines(column, (g) => moved.get(g.id) ?? g);
    expect(line?.kind === "path" && line.points[0]!.x).toBe(rectCenter(column[0]!).x + 300);
  });
});
