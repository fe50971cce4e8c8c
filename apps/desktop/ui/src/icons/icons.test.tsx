// oxlint-disable react/jsx-key -- the tables hold single elements, each rendered on its own
import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { boardIconPaths } from "./boardIcons";
import { BoardIcon, RibbonIcon } from "./icons";
import { ribbonIconPaths } from "./ribbonIcons";

describe("icon sets", () => {
  it("hold 98 ribbon and 32 board icons, each with a drawing", () => {
    expect(Object.keys(ribbonIconPaths)).toHaveLength(98);
    expect(Object.keys(boardIconPaths)).toHaveLength(32);
    for (const shapes of [...Object.values(ribbonIconPaths), ...Object.values(boardIconPaths)]) {
      expect(shapes.length).toBeGreaterThan(0);
    }
  });

  it.each([
    ["RibbonIcon", <RibbonIcon name="save" />, "ribbon-icon", "20", "1.6"],
    ["BoardIcon", <BoardIcon name="trash" />, "board-icon", "16", "1.7"],
    ["RibbonIcon at 22", <RibbonIcon name="save" size={22} />, "ribbon-icon", "22", "1.6"],
  ])("%s draws a decorative stroked 24-unit drawing", (_, icon, className, size, stroke) => {
    const svg = render(icon).container.querySelector("svg")!;
    expect(svg.getAttribute("class")).toBe(className);
    expect([svg.getAttribute("width"), svg.getAttribute("height")]).toEqual([size, size]);
    expect(svg.getAttribute("viewBox")).toBe("0 0 24 24");
    expect(svg.getAttribute("stroke-width")).toBe(stroke);
    expect(svg.getAttribute("fill")).toBe("none");
    expect(svg.getAttribute("aria-hidden")).toBe("true");
    expect(svg.childElementCount).toBeGreaterThan(0);
  });

  it.each([
    ["a name in neither set", <RibbonIcon name="nonexistent" size={18} />, "18"],
    ["a board name asked of the ribbon set", <RibbonIcon name="trash" size={18} />, "18"],
    ["a name of Object.prototype", <BoardIcon name="toString" />, "16"],
  ])("%s draws an empty square", (_, icon, size) => {
    const svg = render(icon).container.querySelector("svg")!;
    expect([svg.getAttribute("width"), svg.getAttribute("height")]).toEqual([size, size]);
    expect(svg.childElementCount).toBe(0);
  });
});
