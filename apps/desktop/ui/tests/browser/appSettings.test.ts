import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

// The application settings reach the editor from the first start, before anything was stored:
// automatic capitals default to on, and a stored choice turns them off.

const app = useServedApp();

const storing = (settings: object) =>
  `localStorage.setItem("brevane.settings", ${JSON.stringify(JSON.stringify(settings))});`;

describe("application settings in the frame", () => {
  it.each([
    ["nothing stored", "", "A kettle screams. Mara runs. I run."],
    [
      "capitals turned off",
      storing({ capitalizeI: false, capitalizeSentences: false }),
      "a kettle screams. mara runs. i run.",
    ],
  ])("types action with %s", async (_, initScript, expected) => {
    const { page, errors, close } = await app.open(initScript);
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. KITCHEN - DAY");
    await page.keyboard.press("Enter");
    await page.keyboard.type("a kettle screams. mara runs. i run.");
    const action = page.locator(".screenplay-element--action");
    await expect.poll(() => action.textContent()).toBe(expected);
    expect(errors).toEqual([]);
    await close();
  });
});
