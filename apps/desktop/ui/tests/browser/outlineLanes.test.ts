import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { buildPlanningPage } from "./planningPage";

// The outline editor (tests/browser/planning/outline.tsx) in a 1000 by 600 window, over a made-up
// script whose end, target and items come from the hash.

const app = useServedApp(() => buildPlanningPage("outline"));

interface Setup {
  end: number;
  target?: number;
  layers?: number;
  items?: { id: string; level: number; title: string; from: number; to: number; goal?: object }[];
}

async function openLanes(setup: Setup) {
  const context = await app.browser.newContext({ viewport: { width: 1000, height: 600 } });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const hash = new URLSearchParams({
    end: String(setup.end),
    target: String(setup.target ?? 30),
    layers: String(setup.layers ?? 2),
    items: JSON.stringify(setup.items ?? []),
  });
  await page.goto(`${app.url}#${hash}`);
  await page.getByRole("region", { name: "Outline editor" }).waitFor();
  return { page, errors, close: () => context.close() };
}

const hostLog = (page: Page) =>
  page.evaluate(() => (window as unknown as { outlineTest: { log: string[] } }).outlineTest.log);

/** Pages drawn (canvas width ÷ scale), the ruler's ticks, and the two markers' x. */
function ruler(page: Page) {
  return page.evaluate(() => {
    const lane = document.querySelector<HTMLElement>("[data-outline-level]")!;
    const canvas = document.querySelector<HTMLElement>(".outline-lanes__canvas")!;
    const ticks = document.querySelectorAll(".outline-lanes__tick");
    const left = (selector: string) => document.querySelector<HTMLElement>(selector)!.offsetLeft;
    return {
      pages: canvas.offsetWidth / Number(lane.dataset.outlineScale),
      ticks: ticks.length,
      scale: Number(lane.dataset.outlineScale),
      target: left(".outline-lanes__target-marker"),
      end: left(".outline-lanes__end"),
    };
  });
}

describe("OutlineLanes ruler", () => {
  it.each([
    // script end, pages drawn, ticks (pages 1 … pages + 1)
    [40.5, 40, 41],
    [12, 30, 31],
  ])(
    "a script ending at %d with a target of 30 is drawn %d pages wide",
    async (end, pages, ticks) => {
      const { page, errors, close } = await openLanes({ end });
      const drawn = await ruler(page);
      expect(drawn.pages).toBeCloseTo(pages, 1);
      expect(drawn.ticks).toBe(ticks);
      expect(drawn.target).toBeCloseTo(30 * drawn.scale, 0);
      expect(drawn.end).toBeCloseTo((end - 1) * drawn.scale, 0);
      if (end > 31) expect(drawn.target).toBeLessThan(drawn.end);
      expect(errors).toEqual([]);
      await close();
    },
  );
});

describe("OutlineLanes bars", () => {
  const items = [{ id: "a", level: 1, title: "Setup", from: 5, to: 7, goal: { from: 5, to: 7 } }];

  /** Presses at `dx` px from the bar's left (negative: from its right), moves by `by` px, releases. */
  async function dragBar(page: Page, dx: number, by: { x: number; y?: number }) {
    const box = (await page.getByRole("button", { name: /^Setup,/ }).boundingBox())!;
    const startX = dx >= 0 ? box.x + dx : box.x + box.width + dx;
    const y = box.y + box.height / 2;
    await page.mouse.move(startX, y);
    await page.mouse.down();
    await page.mouse.move(startX + by.x, y + (by.y ?? 0), { steps: 6 });
    await page.mouse.up();
  }

  it("stops a bar dragged left at page 1, and a start dragged past the end 1/8 page before it", async () => {
    const { page, errors, close } = await openLanes({ end: 12, items });
    await dragBar(page, 40, { x: -200 });
    await dragBar(page, 2, { x: 400 });
    // The host does not move the item, so each drag starts from pages 5 to 7.
    expect(await hostLog(page)).toEqual(["place a 1 1 3", "place a 1 6.875 7"]);
    expect(errors).toEqual([]);
    await close();
  });

  it("moves a bar into the lane under the pointer, and chooses on a click without movement", async () => {
    const { page, close } = await openLanes({ end: 12, items });
    await dragBar(page, 40, { x: 0, y: 24 });
    await dragBar(page, 40, { x: 2 });
    expect(await hostLog(page)).toEqual(["place a 2 5 7", "activate a"]);
    await close();
  });
});

describe("OutlineLanes layers", () => {
  async function layerMenu(page: Page, name: string) {
    await page.getByText(name, { exact: true }).click({ button: "right" });
    const menu = page.getByRole("menu", { name: `Layer ${name}` });
    await menu.waitFor();
    return menu.getByRole("menuitem").allTextContents();
  }

  it("offers no ninth layer and never deletes the only one", async () => {
    const eight = await openLanes({ end: 12, layers: 8 });
    const entries = await layerMenu(eight.page, "Layer 8");
    expect(entries).not.toContain("Add a layer");
    expect(entries).toContain("Delete layer");
    await eight.close();

    const one = await openLanes({ end: 12, layers: 1 });
    const only = await layerMenu(one.page, "Layer 1");
    expect(only).toContain("Add a layer");
    expect(only.filter((label) => label.startsWith("Delete"))).toEqual([]);
    await one.close();
  });
});
