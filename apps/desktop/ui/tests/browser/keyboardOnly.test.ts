import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// A writer without a mouse: every step below is a key press, and after each one focus sits on
// a control that is drawn, never on the page itself.

const app = useServedApp();

/** What holds focus: its role or tag, its name, and whether it lies in an open dialog. */
interface Focused {
  role: string;
  name: string;
  inDialog: boolean;
  shown: boolean;
}

function focused(page: Page): Promise<Focused> {
  return page.evaluate(() => {
    const element = document.activeElement as HTMLElement | null;
    if (!element || element === document.body) {
      return { role: "body", name: "", inDialog: false, shown: false };
    }
    const box = element.getBoundingClientRect();
    return {
      role: element.getAttribute("role") ?? element.tagName.toLowerCase(),
      name: (element.getAttribute("aria-label") ?? element.textContent ?? "").trim(),
      inDialog: element.closest('[role="dialog"]') !== null,
      shown: box.width > 0 && box.height > 0,
    };
  });
}

/** Presses Tab (Shift+Tab with `back`) until `wanted` holds for the focused control. */
async function tabUntil(page: Page, wanted: (at: Focused) => boolean, back = false) {
  for (let press = 0; press < 120; press++) {
    if (wanted(await focused(page))) return;
    await page.keyboard.press(back ? "Shift+Tab" : "Tab");
  }
  throw new Error(
    `Tab never reached the control; focus is on ${JSON.stringify(await focused(page))}`,
  );
}

const named = (role: string, name: string | RegExp) => (at: Focused) =>
  at.role === role && (typeof name === "string" ? at.name === name : name.test(at.name));

/** The type of the element holding the caret. */
const caretType = (page: Page) =>
  page.evaluate(() => {
    const node = getSelection()?.focusNode;
    const element = node instanceof Element ? node : node?.parentElement;
    return element?.closest("[data-element-type]")?.getAttribute("data-element-type") ?? null;
  });

