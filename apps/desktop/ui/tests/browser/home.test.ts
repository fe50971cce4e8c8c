import { describe, expect, it } from "vitest";
import { homeHost } from "./homeLibrary";
import { useServedApp } from "./harness";

// The home screen in Chromium over a fake library of three screenplays.

const app = useServedApp();

describe("the home screen", () => {
  it("shows the library as cards with page thumbnails, the favourite apart", async () => {
    const { page, errors, close } = await app.open(homeHost);
    const all = page.getByRole("list", { name: "Projects and screenplays" });
    await all.getByRole("button", { name: "Screenplay: Night Shift" }).waitFor();
    // Recently opened first, then by title once that is chosen.
    const titles = (list: typeof all) => list.locator(".home-card__title").allTextContents();
    expect(await titles(all)).toEqual(["The Key", "Night Shift"]);
    expect(await titles(page.getByRole("list", { name: "Favorites" }))).toEqual(["Harbour Lights"]);
    const kinds = await page
      .locator(".home-thumb")
      .evaluateAll((thumbs) => thumbs.map((thumb) => thumb.className));
    expect(kinds).toEqual(
      expect.arrayContaining([
        expect.stringContaining("home-thumb--a4 home-thumb--title-page"),
        expect.stringContaining("home-thumb--letter home-thumb--first-page"),
      ]),
    );
    await expect
      .poll(() => page.locator(".home-first-page").first().textContent())
      .toContain("EXT. QUIET STREET - DAY");

    await page.getByRole("combobox", { name: "Sort by" }).selectOption("title");
    await expect.poll(() => titles(all)).toEqual(["Night Shift", "The Key"]);
    expect(errors).toEqual([]);
    await close();
  });

  it("narrows the cards to a search and says when nothing matches", async () => {
    const { page, close } = await app.open(homeHost);
    const search = page.getByRole("searchbox", { name: "Search projects and screenplays" });
    await page.getByRole("button", { name: "Screenplay: The Key" }).waitFor();
    await search.fill("key the");
    await expect
      .poll(() => page.locator(".home-card__title").allTextContents())
      .toEqual(["The Key"]);
    await search.fill("submarine");
    await page.getByText("Nothing matches “submarine”.").waitFor();
    await search.fill("   ");
    await expect.poll(() => page.locator(".home-card").count()).toBe(3);
    await close();
  });

  it("opens a sample from the Sample Scripts dialog as a new, unsaved screenplay", async () => {
    const { page, errors, close } = await app.open(homeHost);
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    const dialog = page.getByRole("dialog", { name: "Sample Scripts" });
    const cards = dialog.getByRole("listbox", { name: "Samples" }).getByRole("option");
    await expect.poll(() => cards.count()).toBe(7);
    await dialog.getByRole("button", { name: /^Television/ }).click();
    await cards.filter({ hasText: "Multi-Camera Sitcom" }).click();
    const details = dialog.getByRole("region", { name: "Sample details" });
    await details.getByRole("list").getByText("Double-spaced dialogue", { exact: true }).waitFor();
    // The page preview carries the sample's own formats: double-spaced dialogue.
    const spacing = await details
      .locator(".screenplay-element--dialogue")
      .first()
      .evaluate((line) => getComputedStyle(line).getPropertyValue("--el-spacing").trim());
    expect(spacing).toBe("2");
    await dialog.getByRole("button", { name: "Open Sample" }).click();
    await page.waitForFunction(() => document.title === "Multi-Camera Sitcom — Brevane");
    expect(await page.getByRole("dialog").count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});
