import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// The script's views in the built frame: the View tab's Split buttons open a second pane beside
// or below the first, kept in step with it, and close it again; Go to Page jumps within the page
// views instead of leaving them.

const app = useServedApp();

describe("the split script view", () => {
  it("types in the second pane into the one script, turns and closes", async () => {
    const { page, errors, close } = await app.open();
    // Wide enough for the Split group not to fold into its drop-down.
    await page.setViewportSize({ width: 1920, height: 1080 });
    await page.getByRole("button", { name: "New Screenplay" }).click();
    const main = page.getByRole("textbox", { name: "Screenplay editor", exact: true });
    await main.click();
    await page.keyboard.type("INT. HOUSE - DAY");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Rain on the window.");

    await page.getByRole("tab", { name: "View" }).click();
    const vertically = page.getByRole("button", { name: "Vertically" });
    await vertically.click();
    const panes = page.locator(".script-panes");
    await expect.poll(() => panes.getAttribute("class")).toContain("script-panes--vertical");
    expect(await vertically.getAttribute("aria-pressed")).toBe("true");
    expect(await page.getByRole("separator", { name: "Resize the panes" }).count()).toBe(1);

    const second = page.getByRole("textbox", { name: "Screenplay editor, second pane" });
    await expect.poll(() => second.textContent()).toContain("Rain on the window.");
    await second.getByText("Rain on the window.").click();
    await page.keyboard.press("End");
    await page.keyboard.insertText(" Thunder.");
    await expect.poll(() => main.textContent()).toContain("Rain on the window. Thunder.");

    // Horizontally turns the split; the pane keeps what it shows.
    await page.getByRole("button", { name: "Horizontally" }).click();
    await expect.poll(() => panes.getAttribute("class")).toContain("script-panes--horizontal");
    expect(await second.textContent()).toContain("Thunder.");

    await page.getByRole("button", { name: "Close the second pane" }).click();
    await expect.poll(() => second.count()).toBe(0);
    expect(await panes.getAttribute("class")).toBe("script-panes");
    expect(errors).toEqual([]);
    await close();
  });
});

/** Opens the first sample script, a few pages long. */
async function openSample(page: Page) {
  await page.getByRole("button", { name: /^Sample Scripts/ }).click();
  await page.getByRole("button", { name: "Open Sample" }).click();
  await page.locator(".ProseMirror").first().waitFor();
}

/** Goes to page `label` with the Go to Page dialog. */
async function goToPage(page: Page, label: string) {
  const dialog = page.getByRole("dialog", { name: "Go to Page" });
  await dialog.getByRole("textbox", { name: "Page" }).fill(label);
  await dialog.getByRole("button", { name: "Go" }).click();
  await dialog.waitFor({ state: "detached" });
}

describe("Go to Page in the page views", () => {
  it("scrolls the page overview to the page and stays in the page views", async () => {
    const { page, errors, close } = await app.open();
    await openSample(page);
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Page Overview" }).click();
    // At 150% each sheet fills a row, so the last page lies below the window.
    await page.getByRole("combobox", { name: "Zoom level" }).selectOption("1.5");
    const sheets = page.locator(".page-view__sheet");
    await expect.poll(() => sheets.count()).toBeGreaterThan(1);
    const last = await sheets.count();

    await page.keyboard.press("Control+g");
    await goToPage(page, String(last));
    expect(await page.locator(".workspace--page-view").count()).toBe(1);
    // The page is scrolled into view: its sheet lies within the overview's scrolling section.
    const shown = () =>
      sheets.nth(last - 1).evaluate((sheet) => {
        const section = sheet.closest("section")!.getBoundingClientRect();
        const box = sheet.getBoundingClientRect();
        return box.top >= section.top - 1 && box.top < section.bottom;
      });
    await expect.poll(shown).toBe(true);

    await page.getByRole("button", { name: "Page View" }).click();
    await page.locator(".workspace--page-spread").waitFor();
    await page.getByRole("tab", { name: "Edit" }).click();
    await page.getByRole("button", { name: "Go to page" }).click();
    await goToPage(page, "2");
    expect(await page.locator(".workspace--page-spread").count()).toBe(1);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("the zoom of the page views", () => {
  it("shows the view's own zoom in the ribbon's box and the status bar alike", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Page Overview", exact: true }).click();
    await page.locator(".page-view").waitFor();
    // Ctrl+wheel zooms the overview alone, two steps out from 50 %.
    await page.mouse.move(700, 500);
    await page.keyboard.down("Control");
    await page.mouse.wheel(0, 300);
    await page.keyboard.up("Control");
    const box = page.getByRole("combobox", { name: "Zoom level" });
    const shown = () =>
      Promise.all([
        box.evaluate((select) => (select as HTMLSelectElement).selectedOptions[0]?.textContent),
        page.locator(".status-bar .status-item").last().textContent(),
      ]);
    await expect.poll(async () => (await shown())[0]).not.toBe("50%");
    const [inBox, inBar] = await shown();
    expect(inBar).toBe(inBox);
    // Back in the script, both show the script's own zoom again.
    await page.getByRole("button", { name: "Back to Script" }).click();
    await expect.poll(shown).toEqual(["100%", "100%"]);
    expect(errors).toEqual([]);
    await close();
  });
});
