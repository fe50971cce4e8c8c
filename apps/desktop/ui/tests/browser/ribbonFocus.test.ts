import type { Locator, Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { newScript, notClicked } from "./ribbonPage";
import { ribbonTabLabels, ribbonTabs } from "../../src/shell/ribbon/ribbonModel";

// Every ribbon control pressed with the mouse: the keyboard focus never stays on it, so that the
// writer's next Space or letter lands in the view, not on the control. A control that opens a
// menu or a dialog gives the focus to it.

const app = useServedApp();

const controls = "button, select";

/** Where the focus is once the page has drawn: on a ribbon control, and whether a menu or dialog has it. */
function focusAfter(page: Page) {
  return page.evaluate(async () => {
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
    const active = document.activeElement;
    return {
      onRibbon: active?.closest(".ribbon, .revision-banner") != null,
      owned:
        active?.closest("[role=menu], [role=dialog], [data-focus-owner]") != null ||
        document.querySelector("[role=dialog]") !== null,
    };
  });
}

/** Closes what a command opened, with Escape as a writer would. */
async function closeOverlays(page: Page) {
  for (let tries = 0; tries < 3; tries += 1) {
    const open = await page.locator("[role=dialog], [role=menu], [data-focus-owner]").count();
    if (open === 0) return;
    await page.keyboard.press("Escape");
  }
}

/** The control's name as the ribbon shows it. */
function nameOf(control: Locator) {
  return control.evaluate(
    (element) =>
      element.getAttribute("aria-label") ??
      element.querySelector(".ribbon-button__label")?.textContent ??
      element.textContent ??
      "",
  );
}

/** Presses `control` with the mouse; a drop-down is opened and given its last choice. */
async function pointerPress(control: Locator) {
  if ((await control.evaluate((element) => element.tagName)) === "SELECT") {
    await control.focus();
    await control.dispatchEvent("pointerdown");
    await control.dispatchEvent("mousedown");
    const values = await control.evaluate((select: HTMLSelectElement) =>
      [...select.options].filter((option) => !option.disabled).map((option) => option.value),
    );
    await control.selectOption(values[values.length - 1]!);
  } else {
    await control.click({ force: true, timeout: 5_000 });
  }
}

/** Presses every control of every tab at `width` × `height`; answers those that kept the focus. */
async function pressEverything(page: Page, width: number, height: number) {
  await page.setViewportSize({ width, height });
  const kept: string[] = [];
  for (const tab of ribbonTabs) {
    const label = ribbonTabLabels[tab];
    const tabButton = page.getByRole("tab", { name: label });
    await tabButton.click();
    if ((await focusAfter(page)).onRibbon) kept.push(`${label} tab`);
    const panelControls = page.locator(`.ribbon-panel ${controls}`);
    const count = await panelControls.count();
    for (let index = 0; index < count; index += 1) {
      await closeOverlays(page);
      if ((await tabButton.getAttribute("aria-selected")) !== "true") await tabButton.click();
      const control = panelControls.nth(index);
      if ((await control.count()) === 0 || !(await control.isVisible())) continue;
      const name = await nameOf(control);
      if (notClicked.has(name) || (await control.isDisabled())) continue;
      await pointerPress(control);
      // A folded group's menu has the focus; one of its commands is pressed in turn.
      const menu = page.locator(".ribbon-group-menu");
      if ((await menu.count()) > 0) {
        const inner = menu.locator("button:enabled:not([aria-haspopup])").first();
        const innerName = (await inner.count()) > 0 ? await nameOf(inner) : "";
        if (innerName !== "" && !notClicked.has(innerName)) {
          await pointerPress(inner);
          const after = await focusAfter(page);
          if (after.onRibbon && !after.owned) kept.push(`${label}: ${name} → ${innerName}`);
        }
        continue;
      }
      const after = await focusAfter(page);
      if (after.onRibbon && !after.owned) kept.push(`${label}: ${name}`);
    }
    await closeOverlays(page);
  }
  return kept;
}

describe("the ribbon's focus after a mouse press", () => {
  it.each([
    [3200, 900],
    [920, 640],
  ])(
    "leaves no control of any tab focused at %i×%i",
    async (width, height) => {
      const { page, errors, close } = await app.open();
      await page.setViewportSize({ width, height });
      await newScript(page);
      expect(await pressEverything(page, width, height)).toEqual([]);
      expect(errors).toEqual([]);
      await close();
    },
    240_000,
  );

  it("types into the script after Revision Mode and the Scenes toggle are clicked", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 1440, height: 900 });
    await newScript(page);
    await page.getByRole("tab", { name: "Production" }).click();
    const mode = page.getByRole("button", { name: "Revision Mode", exact: true });
    await mode.click();
    await page.keyboard.type(" Nobody");
    expect(await mode.getAttribute("aria-pressed")).toBe("true");
    expect(await page.locator(".ProseMirror .bv-revision").last().textContent()).toContain(
      "Nobody",
    );
    await page.getByRole("tab", { name: "View" }).click();
    const scenes = page.getByRole("button", { name: "Scenes", exact: true });
    const shown = await scenes.getAttribute("aria-pressed");
    await scenes.click();
    await page.keyboard.type(" night");
    expect(await scenes.getAttribute("aria-pressed")).not.toBe(shown);
    expect(await page.locator(".ProseMirror").innerText()).toContain("Nobody night");
    expect(errors).toEqual([]);
    await close();
  });

  it("gives the focus to the view a command shows", async () => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width: 1440, height: 900 });
    await newScript(page);
    await page.getByRole("tab", { name: "View" }).click();
    /** Where the focus is: the view's part that holds it. */
    const focused = () =>
      page.evaluate(() => {
        const active = document.activeElement;
        if (active?.closest(".ribbon")) return "the ribbon";
        if (active?.getAttribute("role") === "application") return "the board";
        if (active?.closest(".workspace--index-cards")) return "the cards";
        if (active?.closest(".page-spread")) return "a page";
        if (active?.closest(".ProseMirror")) return "the script";
        return active?.tagName ?? "nothing";
      });
    for (const [view, where] of [
      ["Beat Board", "the board"],
      ["Index Cards", "the cards"],
      ["Page View", "a page"],
      ["Script", "the script"],
    ] as const) {
      await page.getByRole("button", { name: view, exact: true }).click();
      await expect.poll(focused, { message: view }).toBe(where);
    }
    expect(errors).toEqual([]);
    await close();
  });
});
