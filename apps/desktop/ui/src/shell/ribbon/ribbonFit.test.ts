import { describe, expect, it } from "vitest";
import { foldOrder, foldedGroups, type GroupWidth } from "./ribbonFit";

// The Home tab as Chromium lays it out: each group's width with its controls and as a button.
const home: GroupWidth[] = [
  { label: "Proofing", full: 150, folded: 80 },
  { label: "Clipboard", full: 127, folded: 86 },
  { label: "History", full: 77, folded: 73 },
  { label: "Font", full: 121, folded: 63 },
  { label: "Insert", full: 100, folded: 67 },
  { label: "Script Elements", full: 472, folded: 116 },
  { label: "Title Page", full: 76, folded: 87 },
  { label: "Views", full: 412, folded: 65 },
];

describe("folding a tab's groups into the ribbon's width", () => {
  it("folds the least needed groups first, then from the right end, the Views group last", () => {
    expect(foldOrder(["Views", "Panels", "Outline", "Zoom", "Theme", "Split"])).toEqual([
      "Theme",
      "Split",
      "Zoom",
      "Outline",
      "Panels",
      "Views",
    ]);
    expect(foldOrder(home.map((group) => group.label))).toEqual([
      "Title Page",
      "Proofing",
      "Insert",
      "History",
      "Clipboard",
      "Font",
      "Script Elements",
      "Views",
    ]);
  });

  it.each([
    { available: 1600, folded: [] },
    // Title Page would grow as a button and never folds; History comes back out once
    // Clipboard folded leaves room for it.
    { available: 1424, folded: ["Proofing", "Clipboard"] },
    // Views folds only when nothing else is left; here the element picker folds, and what that
    // frees brings the other groups back.
    { available: 1264, folded: ["Script Elements"] },
    { available: 904, folded: ["Script Elements", "Views"] },
    { available: 700, folded: ["Script Elements", "Views", "Insert", "Clipboard", "Proofing"] },
    { available: 100, folded: home.filter((g) => g.label !== "Title Page").map((g) => g.label) },
  ])("at $available px folds $folded", ({ available, folded }) => {
    expect([...foldedGroups(home, available)].sort()).toEqual([...folded].sort());
  });

  it("shows a group never measured, and guesses a button's width until it is measured", () => {
    const groups: GroupWidth[] = [
      { label: "Save", full: 300, folded: null },
      { label: "Share", full: null, folded: null },
      { label: "Help", full: 200, folded: null },
    ];
    expect([...foldedGroups(groups, 450)]).toEqual(["Help"]);
    // Save folded frees enough room for Help to come back.
    expect([...foldedGroups(groups, 300)]).toEqual(["Save"]);
  });
});
