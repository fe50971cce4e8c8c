import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// The smallest window writers use, 920×640: the script's page is wider than the room beside the
// Scenes panel, so each pane scrolls sideways to its right edge (windowSizes.test.ts checks that
// every view and dialog stays inside the window at each size).

const app = useServedApp();

const narrow = { width: 920, height: 640 };

/** Opens the first sample in a window wide enough for the View tab's controls to show. */
async function openSample(page: Page) {
  await page.setViewportSize({ width: 1440, height: 900 });
  await page.getByRole("button", { name: /^Sample Scripts/ }).click();
  await page.getByRole("button", { name: "Open Sample" }).click();
  await page.locator(".ProseMirror").first().waitFor();
  await page.getByRole("tab", { name: "View" }).click();
}

/**
 * For every pane of the script: scrolled as far right as it goes, how far the page's right edge
 * and the text of the pane's first right-aligned transition lie past what the pane shows inside
 * the window (0 when they are in view).
 */
function hiddenRightEdges(page: Page) {
  return page.evaluate(() =>
    [...document.querySelectorAll<HTMLElement>(".script-panes .editor-scroll")].map((pane) => {
      const box = pane.getBoundingClientRect();
      const shownRight = Math.min(box.left + pane.clientLeft + pane.clientWidth, innerWidth);
      pane.scrollLeft = pane.scrollWidth;
      const sheet = pane.querySelector(".screenplay-page")!.getBoundingClientRect();
      const transition = pane.querySelector(".screenplay-element--transition");
      if (!transition) return { sheet: Infinity, transition: Infinity };
      transition.scrollIntoView({ block: "center", inline: "nearest" });
      const text = document.createRange();
      text.selectNodeContents(transition);
      const past = (right: number) => Math.max(0, Math.round(right - shownRight));
      return { sheet: past(sheet.right), transition: past(text.getBoundingClientRect().right) };
    }),
  );
}

describe("the script's page in a 920×640 window", () => {
  const cases = [
    { view: "the script view at 100 %", split: false, zoom: "1", panes: 1 },
    { view: "the split view at 110 %", split: true, zoom: "1.1", panes: 2 },
  ];
  it.each(cases)("scrolls sideways to the page's right edge in $view", async (c) => {
    const { page, errors, close } = await app.open();
    await openSample(page);
    if (c.split) await page.getByRole("button", { name: "Vertically" }).click();
    await page.getByRole("combobox", { name: "Zoom level" }).selectOption(c.zoom);
    await page.setViewportSize(narrow);
    const inView = Array.from({ length: c.panes }, () => ({ sheet: 0, transition: 0 }));
    await expect.poll(() => hiddenRightEdges(page)).toEqual(inView);
    expect(errors).toEqual([]);
    await close();
  });

  it("reaches both pages' outer edges in Page View", async () => {
    const { page, errors, close } = await app.open();
    await openSample(page);
    await page.getByRole("button", { name: "Page View", exact: true }).click();
    await page.setViewportSize(narrow);
    await page.locator(".page-spread__column").first().waitFor();
    // How far the first page's left edge (scrolled to the start) and the last page's right edge
    // (scrolled to the end) lie outside what the view shows.
    const edges = () =>
      page.locator(".page-spread").evaluate((pane) => {
        const box = pane.getBoundingClientRect();
        const left = box.left + pane.clientLeft;
        const right = Math.min(left + pane.clientWidth, innerWidth);
        const columns = pane.querySelectorAll(".page-spread__column");
        pane.scrollLeft = 0;
        const start = columns[0]!.getBoundingClientRect().left;
        pane.scrollLeft = pane.scrollWidth;
        const end = columns[columns.length - 1]!.getBoundingClientRect().right;
        return {
          left: Math.max(0, Math.round(left - start)),
          right: Math.max(0, Math.round(end - right)),
        };
      });
    await expect.poll(edges).toEqual({ left: 0, right: 0 });
    expect(errors).toEqual([]);
    await close();
  });
});
