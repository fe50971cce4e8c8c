import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { newScript, notClicked } from "./ribbonPage";
import { fakeHostScript, pilotSource } from "./fakeHost";
import { ribbonTabLabels, ribbonTabs } from "../../src/shell/ribbon/ribbonModel";

const app = useServedApp();

const tabs = ribbonTabs.map((tab) => ribbonTabLabels[tab]);

/** The accessible names, tooltips and states of the active panel's controls. */
function panelControls(page: Page) {
  return page.locator(".ribbon-panel").evaluate((panel) =>
    [...panel.querySelectorAll<HTMLElement>("button, select")].map((control) => ({
      name:
        control.getAttribute("aria-label") ??
        control.querySelector(".ribbon-button__label")?.textContent ??
        control.textContent ??
        "",
      title: control.title,
      tag: control.tagName,
      disabled: (control as HTMLButtonElement).disabled,
    })),
  );
}

// The desktop bridge, faked: it opens one screenplay and keeps what each save sends.
const fakeDesktopHost = fakeHostScript(
  `
  "plugin:dialog|open": () => "/w/Pilot.brevane",
  read_document: () => (${pilotSource("INT. HOUSE - DAY")}),
  save_document: (args) => (window.saved.push(args.document), { project: null }),
`,
  "window.saved = [];",
);

/** Saves with Ctrl S and answers the settings the save sent. */
async function savedSettings(page: Page): Promise<Record<string, unknown>> {
  const count = await page.evaluate(() => (window as unknown as { saved: unknown[] }).saved.length);
  await page.keyboard.press("Control+s");
  await page.waitForFunction(
    (n) => (window as unknown as { saved: unknown[] }).saved.length > n,
    count,
  );
  return page.evaluate(() => {
    const saved = (window as unknown as { saved: { project: { settings: object } }[] }).saved;
    return saved[saved.length - 1]!.project.settings as Record<string, unknown>;
  });
}

/** True while the script editor has the keyboard focus. */
const editorFocused = (page: Page) =>
  page.evaluate(() => document.activeElement?.closest(".ProseMirror") != null);