describe("the keyboard alone", () => {
  it("opens a sample, writes, visits Preferences and Home, and renames a beat", async () => {
    const { page, errors, close } = await app.open();
    // Home: the Sample Scripts action, then a sample from the list with the arrows.
    await page.getByRole("button", { name: /^Sample Scripts/ }).waitFor();
    await tabUntil(page, named("button", /^Sample Scripts/));
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "Sample Scripts" }).waitFor();
    expect((await focused(page)).inDialog).toBe(true);
    await tabUntil(page, named("listbox", "Samples"));
    await page.keyboard.press("ArrowRight");
    const samples = page.getByRole("listbox", { name: "Samples" }).getByRole("option");
    await expect.poll(() => samples.nth(1).getAttribute("aria-selected")).toBe("true");
    await page.keyboard.press("Enter");
    await page.locator(".ProseMirror").first().waitFor();
    // The opener has gone with the home screen: focus lands in the script.
    await expect.poll(async () => (await focused(page)).name).toBe("Screenplay editor");

    // Up to the ribbon, the Format tab's Character button, and back into the script to type.
    await page.keyboard.press("Control+End");
    await page.keyboard.press("Enter");
    await tabUntil(page, (at) => at.role === "tab", true);
    while ((await focused(page)).name !== "Format") await page.keyboard.press("ArrowRight");
    await tabUntil(page, named("button", "Character"));
    await page.keyboard.press("Enter");
    await expect.poll(() => caretType(page)).toBe("character");
    await tabUntil(page, named("textbox", "Screenplay editor"));
    await page.keyboard.type("NORA");
    await expect
      .poll(() => page.locator(".screenplay-element--character").last().textContent())
      .toBe("NORA");
    // Tab in the script opens the element popup; after Escape it moves on out of the editor.
    await page.keyboard.press("Escape");
    await page.keyboard.press("Tab");
    expect(await focused(page)).not.toMatchObject({ name: "Screenplay editor" });
    expect((await focused(page)).shown).toBe(true);

    // Preferences from the File tab: thirty Tabs stay inside, Escape goes back to the opener.
    await tabUntil(page, (at) => at.role === "tab", true);
    while ((await focused(page)).name !== "File") await page.keyboard.press("ArrowLeft");
    await tabUntil(page, named("button", "Preferences"));
    await page.keyboard.press("Enter");
    await page.getByRole("dialog", { name: "Preferences" }).waitFor();
    for (let press = 0; press < 30; press++) {
      await page.keyboard.press("Tab");
      const at = await focused(page);
      expect(at.inDialog && at.shown, `Tab ${press + 1}: ${JSON.stringify(at)}`).toBe(true);
    }
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(await focused(page)).toMatchObject({ name: "Preferences", shown: true });

    // Home, from the same tab: focus stays on a drawn control of the home screen.
    await tabUntil(page, named("button", "Home"), true);
    await page.keyboard.press("Enter");
    await page.locator(".home").waitFor();
    await expect.poll(async () => (await focused(page)).role).not.toBe("body");
    expect((await focused(page)).shown).toBe(true);

    // Back to the script, then the Beat Board: Tab picks the second beat, Enter renames it.
    await tabUntil(page, (at) => at.role === "button" && at.name.startsWith("Continue"));
    await page.keyboard.press("Enter");
    await page.locator(".ProseMirror").first().waitFor();
    await tabUntil(page, (at) => at.role === "tab", true);
    while ((await focused(page)).name !== "Home") await page.keyboard.press("ArrowRight");
    await tabUntil(page, named("button", "Beat Board"));
    await page.keyboard.press("Enter");
    await tabUntil(page, (at) => at.role === "application");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Tab");
    const cards = page.locator(".beat-card");
    const chosen = page.locator(".beat-card.is-selected");
    await expect.poll(() => chosen.count()).toBe(1);
    const order = await cards.evaluateAll((all) =>
      all
        .map((card) => ({ id: card.dataset.itemId, box: card.getBoundingClientRect() }))
        .sort((a, b) => a.box.top - b.box.top || a.box.left - b.box.left)
        .map((card) => card.id),
    );
    expect(await chosen.getAttribute("data-item-id")).toBe(order[1]);
    // The chosen beat wears the focus ring while the canvas has focus.
    expect(await chosen.evaluate((card) => getComputedStyle(card).outlineStyle)).toBe("solid");
    await page.keyboard.press("Enter");
    await page.getByRole("textbox", { name: "Beat title" }).waitFor();
    await page.keyboard.press("Control+a");
    await page.keyboard.type("Renamed by keys");
    await page.keyboard.press("Enter");
    await expect
      .poll(() => page.locator(`[data-item-id="${order[1]}"] .beat-card__title`).textContent())
      .toBe("Renamed by keys");
    expect(errors).toEqual([]);
    await close();
  }, 120_000);

  it("presses a beat's scene chip with Enter instead of adding a beat", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("button", { name: "Open Sample" }).click();
    await page.locator(".ProseMirror").first().waitFor();
    await page.getByRole("tab", { name: "Home", exact: true }).click();
    await page.locator(".ribbon-panel").getByRole("button", { name: "Beat Board" }).click();
    const chip = page.locator(".beat-card__scene").first();
    const beats = await page.locator(".beat-card").count();
    await chip.focus();
    await page.keyboard.press("Enter");
    // The chip opens its scene in the script, as its click does.
    await page.locator(".beat-board").waitFor({ state: "detached" });
    expect(await page.locator(".ProseMirror").first().isVisible()).toBe(true);
    await page.getByRole("tab", { name: "Home", exact: true }).click();
    await page.locator(".ribbon-panel").getByRole("button", { name: "Beat Board" }).click();
    await expect.poll(() => page.locator(".beat-card").count()).toBe(beats);
    expect(errors).toEqual([]);
    await close();
  });
});
