import { describe, expect, it } from "vitest";
import type { Breakdown, ScreenplayElement } from "../../model/document";
import { collectScenes } from "../../model/sceneNumbers";
import { collectSceneBreakdowns, tagItemUsage } from "./breakdownScenes";
import { buildBreakdownSheets } from "./breakdownSheets";
import { reportBase } from "../reports/reports";

let next = 0;
const el = (type: string, text: string, extra: Partial<ScreenplayElement> = {}) =>
  ({ id: `e${(next += 1)}`, type, text, ...extra }) as ScreenplayElement;

const breakdown: Breakdown = {
  items: [
    { id: "gun", category: "props", name: "gun", notes: " two,\n  one  loaded\n" },
    { id: "rain", category: "special_effects", name: "Rain" },
    { id: "ada", category: "cast", name: "Ada (young)" },
    { id: "cup", category: "props", name: "cup" },
  ],
};

function sheets(elements: ScreenplayElement[], own: Breakdown = breakdown, pages?: number[]) {
  const base = reportBase(elements, [], collectScenes(elements), "letter");
  if (pages) base.pages = pages;
  return buildBreakdownSheets(collectSceneBreakdowns(base, own), own, "Heist", "2024-05-01");
}

describe("breakdown sheets", () => {
  it("lists cast then departments in category order, entries in order of first use", () => {
    const request = sheets(
      [
        el("action", "Before any scene: a gun.", { tags: [{ item: "gun", from: 19, to: 22 }] }),
        el("scene_heading", "int. bank - night", {
          scene_items: ["rain", "gone"],
          synopsis: "  Rob it. ",
        }),
        el("character", "JOHN"),
        el("action", "Ada holds the cup and the gun.", {
          tags: [
            { item: "ada", from: 0, to: 3 },
            { item: "cup", from: 14, to: 17 },
            { item: "gun", from: 26, to: 29 },
          ],
        }),
        el("character", "ADA"),
        el("new_act", "ACT TWO"),
        el("character", "MARA"),
      ],
      breakdown,
      [1, 3, 3, 4, 5, 6, 6],
    );
    expect(request).toEqual({
      title: "Heist",
      date: "2024-05-01",
      sheets: [
        {
          sceneNumber: "1",
          intExt: "INT.",
          location: "BANK",
          time: "NIGHT",
          length: expect.any(String),
          pages: "3–5",
          synopsis: "Rob it.",
          boxes: [
            { name: "Cast Members", color: "#e53935", entries: ["JOHN", "ADA"] },
            { name: "Props", color: "#8e24aa", entries: ["cup", "gun (two, one loaded)"] },
            { name: "Special Effects", color: "#1e88e5", entries: ["Rain"] },
          ],
        },
      ],
    });
  });

  it("keeps the red cast box without a cast category, marks boxes, and empties omitted scenes", () => {
    const own: Breakdown = {
      categories: [{ id: "props", name: "Stuff", color: "#123456", mark: "box" }],
      items: [{ id: "gun", category: "props", name: "gun" }],
    };
    const request = sheets(
      [
        el("scene_heading", "EXT. ROAD - DAY"),
        el("character", "JOHN"),
        el("action", "gun", { tags: [{ item: "gun", from: 0, to: 3 }] }),
        el("scene_heading", "", {
          omitted_scene: { text: "INT. CAVE - NIGHT", elements: [el("character", "ZED")] },
        }),
      ],
      own,
    );
    expect(request.sheets[0]!.boxes).toEqual([
      { name: "Cast Members", color: "#e53935", entries: ["JOHN"] },
      { name: "Stuff", color: "#123456", mark: "box", entries: ["gun"] },
    ]);
    expect(request.sheets[1]).toMatchObject({
      sceneNumber: "2",
      location: "OMITTED",
      time: "NIGHT",
      boxes: [],
    });
  });

  it("counts scenes of use per item, a heading listing like a tag", () => {
    const elements = [
      el("scene_heading", "A", { scene_items: ["rain"] }),
      el("action", "gun gun", {
        tags: [
          { item: "gun", from: 0, to: 3 },
          { item: "gun", from: 4, to: 7 },
        ],
      }),
      el("scene_heading", "B"),
      el("action", "gun", { tags: [{ item: "gun", from: 0, to: 3 }] }),
    ];
    const usage = tagItemUsage(elements, breakdown);
    expect(usage.get("gun")).toEqual({ scenes: [0, 1], tags: 3 });
    expect(usage.get("rain")).toEqual({ scenes: [0], tags: 0 });
    expect(usage.get("cup")).toEqual({ scenes: [], tags: 0 });
  });
});
