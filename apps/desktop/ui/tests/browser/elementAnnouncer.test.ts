import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// What a screen reader hears in the script: the element type, once, when the caret enters an
// element of another type, and nothing while the writer types.

const app = useServedApp();

const names = ["Scene Heading", "Action", "Character", "Parenthetical", "Dialogue"];

describe("the element type live region", () => {
  it("says each type the caret enters once, and nothing for typing", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    const editor = page.getByRole("textbox", { name: "Screenplay editor", exact: true });
    await editor.click();
    // One element of each type, set with the element keys.
    const lines: [string, string][] = [
      ["1", "INT. HOUSE - DAY"],
      ["2", "Rain on the window."],
      ["3", "NORA"],
      ["5", "(quietly)"],
      ["4", "It never stops."],
    ];
    for (const [index, [key, text]] of lines.entries()) {
      if (index > 0) await page.keyboard.press("Enter");
      await page.keyboard.press(`Control+Alt+${key}`);
      await page.keyboard.type(text);
    }
    const types = await editor
      .locator("[data-element-type]")
      .evaluateAll((all) => all.map((element) => element.getAttribute("aria-roledescription")));
    expect(types).toEqual(names);

    // Every change of the region's text from here on.
    await page.evaluate(() => {
      const region = document.querySelector('[data-announces="element-type"]')!;
      const said: string[] = [];
      (window as unknown as { said: string[] }).said = said;
      new MutationObserver(() => said.push(region.textContent ?? "")).observe(region, {
        childList: true,
        characterData: true,
        subtree: true,
      });
    });
    const said = () => page.evaluate(() => (window as unknown as { said: string[] }).said);
    await page.keyboard.press("Control+Home");
    await expect.poll(said).toEqual(names.slice(0, 1));
    for (let step = 1; step < names.length; step++) {
      await page.keyboard.press("ArrowDown");
      await expect.poll(said).toEqual(names.slice(0, step + 1));
    }
    await page.keyboard.press("End");
    await page.keyboard.type(" Five more words than before.");
    await expect.poll(() => editor.textContent()).toContain("Five more words than before.");
    expect(await said()).toEqual(names);
    // The counts in the status bar are not read out as they change.
    expect(await page.locator(".status-bar [aria-live]").count()).toBe(1);
    expect(await page.locator(".status-bar .status-message").getAttribute("aria-live")).toBe(
      "polite",
    );
    expect(errors).toEqual([]);
    await close();
  });
});
