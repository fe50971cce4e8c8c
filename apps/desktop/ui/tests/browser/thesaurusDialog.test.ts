import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// The Thesaurus dialog in the served page, with the built-in English thesaurus in its worker.

const app = useServedApp();

/** A new screenplay whose action line reads `action`, the caret inside its last word. */
async function scriptWith(page: Page, action: string) {
  await page.getByRole("button", { name: "New Screenplay" }).click();
  await page.locator(".ProseMirror").click();
  await page.keyboard.type("INT. HOUSE - NIGHT");
  await page.keyboard.press("Enter");
  await page.keyboard.type(action);
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("ArrowLeft");
}

describe("the Thesaurus dialog", () => {
  it("opens on the word with Shift+F7 and does not replace a word that changed meanwhile", async () => {
    const { page, errors, close } = await app.open();
    await scriptWith(page, "The night is dark.");
    await page.keyboard.press("Shift+F7");
    const dialog = page.getByRole("dialog", { name: "Thesaurus" });
    expect(await dialog.getByRole("textbox", { name: "Word to look up" }).inputValue()).toBe(
      "dark",
    );
    const replace = dialog.getByRole("button", { name: "Replace", exact: true });
    await expect.poll(() => replace.isEnabled(), { timeout: 20_000 }).toBe(true);
    expect(await dialog.locator(".thesaurus-word").count()).toBeGreaterThan(0);

    // The script's text changes under the open dialog, as a co-writer's edit would change it.
    await page.evaluate(() => {
      const line = document.querySelector(".screenplay-element--action")!;
      const walker = document.createTreeWalker(line, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const text = node as Text;
        if (text.data.includes("dark")) text.data = text.data.replace("dark", "dank");
      }
    });
    await expect
      .poll(() => page.locator(".screenplay-element--action").textContent())
      .toBe("The night is dank.");
    await replace.click();
    await expect
      .poll(() => page.getByText("The word changed in the script, so it was not replaced.").count())
      .toBe(1);
    expect(await page.locator(".screenplay-element--action").textContent()).toBe(
      "The night is dank.",
    );
    expect(errors).toEqual([]);
    await close();
  });

  it("names a missing thesaurus and manages languages in Preferences", async () => {
    // New screenplays are German here; German's thesaurus is not built in.
    const { page, errors, close } = await app.open(
      `localStorage.setItem("brevane.settings", '{"newScriptLanguage":"de"}');`,
    );
    await scriptWith(page, "Die Nacht ist dunkel.");
    await page.keyboard.press("Shift+F7");
    const dialog = page.getByRole("dialog", { name: "Thesaurus" });
    expect(await dialog.getByRole("status").textContent()).toContain(
      "The German thesaurus is not installed.",
    );
    await dialog.getByRole("button", { name: "Manage languages" }).click();
    const preferences = page.getByRole("dialog", { name: "Preferences" });
    expect(await preferences.locator('[aria-current="page"]').textContent()).toBe("Languages");
    expect(await page.getByRole("dialog", { name: "Thesaurus" }).count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});
