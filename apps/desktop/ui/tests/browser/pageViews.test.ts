import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { buildEditorPage } from "./editorPage";
import { openPage, useServedApp } from "./harness";

// The page views in Chromium: a mirror editor kept in step with the main editor (typing and undo
// on either side), the two-page spread's bands and caret hand-over, and the PDF preview drawing a
// PDF made by our own PDF writer (`brevane-invoke export_pdf`: 60 elements, 3 letter pages).

const app = useServedApp(() => buildEditorPage("pageViews"));

const previewPdf = readFileSync(new URL("./pageViews/three-pages.pdf", import.meta.url));

function envelope(count: number): unknown {
  const elements = Array.from({ length: count }, (_, i) => ({
    id: `00000000-0000-4000-8000-${String(i).padStart(12, "0")}`,
    type: "action",
    text: `Line ${i}.`,
  }));
  return { format: "Brevane", format_version: 1, project: { id: "p", settings: {}, elements } };
}

async function openViews(mode: string, document: unknown) {
  const watched = await openPage(
    app.browser,
    `${app.url}#${mode}`,
    `window.__pageViewsDocument = ${JSON.stringify(document)};`,
  );
  await watched.page.locator(".ProseMirror").first().waitFor();
  return watched;
}

const mainText = `window.pageViews.main.view().state.doc.textContent`;
const mirrorText = `window.pageViews.mirrors.second.state.doc.textContent`;

describe("the editor mirror", () => {
  it("sends typing to the main editor, and Ctrl+Z in either view takes it back in both", async () => {
    const { page, errors, close } = await openViews("mirror", envelope(3));
    const mirror = page.getByRole("textbox", { name: "Screenplay editor, second pane" });
    const main = page.getByRole("textbox", { name: "Screenplay editor", exact: true });
    const texts = () => page.evaluate(`[${mainText}, ${mirrorText}]`) as Promise<string[]>;

    await mirror.locator(".screenplay-element").first().click();
    await page.keyboard.press("End");
    await page.keyboard.insertText(" hello");
    expect((await texts()).map((text) => text.includes("Line 0. hello"))).toEqual([true, true]);
    await page.keyboard.press("Control+z");
    expect((await texts()).map((text) => text.includes("hello"))).toEqual([false, false]);

    // Typed in the mirror again, undone from the main editor.
    await page.keyboard.insertText(" again");
    expect((await texts()).map((text) => text.includes("again"))).toEqual([true, true]);
    await main.focus();
    await page.keyboard.press("Control+z");
    expect((await texts()).map((text) => text.includes("again"))).toEqual([false, false]);

    // An edit of the main editor reaches the mirror.
    await page.keyboard.insertText("Main ");
    expect((await texts()).map((text) => text.includes("Main "))).toEqual([true, true]);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("the two-page spread", () => {
  it("with five pages ends the left column with page 5's footer and the right with page 4's", async () => {
    const { page, errors, close } = await openViews("spread", envelope(120));
    await page.waitForFunction("window.pageViews.labels.length === 5");
    const columns = page.locator(".page-spread__column");
    await expect.poll(() => columns.count()).toBe(2);
    const bands = await columns.evaluateAll((nodes) =>
      nodes.map((column) =>
        [...column.querySelectorAll(":scope > .bv-page-band")].map((band) => band.textContent),
      ),
    );
    expect(bands).toEqual([
      ["Header 1", "Footer 5"],
      ["Header 2", "Footer 4"],
    ]);
    expect(errors).toEqual([]);
    await close();
  });

  it("hands the caret to the right column when ArrowDown leaves page 1", async () => {
    const { page, errors, close } = await openViews("spread", envelope(60));
    const left = page.getByRole("textbox", { name: "Screenplay editor, left page" });
    const right = page.getByRole("textbox", { name: "Screenplay editor, right page" });
    await right.waitFor();
    // The last element of page 1 is the one before the first element the left column hides.
    const lastIndex = await left.evaluate((editor) => {
      const elements = [...editor.querySelectorAll(":scope > .screenplay-element")];
      return elements.findIndex((node) => node.classList.contains("bv-spread-hidden")) - 1;
    });
    expect(lastIndex).toBeGreaterThan(0);
    const lastOnPage = left.locator(":scope > .screenplay-element").nth(lastIndex);
    await lastOnPage.first().click();
    await page.keyboard.press("End");
    await page.keyboard.press("ArrowDown");
    await expect.poll(() => right.evaluate((node) => node === document.activeElement)).toBe(true);
    const caretText = await page.evaluate(() => window.getSelection()?.anchorNode?.textContent);
    const firstShown = await right
      .locator(":scope > .screenplay-element:not(.bv-spread-hidden)")
      .first()
      .textContent();
    expect(caretText).toBe(firstShown);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("the PDF preview", () => {
  it("draws every page of the PDF on canvases and shows the page count", async () => {
    const { page, errors, close } = await openPage(
      app.browser,
      `${app.url}#preview`,
      `window.__previewBytes = ${JSON.stringify(previewPdf.toString("base64"))};`,
    );
    const status = page.locator(".pdf-preview__status");
    await expect.poll(() => status.textContent()).toBe("3 pages");
    const first = page.locator('canvas.pdf-preview__page[aria-label="Page 1"][data-drawn]');
    await first.waitFor();
    const inked = await first.evaluate((node) => {
      const canvas = node as HTMLCanvasElement;
      const { data } = canvas.getContext("2d")!.getImageData(0, 0, canvas.width, canvas.height);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i + 3]! > 0 && data[i]! < 128 && data[i + 1]! < 128 && data[i + 2]! < 128) count++;
      }
      return count;
    });
    expect(inked).toBeGreaterThan(500);
    expect(await page.locator("canvas.pdf-preview__page").count()).toBe(3);
    expect(errors).toEqual([]);
    await close();
  });
});
