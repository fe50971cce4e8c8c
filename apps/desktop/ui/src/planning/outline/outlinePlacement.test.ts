import { describe, expect, it } from "vitest";
import type { OutlineItem, ScreenplayElement } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { outlinePageMap, snapToElement } from "./outlinePageMap";
import {
  isValidPageGoal,
  orderOutlineItems,
  outlineColorCss,
  outlineItemColor,
  outlineItemPositions,
  outlineItemTitle,
} from "./outlinePlacement";

let serial = 0;
const el = (type: ElementType, text = "Some words.") =>
  ({ id: `e${(serial += 1)}`, type, text }) as ScreenplayElement;
const item = (id: string, level: number, element_id: string, extra: Partial<OutlineItem> = {}) =>
  ({ id, level, title: "", element_id, ...extra }) as OutlineItem;

describe("goals, colours and titles", () => {
  it("checks goals", () => {
    expect(isValidPageGoal({ from: 1, to: 1.125 })).toBe(true);
    expect(isValidPageGoal({ from: 1, to: 1.1 })).toBe(false);
    expect(isValidPageGoal({ from: 0.5, to: 2 })).toBe(false);
    expect(isValidPageGoal({ from: 10000, to: 10001.125 })).toBe(false);
    expect(isValidPageGoal({ from: Number.NaN, to: 3 })).toBe(false);
  });

  it("falls back from the item's colour and title to the beat's, then to the layer's", () => {
    const beats = (id: string) => (id === "b1" ? { title: "Beat one" } : undefined);
    expect(outlineItemColor(item("a", 2, "x", { color: "#123456" }), beats)).toBe("#123456");
    expect(outlineItemColor(item("a", 2, "x", { beat_id: "b1" }), beats)).toBe("gray");
    expect(outlineItemColor(item("a", 2, "x", { beat_id: "gone" }), beats)).toBe("teal");
    expect(outlineItemColor(item("a", 9, "x"), beats)).toBe("blue");
    expect(outlineItemTitle(item("a", 1, "x", { beat_id: "b1" }), beats)).toBe("Beat one");
    expect(outlineItemTitle(item("a", 1, "x", { beat_id: "gone" }), beats)).toBe("");
    expect(outlineColorCss("teal")).toBe("var(--beat-teal)");
    expect(outlineColorCss("#abcdef")).toBe("#abcdef");
  });
});

describe("outline positions", () => {
  const elements = Array.from({ length: 8 }, () => el("action"));
  const at = (i: number) => elements[i]!.id;

  it("runs each item to the next on its own or a higher layer, or through its end element", () => {
    const items = [
      item("act", 1, at(0), { end_element_id: at(1) }),
      item("seq", 2, at(0)),
      item("deep", 3, at(2)),
      item("seq2", 2, at(5)),
      item("backwards", 3, at(6), { end_element_id: at(3) }),
      item("deleted", 1, "missing"),
    ];
    expect(outlineItemPositions(elements, items)).toEqual([
      { item: 0, start: 0, end: 2 },
      { item: 1, start: 0, end: 5 },
      { item: 2, start: 2, end: 5 },
      { item: 3, start: 5, end: 8 },
      { item: 4, start: 6, end: 8 },
    ]);
    expect(orderOutlineItems(elements, items).map((entry) => entry.id)).not.toContain("deleted");
  });

  it("keeps the very same list when the order is right", () => {
    const items = [item("a", 1, at(0)), item("b", 1, at(3))];
    expect(orderOutlineItems(elements, items)).toBe(items);
    expect(orderOutlineItems(elements, [items[1]!, items[0]!])).toEqual(items);
  });
});

describe("outlinePageMap", () => {
  const script = [
    el("scene_heading", "int. one"),
    ...Array.from({ length: 30 }, () => el("action")),
    el("scene_heading", "INT. TWO"),
    el("action", "  Second. "),
  ];

  it("gives the lower stored index of two items at one element 1 eighth", () => {
    const items = [item("first", 1, script[0]!.id), item("second", 1, script[0]!.id)];
    const map = outlinePageMap(script, items, "letter");
    expect(map.rows.map((row) => [row.item.id, row.eighths > 1])).toEqual([
      ["first", false],
      ["second", true],
    ]);
    expect(map.rows[0]!.eighths).toBe(1);
    expect(map.rows[1]).toMatchObject({ start: 0, end: script.length, scenes: 2, firstPage: 1 });
    expect(map.scenes.map((scene) => [scene.heading, scene.preview])).toEqual([
      ["INT. ONE", "Some words."],
      ["INT. TWO", "Second."],
    ]);
    expect(map.pageOf(script.length)).toBe(map.endPage);
    expect(map.endPage).toBeGreaterThan(2);
  });

  it("marks goals past the script's end as planned and never throws on bad items", () => {
    const items = [
      item("planned", 1, script[0]!.id, { goal: { from: 40, to: 41 } }),
      item("bad", 12, "gone", { end_element_id: "nowhere" }),
      item("back", 2, script[5]!.id, { end_element_id: script[1]!.id }),
    ];
    const map = outlinePageMap(script, items, "a4");
    expect(map.rows.map((row) => [row.item.id, row.planned])).toEqual([
      ["planned", true],
      ["back", false],
    ]);
  });

  it("snaps to a nearby scene heading, else to the nearest element", () => {
    // Positions: dialogue at 3.32, heading at 3.6.
    const positions = [1, 2, 3.32, 3.6, 4];
    const heading = (i: number) => i === 3;
    const near = (t: number) => snapToElement(5, t, (i) => positions[i]!, heading, false);
    expect(near(3.3)).toBe(3);
    expect(near(3.1)).toBe(2);
    expect(
      snapToElement(
        5,
        2.1,
        (i) => positions[i]!,
        () => false,
        true,
      ),
    ).toBe(1);
    const empty = outlinePageMap([], [], "letter");
    expect([empty.startNear(3), empty.endNear(3)]).toEqual([0, 0]);
  });
});
