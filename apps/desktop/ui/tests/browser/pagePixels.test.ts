import { readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { generateFeatureScript } from "../support/featureScript";
import { buildEditorPage, openEditorDocument } from "./editorPage";
import { useServedApp } from "./harness";

// The page view of the generated feature script, pixel for pixel: pages 1–3 and 60 against PNGs
// of the same pages taken from an earlier drawing. A change to how pages are computed or drawn
// must leave what the writer sees untouched. The script comes from the native generator of the
// build folder (BREVANE_BUILD_DIR, default build/); without it the test fails.
// UPDATE_PAGE_PIXELS=1 writes the PNGs anew.

const fixtureDir = fileURLToPath(new URL("./pagePixels/", import.meta.url));
const pages = [1, 2, 3, 60];

const app = useServedApp(buildEditorPage);

/** The sheet area of page `number` in viewport pixels, scrolled into view. */
function pageBox(page: Page, number: number) {
  return page.evaluate((number) => {
    const sheet = document.getElementById("page")!;
    const measure = (length: string) => {
      const probe = document.createElement("div");
      probe.style.height = length;
      sheet.append(probe);
      const size = probe.getBoundingClientRect().height;
      probe.remove();
      return size;
    };
    const pageTop = measure("var(--page-top)");
    const height = measure("var(--page-height)");
    const gap = document.querySelector<HTMLElement>(`.bv-page-gap[data-page="${number}"]`);
    const anchor = number === 1 ? sheet : gap!;
    anchor.scrollIntoView({ block: "start" });
    const sheetBox = sheet.getBoundingClientRect();
    let top = sheetBox.top;
    if (gap) {
      const contRows = Number(gap.style.getPropertyValue("--cont-rows"));
      top = gap.getBoundingClientRect().bottom - pageTop - contRows * 16;
      // Bring the whole page into the viewport before measuring it again.
      document.querySelector(".editor-scroll")!.scrollBy(0, top);
      top = gap.getBoundingClientRect().bottom - pageTop - contRows * 16;
    }
    return { x: sheetBox.left, y: top, width: sheetBox.width, height };
  }, number);
}

describe("the feature script's pages", () => {
  it("look as they did, pages 1–3 and 60", async () => {
    const document = generateFeatureScript();
    const { page, close } = await openEditorDocument(app, document, {
      viewport: { width: 1000, height: 1200 },
    });
    await page.locator(".bv-page-gap[data-page='60']").waitFor({ state: "attached" });
    await page.evaluate(() => window.document.fonts.ready);
    const differing: number[] = [];
    for (const number of pages) {
      const clip = await pageBox(page, number);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
      const shot = await page.screenshot({ clip });
      const fixture = join(fixtureDir, `page-${number}.png`);
      if (process.env.UPDATE_PAGE_PIXELS === "1") writeFileSync(fixture, shot);
      else if (!readFileSync(fixture).equals(shot)) {
        writeFileSync(join(tmpdir(), `brevane-page-${number}-actual.png`), shot);
        differing.push(number);
      }
    }
    await close();
    // The drawings of differing pages are left in the temporary folder for a look.
    expect(differing).toEqual([]);
  });
});
