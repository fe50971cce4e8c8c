import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { ribbonTabLabels, ribbonTabs } from "../../src/shell/ribbon/ribbonModel";

const app = useServedApp();

const tabs = ribbonTabs.map((tab) => ribbonTabLabels[tab]);

/** The window sizes writers use, smallest first. */
const sizes = [
  { width: 920, height: 640 },
  { width: 1280, height: 720 },
  { width: 1440, height: 900 },
  { width: 1920, height: 1080 },
];

/** Wide enough for every tab with no group folded. */
const wide = { width: 3200, height: 900 };

/** Two animation frames: the resize observed, the ribbon refitted and painted. */
const settled = (page: Page) =>
  page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );

/**
 * The names of the controls under `selector` that lie inside the window, and of those that do
 * not, with the panel's overflow, the shown groups and the folded ones.
 */
function controlsIn(page: Page, selector: string) {
  return page.evaluate((root) => {
    const name = (control: Element) =>
      control.getAttribute("aria-label") ??
      control.querySelector(".ribbon-button__label")?.textContent ??
      control.textContent ??
      "";
    const inside: string[] = [];
    const outside: string[] = [];
    for (const control of document.querySelectorAll(
      `${root} button:not(.ribbon-group-button), ${root} select`,
    )) {
      const box = control.getBoundingClientRect();
      const shown =
        box.width > 0 &&
        box.left >= -0.5 &&
        box.top >= -0.5 &&
        box.right <= window.innerWidth + 0.5 &&
        box.bottom <= window.innerHeight + 0.5;
      (shown ? inside : outside).push(name(control));
    }
    const panel = document.querySelector<HTMLElement>(".ribbon-panel")!;
    const style = getComputedStyle(panel);
    const strip = document.querySelector(".ribbon-strip")!.getBoundingClientRect().width;
    const groups = [
      ...document.querySelectorAll<HTMLElement>(".ribbon-strip > [data-ribbon-group]"),
    ];
    return {
      inside,
      outside,
      overflow: panel.scrollWidth - panel.clientWidth,
      groups: groups.map((group) => group.dataset.ribbonGroup!),
      folded: groups.filter((group) => group.dataset.folded).map((g) => g.dataset.ribbonGroup!),
      widths: Object.fromEntries(
        groups.map((group) => [group.dataset.ribbonGroup!, group.getBoundingClientRect().width]),
      ),
      room:
        panel.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) - strip,
    };
  }, selector);
}

describe("the ribbon at the window sizes writers use", () => {
  it("shows every control of every tab in the window or in a group's drop-down", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize(wide);
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - DAY");

    const everyControl = new Map<string, string[]>();
    const fullWidths = new Map<string, number>();
    for (const tab of tabs) {
      await page.getByRole("tab", { name: tab }).click();
      const all = await controlsIn(page, ".ribbon-panel");
      expect({ folded: all.folded, outside: all.outside }, tab).toEqual({
        folded: [],
        outside: [],
      });
      expect(new Set(all.groups).size, `${tab}: group labels`).toBe(all.groups.length);
      everyControl.set(tab, all.inside.sort());
      for (const [label, width] of Object.entries(all.widths))
        fullWidths.set(`${tab}/${label}`, width);
    }

    for (const size of sizes) {
      await page.setViewportSize(size);
      await settled(page);
      for (const tab of tabs) {
        const where = `${tab} at ${size.width}×${size.height}`;
        await page.getByRole("tab", { name: tab }).click();
        const shown = await controlsIn(page, ".ribbon-panel");
        expect(shown.overflow, `${where}: sideways scrolling`).toBeLessThanOrEqual(0);
        expect(shown.outside, where).toEqual([]);
        // No more groups fold than the tab needs: none would fit back into the room left.
        for (const label of shown.folded) {
          const saving = fullWidths.get(`${tab}/${label}`)! - shown.widths[label]!;
          expect(shown.room, `${where}: room for ${label}`).toBeLessThan(saving);
        }

        const reached = [...shown.inside];
        for (const label of shown.folded) {
          const button = page.locator(`[data-ribbon-group="${label}"] .ribbon-group-button`);
          expect(await button.getAttribute("title"), `${where}: ${label}`).toBe(label);
          await button.click();
          expect(await button.getAttribute("aria-expanded")).toBe("true");
          const menu = await controlsIn(page, ".ribbon-group-menu");
          expect(menu.outside, `${where}: ${label} menu`).toEqual([]);
          reached.push(...menu.inside);
          await page.keyboard.press("Escape");
          expect(await page.locator(".ribbon-group-menu").count()).toBe(0);
        }
        expect(reached.sort(), where).toEqual(everyControl.get(tab));
      }
    }
    expect(errors).toEqual([]);
    await close();
  }, 120_000);

  it("runs a command from a folded group and closes its menu", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize(sizes[0]!);
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.getByRole("tab", { name: "View" }).click();
    const folded = await controlsIn(page, ".ribbon-panel");
    expect(folded.folded).toContain("Theme");

    const theme = page.locator('[data-ribbon-group="Theme"] .ribbon-group-button');
    const menu = page.locator(".ribbon-group-menu");
    await theme.click();
    await menu.getByRole("button", { name: "Dark" }).click();
    expect(await menu.count()).toBe(0);
    await theme.click();
    expect(await menu.getByRole("button", { name: "Dark" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    await page.keyboard.press("Escape");
    expect(await theme.evaluate((button) => document.activeElement === button)).toBe(true);

    // A press outside closes the menu and does nothing else.
    await theme.click();
    await page.mouse.click(600, 500);
    expect(await page.locator(".ribbon-group-menu").count()).toBe(0);

    // Wider again, the group comes back with its controls.
    await page.setViewportSize(wide);
    await settled(page);
    expect((await controlsIn(page, ".ribbon-panel")).folded).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });
});
