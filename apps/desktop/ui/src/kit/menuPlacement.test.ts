import { describe, expect, it } from "vitest";
import { clampMenuPosition, menuPositionAt, submenuCorner } from "./menuPlacement";

describe("clampMenuPosition", () => {
  it.each([
    ["fits where asked", [100, 120, 220, 300], { left: 100, top: 120 }],
    ["5 px from the right edge", [995, 120, 220, 300], { left: 772, top: 120 }],
    ["past the bottom edge", [100, 650, 220, 300], { left: 100, top: 392 }],
    ["taller than the window", [100, 50, 220, 900], { left: 100, top: 8 }],
    ["wider than the window", [500, 50, 1200, 100], { left: 8, top: 50 }],
    ["above and left of the window", [-30, -10, 220, 100], { left: 8, top: 8 }],
  ] as const)("%s", (_, [x, y, width, height], expected) => {
    expect(clampMenuPosition(x, y, width, height, 1000, 700)).toEqual(expected);
  });
});

describe("menuPositionAt", () => {
  it.each([
    ["fits below and right of the point", [100, 120, 220, 300], { left: 100, top: 120 }],
    ["left of the point near the right edge", [900, 120, 220, 300], { left: 680, top: 120 }],
    ["above the point near the bottom edge", [100, 650, 220, 300], { left: 100, top: 350 }],
    ["above and left near the bottom-right corner", [990, 690, 220, 300], { left: 770, top: 390 }],
    ["flipped above, never past the top margin", [100, 200, 220, 600], { left: 100, top: 8 }],
    ["from a point past the right edge", [1100, 100, 220, 300], { left: 772, top: 100 }],
    ["taller than the window", [100, 50, 220, 900], { left: 100, top: 8 }],
    ["wider than the window", [500, 50, 1200, 100], { left: 8, top: 50 }],
    ["above and left of the window", [-30, -10, 220, 100], { left: 8, top: 8 }],
    ["below a caret's line where it fits", [100, 120, 220, 300, 104], { left: 100, top: 120 }],
    [
      "above a caret's line near the bottom edge",
      [100, 650, 220, 300, 634],
      { left: 100, top: 334 },
    ],
  ] as const)("%s", (_, [x, y, width, height, above], expected) => {
    expect(menuPositionAt(x, y, width, height, 1000, 700, above)).toEqual(expected);
  });
});

describe("submenuCorner", () => {
  it.each([
    ["opens right while 210 px fit within the margin", 780, { x: 782, y: 94 }],
    ["opens left when it would pass the margin", 790, { x: 378, y: 94 }],
  ])("%s", (_, right, expected) => {
    expect(submenuCorner({ left: right - 200, right, top: 100 }, 1000)).toEqual(expected);
  });
});
