import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { buildEditorPage, openEditorDocument } from "./editorPage";
import { useServedApp } from "./harness";

// The margin marks of revised text in Chromium's real layout, with the page view on: after every
// edit each mark stands where its line is, also when the edit moved page breaks through speeches
// that were split across pages, and text typed in Revision Mode gets marks at its lines.

const app = useServedApp(buildEditorPage);

const speech = "She talks on and on about the house by the river and what was left in it. ";

/** Scenes of an action and long, wholly revised speeches, over several pages. */
function revisedScript(mode = false): unknown {
  const elements = Array.from({ length: 60 }, (_, i) => {
    const kind = i % 3;
    if (kind === 0) return { id: `a${i}`, type: "action", text: `Action ${i} happens here.` };
    if (kind === 1) return { id: `c${i}`, type: "character", text: "MARA" };
    const text = speech.repeat(2 + (i % 4)).trim();
    return {
      id: `d${i}`,
      type: "dialogue",
      text,
      revisions: [{ set: 1, from: 0, to: [...text].length }],
    };
  });
  const revisions = { mode, current: 1, sets: [{ id: 1, name: "Blue", color: "#3b6fd8" }] };
  return {
    format: "Brevane",
    format_version: 1,
    project: { id: "p", settings: { page_size: "letter", revisions }, elements },
  };
}

/**
 * The tops of the drawn marks and the tops of the revised lines measured afresh, both sorted, in
 * the layer's pixels, rounded to a tenth.
 */
function markTops(page: Page): Promise<{ drawn: number[]; measured: number[] }> {
  return page.evaluate(() => {
    type Line = { position: number };
    const view = (
      window as unknown as {
        editorPage: {
          view: {
            state: {
              plugins: { key: string; getState(s: unknown): unknown }[];
            };
            coordsAtPos(pos: number, side: number): { top: number };
          };
        };
      }
    ).editorPage.view;
    const plugin = view.state.plugins.find((p) => p.key.startsWith("brevane-revision-marks"))!;
    const lines = plugin.getState(view.state) as Line[];
    const layer = document.querySelector<HTMLElement>(".bv-revision-layer")!;
    const top = layer.getBoundingClientRect().top;
    const round = (value: number) => Math.round(value * 10) / 10;
    const measured = lines.map((line) => round(view.coordsAtPos(line.position, 1).top - top));
    const drawn = [...layer.querySelectorAll<HTMLElement>(".bv-revision-mark")].map((mark) =>
      round(parseFloat(mark.style.top)),
    );
    const sorted = (list: number[]) => list.sort((a, b) => a - b);
    return { drawn: sorted(drawn), measured: sorted(measured) };
  });
}

/** Waits until the drawn marks stand at the measured lines. */
async function marksInPlace(page: Page, edit: string): Promise<void> {
  await expect
    .poll(
      async () => {
        const { drawn, measured } = await markTops(page);
        return JSON.stringify(drawn) === JSON.stringify(measured)
          ? "in place"
          : { drawn, measured };
      },
      { message: `after ${edit}`, timeout: 20_000 },
    )
    .toBe("in place");
}

/** A page showing `revisedScript(mode)` in the page view, and the errors it reports. */
async function openRevised(mode: boolean): Promise<{ page: Page; errors: string[] }> {
  const { page, errors } = await openEditorDocument(app, revisedScript(mode));
  await page.locator(".bv-page-gap").first().waitFor();
  await marksInPlace(page, "opening");
  return { page, errors };
}

const drawnMarks = (page: Page) => page.locator(".bv-revision-layer .bv-revision-mark").count();

