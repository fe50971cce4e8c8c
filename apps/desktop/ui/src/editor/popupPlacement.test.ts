import { describe, expect, it } from "vitest";
import { hidePopupOn, popupPosition, showPopupOn } from "./popupPlacement";

describe("popupPosition", () => {
  it.each([
    [
      "below the anchor when it fits",
      { left: 100, top: 200, bottom: 220 },
      { left: 100, top: 225 },
    ],
    [
      "above when it would end within 8 px of the bottom",
      { left: 100, top: 500, bottom: 520 },
      { left: 100, top: 395 },
    ],
    ["never above the top margin", { left: 100, top: 60, bottom: 560 }, { left: 100, top: 8 }],
    ["kept 8 px inside the right edge", { left: 950, top: 0, bottom: 20 }, { left: 792, top: 25 }],
    ["kept 8 px inside the left edge", { left: -40, top: 0, bottom: 20 }, { left: 8, top: 25 }],
  ])("%s", (_name, anchor, expected) => {
    expect(popupPosition(anchor, 200, 100, 1000, 600)).toEqual(expected);
  });
});

describe("popup attributes on the editor", () => {
  it("lets only the popup that owns the text area untie it", () => {
    const editor = document.createElement("div");
    showPopupOn(editor, "menu", "menu-option-1");
    hidePopupOn(editor, "list");
    expect(editor.getAttribute("aria-controls")).toBe("menu");
    hidePopupOn(editor, "menu");
    expect(editor.getAttribute("aria-expanded")).toBe("false");
    expect(editor.hasAttribute("aria-controls")).toBe(false);
    expect(editor.hasAttribute("aria-activedescendant")).toBe(false);
  });
});
