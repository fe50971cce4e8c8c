import { describe, expect, it } from "vitest";
import { isBeatColor } from "../../kit/beatColors";
import { boardGroupKinds } from "./groups";
import {
  defaultStepSize,
  findStructure,
  structureCategories,
  structureTemplates,
} from "./templates";

describe("the structure templates", () => {
  it("lists the twelve templates by category", () => {
    expect(structureTemplates.map((t) => [t.id, t.steps.length])).toEqual([
      ["three_act", 3],
      ["beat_sheet", 15],
      ["eight_sequences", 8],
      ["seven_point", 7],
      ["story_circle", 8],
      ["heros_journey", 12],
      ["tv_hour", 6],
      ["tv_half_hour", 4],
      ["storylines", 3],
      ["freytag", 5],
      ["kishotenketsu", 4],
      ["story_spine", 7],
    ]);
    const order = structureTemplates.map((t) => structureCategories.indexOf(t.category));
    expect(order).toEqual([...order].sort());
  });

  it.each(structureTemplates.map((t) => [t.id, t] as const))("%s is well formed", (_id, t) => {
    expect(boardGroupKinds).toContain(t.kind);
    expect(new Set(t.steps.map((s) => s.id)).size).toBe(t.steps.length);
    expect(t.steps.map((s) => s.id)).not.toContain("hub");
    expect(Boolean(t.hub)).toBe(t.layout === "circle");
    expect(t.summary.length).toBeGreaterThan(40);
    for (const step of t.steps) {
      expect(step.about).toMatch(/\.$/);
      expect(step.ask).toMatch(/\?$/);
      if (step.color) expect(isBeatColor(step.color)).toBe(true);
    }
  });

  it("finds templates by id and sizes steps from their own width", () => {
    const threeAct = findStructure("three_act")!;
    expect(defaultStepSize(threeAct, threeAct.steps[1]!)).toEqual({ width: 1520, height: 880 });
    expect(defaultStepSize(threeAct, threeAct.steps[0]!)).toEqual({ width: 760, height: 880 });
    expect(findStructure("nope")).toBeUndefined();
    expect(findStructure("kishotenketsu")!.credit).toBe(
      "Four-part structure from Chinese and Japanese storytelling",
    );
  });
});