describe("the ribbon in Chromium", () => {
  it("has a tooltip on every control of every tab, and no control throws", async () => {
    const { page, errors, close } = await app.open();
    // Wide enough for no group to fold: every control is in the panel (ribbonFit.test.ts
    // checks the folded groups).
    await page.setViewportSize({ width: 3200, height: 900 });
    await newScript(page);
    for (const tab of tabs) {
      await page.getByRole("tab", { name: tab }).click();
      const controls = await panelControls(page);
      expect(controls.length, tab).toBeGreaterThan(0);
      for (const control of controls) {
        expect(control.title, `${tab}: ${control.name}`).not.toBe("");
      }
      // Clicked in the page, without waiting on each control: a view another command shows
      // may cover parts of the window, and only what the commands throw matters here.
      await page.evaluate(
        async ([skip, tabName]) => {
          const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
          const controls = () => [
            ...document.querySelectorAll<HTMLElement>(".ribbon-panel button, .ribbon-panel select"),
          ];
          for (let index = 0; index < controls().length; index += 1) {
            const control = controls()[index]!;
            const name =
              control.getAttribute("aria-label") ??
              control.querySelector(".ribbon-button__label")?.textContent ??
              "";
            if ((control as HTMLButtonElement).disabled || skip.includes(name)) continue;
            if (control instanceof HTMLSelectElement) {
              const options = [...control.options].filter((option) => !option.disabled);
              control.value = options[options.length - 1]!.value;
              control.dispatchEvent(new Event("change", { bubbles: true }));
            } else {
              control.click();
            }
            await frame();
            // A command may open a dialog or a menu; each closes with Escape.
            if (document.querySelector("[role=dialog], [role=menu]")) {
              const escape = { key: "Escape", bubbles: true, cancelable: true };
              (document.activeElement ?? document.body).dispatchEvent(
                new KeyboardEvent("keydown", escape),
              );
              await frame();
            }
            document.getElementById(`ribbon-tab-${tabName}`)?.click();
            await frame();
          }
        },
        [[...notClicked], tab.toLowerCase()] as const,
      );
      expect(errors, tab).toEqual([]);
    }
    expect(errors).toEqual([]);
    await close();
  }, 120_000);

  it("gives the focus back to the script and names the element at the caret", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 1920, height: 1080 });
    await newScript(page);
    // After an edit the ribbon follows the caret once the edit's frame has been painted.
    const picker = page.getByRole("combobox", { name: "Active screenplay element type" });
    expect(await picker.inputValue()).toBe("action");

    await page.getByRole("button", { name: "Bold" }).click();
    expect(await editorFocused(page)).toBe(true);
    await page.keyboard.type(" Thunder");
    expect(await page.locator(".ProseMirror strong, .ProseMirror b").last().textContent()).toBe(
      " Thunder",
    );

    await page.keyboard.press("Enter");
    await page.getByRole("button", { name: "Character", exact: true }).click();
    await expect.poll(() => picker.inputValue()).toBe("character");
    expect(await editorFocused(page)).toBe(true);
    await page.keyboard.type("MAYA");
    await page.keyboard.press("Enter");
    await expect.poll(() => picker.inputValue()).toBe("dialogue");
    await picker.selectOption("parenthetical");
    expect(await editorFocused(page)).toBe(true);
    await page.keyboard.type("softly");
    await expect.poll(() => picker.inputValue()).toBe("parenthetical");
    expect(await page.locator(".ProseMirror").innerText()).toContain("softly");

    await page.getByRole("tab", { name: "Insert" }).click();
    await page.getByRole("button", { name: "Transition", exact: true }).click();
    expect(await editorFocused(page)).toBe(true);
    expect(await picker.count()).toBe(0);
    await page.getByRole("tab", { name: "Format" }).click();
    await expect.poll(() => picker.inputValue()).toBe("transition");
    expect(errors).toEqual([]);
    await close();
  });

  it("turns page numbers off without leaving page 1 unnumbered behind", async () => {
    const { page, errors, close } = await app.open(fakeDesktopHost);
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await page.keyboard.press("Control+o");
    await page.waitForFunction(() => document.title === "Pilot — Brevane");
    await page.getByRole("tab", { name: "Document" }).click();
    const numbers = page.getByRole("button", { name: "Page Numbers" });
    const dialog = page.getByRole("dialog");
    const status = page.locator(".status-message");

    await numbers.click();
    await dialog.getByLabel("Number pages").check();
    await dialog.getByRole("button", { name: "OK" }).click();
    expect(await status.textContent()).toBe("Pages are numbered from page 2.");
    expect(await numbers.getAttribute("aria-pressed")).toBe("true");
    expect(await savedSettings(page)).toMatchObject({
      page_numbers: true,
      skip_first_page_number: true,
    });

    await numbers.click();
    await dialog.getByLabel("Number pages").uncheck();
    await dialog.getByRole("button", { name: "OK" }).click();
    expect(await status.textContent()).toBe("Page numbers are off.");
    expect(await numbers.getAttribute("aria-pressed")).toBe("false");
    const settings = await savedSettings(page);
    expect(["page_numbers" in settings, "skip_first_page_number" in settings]).toEqual([
      false,
      false,
    ]);
    expect(errors).toEqual([]);
    await close();
  });

  it("writes in a first pass in Revision Mode, with the banner, and locks the layout", async () => {
    const { page, errors, close } = await app.open();
    await newScript(page);
    const workspace = page.locator(".app-shell > :has(.ProseMirror)");
    const heightBefore = (await workspace.boundingBox())!.height;
    await page.getByRole("tab", { name: "Production" }).click();
    await page.getByRole("button", { name: "Revision Mode" }).click();
    const banner = page.locator(".revision-banner");
    // The banner takes its own height; the script keeps the stretching row.
    const bannerHeight = (await banner.boundingBox())!.height;
    expect(bannerHeight).toBeLessThan(80);
    expect(heightBefore - (await workspace.boundingBox())!.height).toBeLessThanOrEqual(80);
    expect(await page.locator(".status-message").textContent()).toBe(
      "Revision Mode is on: new and changed text is marked Blue Rev.",
    );
    expect(await banner.locator(".revision-banner__text").textContent()).toMatch(
      /^Writing Blue Rev\. · started \d\d\/\d\d\/\d{4}$/,
    );
    expect(await page.locator(".app-shell").getAttribute("class")).toBe(
      "app-shell app-shell--revision",
    );
    await page.getByRole("tab", { name: "Document" }).click();
    expect(await page.getByRole("button", { name: "A4" }).isDisabled()).toBe(true);

    await banner.getByRole("button", { name: "Leave Revision Mode" }).click();
    expect(await banner.count()).toBe(0);
    expect(await page.getByRole("button", { name: "A4" }).isEnabled()).toBe(true);
    expect(errors).toEqual([]);
    await close();
  });

  it("says in the status line why Send to Scheduling cannot run yet", async () => {
    const { page, close } = await app.open();
    await newScript(page);
    await page.getByRole("tab", { name: "Production" }).click();
    // At 1280×720 the Breakdown group is folded into its drop-down.
    await page.getByRole("button", { name: "Breakdown" }).click();
    await page.getByRole("button", { name: "Send to Scheduling" }).click();
    await expect
      .poll(() => page.locator(".status-message").textContent())
      .toBe(
        "Number the scenes first (Document → Scene Numbers): scheduling apps sort and track scenes by number.",
      );
    await close();
  });

  it("keeps every control reachable and every label on one line in the smallest window", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 920, height: 640 });
    await newScript(page);
    for (const tab of tabs) {
      const tabButton = page.getByRole("tab", { name: tab });
      const box = (await tabButton.boundingBox())!;
      expect(box.x + box.width, `${tab} tab`).toBeLessThanOrEqual(920);
      await tabButton.click();
      const layout = await page.locator(".ribbon-panel").evaluate((panel) => {
        const oneLine = (element: Element) => {
          const range = document.createRange();
          range.selectNodeContents(element);
          const tops = new Set([...range.getClientRects()].map((rect) => Math.round(rect.top)));
          return tops.size <= 1;
        };
        const wrapped = [
          ...panel.querySelectorAll(
            ".ribbon-button__label, .ribbon-group__label, .element-selector > span",
          ),
        ]
          .filter((label) => !oneLine(label))
          .map((label) => label.textContent);
        // Each control scrolled into view lies inside the panel's visible box.
        const hidden: string[] = [];
        for (const control of panel.querySelectorAll<HTMLElement>("button, select")) {
          control.scrollIntoView({ block: "nearest", inline: "nearest" });
          const outer = panel.getBoundingClientRect();
          const inner = control.getBoundingClientRect();
          const inside =
            inner.left >= outer.left - 0.5 &&
            inner.right <= outer.right + 0.5 &&
            inner.top >= outer.top - 0.5 &&
            inner.bottom <= outer.bottom + 0.5;
          if (!inside) hidden.push(control.title || control.textContent || "");
        }
        panel.scrollLeft = 0;
        return { wrapped, hidden };
      });
      expect(layout, tab).toEqual({ wrapped: [], hidden: [] });
    }

    // Groups fold instead of the panel growing wider than the window: the wheel over it
    // has nothing to scroll.
    await page.getByRole("tab", { name: "Home" }).click();
    await page.locator(".ribbon-panel").hover();
    await page.mouse.wheel(0, 400);
    expect(
      await page
        .locator(".ribbon-panel")
        .evaluate((panel) => [panel.scrollWidth <= panel.clientWidth, panel.scrollLeft]),
    ).toEqual([true, 0]);

    // At 200% the page is wider and taller than its area, which scrolls both ways.
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Zoom", exact: true }).click();
    await page.getByRole("combobox", { name: "Zoom level" }).selectOption("2");
    const scroll = await page.locator(".editor-scroll").evaluate((area) => {
      const before = area.getBoundingClientRect();
      area.scrollLeft = 200;
      area.scrollTop = 200;
      return {
        visible: before.height > 100 && before.bottom <= window.innerHeight,
        scrolled: area.scrollLeft > 0 && area.scrollTop > 0,
      };
    });
    expect(scroll).toEqual({ visible: true, scrolled: true });
    expect(errors).toEqual([]);
    await close();
  });
});
