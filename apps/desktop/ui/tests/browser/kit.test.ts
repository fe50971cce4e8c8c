import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { buildKitPage } from "./kitPage";

// The shared components on a page of their own (tests/browser/kit), in a 1000 by 700 window.

const app = useServedApp(buildKitPage);

async function openKit(
  hash: string,
  viewport = { width: 1000, height: 700 },
): Promise<{ page: Page; errors: string[]; close(): Promise<void> }> {
  const context = await app.browser.newContext({ viewport });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(`${app.url}#${hash}`);
  return { page, errors, close: () => context.close() };
}

const kitLog = (page: Page) =>
  page.evaluate(() => (window as unknown as { kitLog: string[] }).kitLog);

describe("ContextMenu in Chromium", () => {
  it("closes every level on Escape in a third-level submenu", async () => {
    const { page, errors, close } = await openKit("scenario=menu");
    const menus = page.getByRole("menu");
    await page.getByRole("menuitem", { name: "Arrange" }).waitFor();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await expect.poll(() => menus.count()).toBe(3);
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe("Align Left");
    await page.keyboard.press("Escape");
    expect(await menus.count()).toBe(0);
    expect(await kitLog(page)).toEqual(["close"]);
    expect(errors).toEqual([]);
    await close();
  });

  it("moves a 220 px menu opened at x 995 to left 772", async () => {
    const { page, close } = await openKit("scenario=menu&x=995&y=100&width=220");
    const box = await page.getByRole("menu", { name: "Beat menu" }).boundingBox();
    expect(box).toMatchObject({ x: 772, y: 100, width: 220 });
    await close();
  });

  it("opens above and left of a point near the bottom-right corner of a 920 by 640 window", async () => {
    const { page, close } = await openKit("scenario=menu&x=908&y=628&width=220", {
      width: 920,
      height: 640,
    });
    const box = (await page.getByRole("menu", { name: "Beat menu" }).boundingBox())!;
    expect(box.x).toBe(908 - 220);
    expect(box.y + box.height).toBe(628);
    await close();
  });
});

describe("Dialog in Chromium", () => {
  it("stays open after a press in the box released over the backdrop; a backdrop press closes", async () => {
    const { page, errors, close } = await openKit("scenario=dialog");
    const dialog = page.getByRole("dialog", { name: "Beat details" });
    const box = (await dialog.boundingBox())!;
    await page.mouse.move(box.x + 40, box.y + 20);
    await page.mouse.down();
    await page.mouse.move(20, 20, { steps: 4 });
    await page.mouse.up();
    expect(await dialog.isVisible()).toBe(true);
    expect(await kitLog(page)).toEqual([]);

    await page.mouse.click(20, 20);
    expect(await dialog.count()).toBe(0);
    expect(await kitLog(page)).toEqual(["close"]);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("icon sets in Chromium", () => {
  it("draw every icon within the 2 to 22 units of its square", async () => {
    const { page, close } = await openKit("scenario=icons");
    await page.locator("[data-icon]").first().waitFor();
    const report = await page.evaluate(() => {
      const outside: string[] = [];
      const icons = Array.from(document.querySelectorAll<HTMLElement>("[data-icon]"));
      for (const icon of icons) {
        const svg = icon.querySelector("svg")!;
        for (const shape of Array.from(svg.children) as SVGGraphicsElement[]) {
          const { x, y, width, height } = shape.getBBox();
          if (x < 1.5 || y < 1.5 || x + width > 22.5 || y + height > 22.5) {
            outside.push(
              `${icon.closest("[data-set]")?.getAttribute("data-set")}/${icon.dataset.icon}`,
            );
          }
        }
      }
      return { count: icons.length, outside };
    });
    expect(report).toEqual({ count: 130, outside: [] });
    await close();
  });
});
