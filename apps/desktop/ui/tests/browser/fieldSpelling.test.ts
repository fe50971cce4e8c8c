import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// Spell checking of a plain text area (a script note) through its transparent copy.

const app = useServedApp();

describe("spell checking in text fields", () => {
  it("marks the misspelt word exactly over it and replaces it through the field's own undo", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - NIGHT");
    await page.keyboard.press("Control+Alt+n");
    const note = page.getByRole("textbox", { name: "Note" });
    await note.waitFor();
    await note.fill("A storm rolls over teh hills tonight");
    const mark = page.locator(".tovikcheck-field .tovikcheck-error");
    await expect.poll(() => mark.allTextContents(), { timeout: 20_000 }).toEqual(["teh"]);

    // A click just inside either end of the mark puts the field's caret at that end of the word.
    const box = (await mark.boundingBox())!;
    const middle = box.y + box.height / 2;
    const caretAt = async (x: number) => {
      await page.mouse.click(x, middle);
      return note.evaluate((field: HTMLTextAreaElement) => field.selectionStart);
    };
    const from = "A storm rolls over ".length;
    expect(await caretAt(box.x + 1)).toBe(from);
    expect(await caretAt(box.x + box.width - 1)).toBe(from + 3);

    await page.mouse.click(box.x + box.width / 2, middle, { button: "right" });
    const menu = page.getByRole("menu", { name: "TovikCheck: teh" });
    await expect
      .poll(() => menu.getByRole("menuitem").allTextContents(), { timeout: 20_000 })
      .toContain("the");
    const items = await menu.getByRole("menuitem").allTextContents();
    expect(items.slice(-2)).toEqual(["Ignore", "Add to Dictionary"]);
    await menu.getByRole("menuitem", { name: "the", exact: true }).click();
    expect(await note.inputValue()).toBe("A storm rolls over the hills tonight");
    await expect.poll(() => mark.count()).toBe(0);
    await page.keyboard.press("Control+z");
    expect(await note.inputValue()).toBe("A storm rolls over teh hills tonight");
    expect(errors).toEqual([]);
    await close();
  });
});
