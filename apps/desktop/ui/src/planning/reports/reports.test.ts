import { describe, expect, it } from "vitest";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { collectScenes } from "../../model/sceneNumbers";
import {
  buildReportRequest,
  countText,
  lengthText,
  matchesQuery,
  pageListText,
  reportBase,
  tableHasRows,
} from "./reports";
import { characterReport, locationReport, sceneReport, scriptReport } from "./reportsTables";

let serial = 0;
const el = (type: ElementType, text: string, extra: Partial<ScreenplayElement> = {}) =>
  ({ id: `e${(serial += 1)}`, type, text, ...extra }) as ScreenplayElement;

const baseOf = (elements: ScreenplayElement[], profiles: CharacterProfile[] = []) =>
  reportBase(elements, profiles, collectScenes(elements, false), "letter");

describe("report text forms", () => {
  it.each([
    [[1, 2, 3, 5], "1–3, 5"],
    [[9, 8, 1, 8], "1, 8–9"],
    [[], ""],
  ])("pageListText(%j) is %j", (pages, text) => {
    expect(pageListText(pages)).toBe(text);
  });

  it.each([
    [8, "1 page"],
    [9, "1 1/8 pages"],
    [3, "3/8 page"],
  ])("a length of %i eighths reads %j", (eighths, text) => {
    expect(lengthText(eighths)).toBe(text);
  });

  it("counts with thousands separators and plurals", () => {
    expect(countText(1, "scene")).toBe("1 scene");
    expect(countText(1204, "element")).toBe("1,204 elements");
    expect(countText(2, "speech", "speeches")).toBe("2 speeches");
  });

  it("matches every word of the query in any order and case", () => {
    expect(matchesQuery("INT. HOUSE - KITCHEN", "  kitchen\thouse ")).toBe(true);
    expect(matchesQuery("INT. HOUSE", "house garden")).toBe(false);
    expect(matchesQuery("anything", " ")).toBe(true);
  });
});

describe("report tables", () => {
  it("groups places under their main location", () => {
    const base = baseOf([
      el("scene_heading", "INT. HOUSE - KITCHEN - DAY"),
      el("action", "Eggs."),
      el("scene_heading", "EXT. HOUSE - DAY"),
      el("action", "Rain."),
      el("scene_heading", "INT."),
    ]);
    const table = locationReport(base, { sort: "name", query: "" });
    expect(table.sections.map((s) => s.heading.split(" · ")[0])).toEqual([
      "(NO LOCATION)",
      "HOUSE",
    ]);
    const house = table.sections[1]!;
    expect(house.heading).toMatch(/^HOUSE · 2 scenes, /);
    expect(house.rows.map((row) => row.cells.slice(0, 4))).toEqual([
      ["HOUSE - KITCHEN", "INT.", "DAY", "1"],
      ["HOUSE", "EXT.", "DAY", "1"],
    ]);
    expect(table.subtitle).toBe("2 locations · 3 scenes");
  });

  it("lists profile-only characters only when non-speaking ones are shown", () => {
    const elements = [
      el("scene_heading", "INT. ROOM - DAY"),
      el("character", "mara"),
      el("dialogue", "Hi there."),
    ];
    const base = baseOf(elements, [{ name: "Waiter" } as CharacterProfile]);
    const speaking = characterReport(base, { sort: "appearance", query: "", nonSpeaking: false });
    expect(speaking.sections[0]!.rows.map((row) => row.cells[0])).toEqual(["MARA"]);
    expect(speaking.subtitle).toBe("1 speaking character");
    const all = characterReport(base, { sort: "appearance", query: "", nonSpeaking: true });
    expect(all.sections[0]!.rows.map((row) => row.cells.slice(0, 3))).toEqual([
      ["MARA", "1", "2"],
      ["WAITER", "0", "0"],
    ]);
    expect(all.sections[0]!.rows[0]!.target).toBe(elements[1]!.id);
    expect(all.subtitle).toBe("1 speaking character · 1 not speaking");
  });

  it("exports the scene report with the script's title before its counts", () => {
    const locations = ["HOUSE", "ROAD", "BAR", "PIER"];
    const elements = Array.from({ length: 12 }, (_, i) => [
      el("scene_heading", `INT. ${locations[i % 4]} - NIGHT`),
      el("action", "Something happens."),
    ]).flat();
    const table = sceneReport(baseOf(elements), { sort: "script", query: "", synopses: false });
    const request = buildReportRequest(table, "  Night Shift ");
    expect(request.subtitle).toBe("Night Shift · 12 scenes · 4 locations");
    expect(request.title).toBe("Scene Report");
    expect(request.columns[0]).toEqual({ label: "Scene", width: 0.8, alignRight: true });
    expect(request.columns[1]).toEqual({ label: "Heading", width: 4.6, alignRight: false });
    expect(request.sections[0]!.rows[0]!.slice(0, 3)).toEqual(["1", "INT. HOUSE - NIGHT", "1"]);
    expect(request.footer).toHaveLength(1);
  });

  it("lists script elements without scene headings, and one speaker's speeches", () => {
    const elements = [
      el("action", "Dawn."),
      el("character", "MARA", { character_extensions: ["V.O."] }),
      el("dialogue", "Up."),
      el("character", "JOE"),
      el("dialogue", "No."),
    ];
    const base = baseOf(elements);
    expect(tableHasRows(sceneReport(base, { sort: "script", query: "", synopses: false }))).toBe(
      false,
    );
    const action = scriptReport(base, { types: ["action"], character: null, query: "" });
    expect(action.sections[0]!.rows.map((row) => row.cells)).toEqual([
      ["", "1", "Action", "", "Dawn."],
    ]);
    // Action is not a speech type: with a character chosen it lists nothing.
    expect(
      tableHasRows(scriptReport(base, { types: ["action"], character: "MARA", query: "" })),
    ).toBe(false);
    const mara = scriptReport(base, {
      types: ["character", "dialogue"],
      character: "MARA",
      query: "",
    });
    expect(mara.sections[0]!.rows.map((row) => row.cells.slice(2))).toEqual([
      ["Character", "", "MARA (V.O.)"],
      ["Dialogue", "MARA", "Up."],
    ]);
    expect(mara.subtitle).toBe("MARA's speeches · 2 elements");
  });
});
