import { describe, expect, it } from "vitest";
import { autocompleteQuery, uniqueLocations } from "./headings";
import { transitionPhrases } from "./lists";

const labels = (text: string, type: "scene_heading" | "transition" = "scene_heading") =>
  autocompleteQuery(text, type, () => ["KITCHEN", "Kiosk", "HALL"])?.suggestions.map(
    (s) => s.label,
  ) ?? null;

describe("autocompleteQuery", () => {
  it.each([
    ["in", ["INT."]],
    ["int", ["INT.", "INTERCUT"]],
    ["fl", ["FLASHBACK"]],
    ["end m", null],
    ["i-e", null],
    ["", null],
    ["INT. ki", ["KITCHEN", "Kiosk"]],
    ["int.  hall", ["HALL"]],
    ["INT. KITCHEN - ", null],
    ["INT. KITCHEN - d", ["DAY", "DAWN", "DUSK"]],
    ["  I/E. HALL -n", ["NIGHT", "NOON"]],
  ])("in a heading %j offers %j", (text, expected) => {
    expect(labels(text)).toEqual(expected);
  });

  it("completes an intro with a blank and a location with the separator, over the typed query", () => {
    expect(autocompleteQuery("  int", "scene_heading", () => [])).toMatchObject({
      segment: "intro",
      query: "int",
      from: 2,
      to: 5,
      suggestions: [
        { label: "INT.", completion: "INT. " },
        { label: "INTERCUT", completion: "INTERCUT" },
      ],
    });
    expect(autocompleteQuery("EXT. ha", "scene_heading", () => ["HALL"])).toMatchObject({
      segment: "location",
      from: 5,
      suggestions: [{ label: "HALL", completion: "HALL - " }],
    });
  });

  it.each([
    ["", transitionPhrases.slice(0, 12)],
    ["cut to", ["CUT TO:", "CUT TO BLACK."]],
    ["FADE TO", ["FADE TO:", "FADE TO BLACK."]],
    ["FADE TO:", null],
  ])("in a transition %j offers %j", (text, expected) => {
    expect(labels(text, "transition")).toEqual(expected);
  });
});

describe("uniqueLocations", () => {
  it("keeps the first spelling of each location of a complete heading, in script order", () => {
    expect(
      uniqueLocations([
        "INT. KITCHEN - DAY",
        "ext. Kitchen - night",
        "INT. HALL",
        "I/E CAR - DAY",
        "INT.  - DAY",
        "INT./EXT. PORCH -DUSK",
        "KITCHEN - DAY",
      ]),
    ).toEqual(["KITCHEN", "CAR", "PORCH"]);
  });
});