/** Starts recording what is written in the mark layer; `layerWrites` reads and clears it. */
function recordLayerWrites(page: Page): Promise<void> {
  return page.evaluate(() => {
    const layer = document.querySelector(".bv-revision-layer")!;
    const records: MutationRecord[] = [];
    new MutationObserver((list) => records.push(...list)).observe(layer, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
    (window as unknown as { layerRecords: MutationRecord[] }).layerRecords = records;
  });
}

/**
 * What the mark layer was given since the last call, once the frame that draws it has run: the
 * spans added and removed, and the spans already there whose attributes or text were written.
 */
function layerWrites(page: Page): Promise<{ added: number; removed: number; written: number }> {
  return page.evaluate(async () => {
    const frame = () => new Promise((done) => requestAnimationFrame(done));
    await frame();
    await frame();
    const records = (window as unknown as { layerRecords: MutationRecord[] }).layerRecords;
    const layer = document.querySelector(".bv-revision-layer")!;
    const onLayer = records.filter((r) => r.target === layer);
    const written = new Set(records.filter((r) => r.target !== layer).map((r) => r.target));
    const count = (key: "addedNodes" | "removedNodes") =>
      onLayer.reduce((n, r) => n + r[key].length, 0);
    const result = { added: count("addedNodes"), removed: count("removedNodes") };
    records.length = 0;
    return { ...result, written: written.size };
  });
}

describe("revision marks in the page view", () => {
  it("follow their lines through edits that move the page breaks", async () => {
    const { page, errors } = await openRevised(false);

    const first = page.locator(".ProseMirror > .screenplay-element").first();
    await first.click();
    await page.keyboard.press("End");
    // Each new line moves every later line down by one row and so every page break by one line,
    // through the speeches split across pages.
    for (let i = 0; i < 4; i += 1) {
      await page.keyboard.press("Enter");
      await page.keyboard.type(`New line ${i}.`);
      await marksInPlace(page, `new line ${i}`);
    }
    await page.keyboard.type(" And a longer sentence that wraps onto a second row of its own.");
    await marksInPlace(page, "a wrapped line");
    for (let i = 0; i < 3; i += 1) {
      await page.keyboard.press("Shift+Home");
      await page.keyboard.press("Backspace");
      await page.keyboard.press("Backspace");
      await marksInPlace(page, `deleted line ${i}`);
    }
    await page.setViewportSize({ width: 900, height: 700 });
    await marksInPlace(page, "a narrower window");
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it("mark the text typed in Revision Mode at its lines, and Undo takes them back", async () => {
    const { page, errors } = await openRevised(true);
    const before = await drawnMarks(page);
    await page.locator(".ProseMirror > .screenplay-element").first().click();
    await page.keyboard.press("End");
    // The typed words wrap the unmarked action onto a second line: both lines get a mark.
    await page.keyboard.type(" Then she walks on down the long road to the river, slowly, alone.");
    await marksInPlace(page, "typing in Revision Mode");
    await expect.poll(() => drawnMarks(page), { timeout: 20_000 }).toBe(before + 2);
    await page.keyboard.press("Control+z");
    await marksInPlace(page, "undoing the typing");
    await expect.poll(() => drawnMarks(page), { timeout: 20_000 }).toBe(before);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it("write only the mark of a newly revised line while typing, and nothing while it holds", async () => {
    const { page, errors } = await openRevised(true);
    const before = await drawnMarks(page);
    await page.locator(".ProseMirror > .screenplay-element").first().click();
    await page.keyboard.press("End");
    await recordLayerWrites(page);
    // The first typed key revises the unmarked action's line: one mark joins the hundreds drawn.
    await page.keyboard.type(" ");
    await marksInPlace(page, "the first typed key");
    expect(await layerWrites(page)).toEqual({ added: 1, removed: 0, written: 0 });
    for (const key of "Then") {
      await page.keyboard.type(key);
      await marksInPlace(page, `typing ${key}`);
      expect(await layerWrites(page), `typing ${key}`).toEqual({
        added: 0,
        removed: 0,
        written: 0,
      });
    }
    expect(await drawnMarks(page)).toBe(before + 1);
    expect(errors).toEqual([]);
    await page.context().close();
  });
});
