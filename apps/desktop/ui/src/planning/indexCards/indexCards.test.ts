import { describe, expect, it } from "vitest";
import { defaultIndexCardPrefs, readIndexCardPrefs } from "./indexCardPrefs";
import {
  cardColorCss,
  cardMatchesFilter,
  dropPosition,
  emptyCardFilter,
  moveTargetIndex,
  slideTarget,
  sortCards,
  type CardFacts,
} from "./indexCards";
import { parseSceneHeading } from "../../pagination/sceneHeading";

const card = (index: number, heading: string, extra: Partial<CardFacts> = {}): CardFacts => ({
  index,
  parts: parseSceneHeading(heading),
  characters: [],
  eighths: 8,
  searchText: heading.toLowerCase(),
  ...extra,
});

describe("stored index-card preferences", () => {
  it.each([
    [{ zoom: 2 }, "zoom", 1.6],
    [{ zoom: 0.64 }, "zoom", 0.6],
    [{ zoom: 1.26 }, "zoom", 1.3],
    [{ zoom: "1.2" }, "zoom", 1],
    [{ columns: 9 }, "columns", 0],
    [{ columns: 2.5 }, "columns", 0],
    [{ columns: 3 }, "columns", 3],
    [{ layout: "LIST" }, "layout", "grid"],
    [{ layout: "list" }, "layout", "list"],
    [{ height: "huge" }, "height", "standard"],
    [{ tint: "no" }, "tint", true],
  ])("%j reads %s as %j", (stored, key, value) => {
    expect(readIndexCardPrefs(stored)[key as keyof typeof defaultIndexCardPrefs]).toEqual(value);
  });

  it.each([undefined, null, "text", 7, [1, 2]])("%j gives the defaults", (stored) => {
    expect(readIndexCardPrefs(stored)).toEqual(defaultIndexCardPrefs);
  });

  it("takes each stored field flag over its default and ignores the rest", () => {
    const prefs = readIndexCardPrefs({ fields: { page: true, synopsis: false, heading: "no" } });
    expect(prefs.fields).toEqual({
      ...defaultIndexCardPrefs.fields,
      page: true,
      synopsis: false,
    });
  });
});

describe("filtering, sorting and moving cards", () => {
  const cards = [
    card(0, "INT. KITCHEN - DAY", { characters: ["ANNA"], color: "red", eighths: 3 }),
    card(1, "EXT. STREET - NIGHT", { characters: ["ANNA", "BOB"], eighths: 12 }),
    card(2, "INT. kitchen - night", { color: "#112233", eighths: 12 }),
  ];

  it.each([
    [{ query: "kitchen day" }, [0]],
    [{ character: "BOB" }, [1]],
    [{ location: "KITCHEN" }, [0, 2]],
    [{ time: "NIGHT" }, [1, 2]],
    [{ color: "none" }, [1]],
    [{ color: "red" }, [0]],
  ])("the filter %j shows %j", (parts, shown) => {
    const filter = { ...emptyCardFilter, ...parts };
    expect(cards.filter((c) => cardMatchesFilter(c, filter)).map((c) => c.index)).toEqual(shown);
  });

  it.each([
    ["length", [1, 2, 0]],
    ["characters", [1, 0, 2]],
    ["color", [0, 2, 1]],
    ["location", [0, 2, 1]],
  ] as const)("sorted by %s the order is %j, ties in script order", (sort, order) => {
    expect(sortCards(cards, sort).map((c) => c.index)).toEqual(order);
  });

  it.each([
    [2, 3, null],
    [2, 2, null],
    [0, 4, 3],
    [3, 1, 1],
  ])("scene %d dropped in front of %d lands at %j", (from, before, target) => {
    expect(moveTargetIndex(from, before)).toBe(target);
  });

  it("finds the drop place by the nearest card and its middle, and slides the cards between", () => {
    const slots = [0, 1, 2].map((i) => ({ left: i * 100, top: 0, width: 80, height: 50 }));
    expect(dropPosition(slots, 120, 20, "grid")).toBe(1);
    expect(dropPosition(slots, 170, 20, "grid")).toBe(2);
    expect(dropPosition(slots, 900, 400, "grid")).toBe(3);
    // Card 0 waits to drop in front of position 3: cards 1 and 2 move one place left.
    expect([0, 1, 2].map((slot) => slideTarget(slot, 0, 3))).toEqual([0, 0, 1]);
    expect([0, 1, 2].map((slot) => slideTarget(slot, 2, 0))).toEqual([1, 2, 2]);
  });
});

describe("card colours in styles", () => {
  it.each([
    ["teal", "var(--beat-teal)"],
    ["#A0b1C2", "#A0b1C2"],
    ["#abc", undefined],
    ["red; background: url(https://example.com/x)", undefined],
    ["var(--accent)", undefined],
    ["", undefined],
    [undefined, undefined],
  ])("%j gives %j", (color, css) => {
    expect(cardColorCss(color)).toBe(css);
  });
});
