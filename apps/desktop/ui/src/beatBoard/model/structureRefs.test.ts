import { describe, expect, it } from "vitest";
import type { BeatGroup } from "../../model/document";
import { readStructureRef } from "../../model/boardRecords";
import {
  isStructureHub,
  structureHubInfo,
  structureInstanceOf,
  structureStepInfo,
} from "./structureRefs";

const group = (structure: unknown): BeatGroup => ({
  id: "g",
  name: "",
  kind: "custom",
  x: 0,
  y: 0,
  width: 1,
  height: 1,
  structure,
});

describe("structure references", () => {
  it.each([
    ["nothing", undefined],
    ["null", null],
    ["a string", "three_act"],
    ["an array", ["three_act", "act_1", "i"]],
    ["a missing step", { model: "three_act", instance: "i" }],
    ["a number for the instance", { model: "three_act", step: "act_1", instance: 7 }],
  ])("ignore %s", (_name, value) => {
    expect(readStructureRef(value)).toBeUndefined();
    expect(structureInstanceOf(group(value))).toBeUndefined();
    expect(structureStepInfo(group(value))).toBeUndefined();
  });

  it("reads three strings and ignores other members", () => {
    const value = { model: "m", step: "s", instance: "i", more: 1 };
    expect(readStructureRef(value)).toEqual({ model: "m", step: "s", instance: "i" });
  });

  it.each([
    ["a known step", { model: "beat_sheet", step: "catalyst", instance: "i" }, 3, false],
    ["an unknown template", { model: "nope", step: "catalyst", instance: "i" }, undefined, false],
    ["an unknown step", { model: "beat_sheet", step: "nope", instance: "i" }, undefined, false],
    ["a circle's centre", { model: "story_circle", step: "hub", instance: "i" }, undefined, true],
    [
      "a centre of a shape without one",
      { model: "three_act", step: "hub", instance: "i" },
      undefined,
      false,
    ],
  ])("%s", (_name, value, index, hub) => {
    const g = group(value);
    expect(structureStepInfo(g)?.index).toBe(index);
    expect(isStructureHub(g)).toBe(hub);
    expect(structureInstanceOf(g)).toBe("i");
  });

  it("gives the centre's texts", () => {
    const info = structureHubInfo(group({ model: "heros_journey", step: "hub", instance: "i" }));
    expect(info?.hub.placeholder).toBe("Whose journey?");
  });
});
