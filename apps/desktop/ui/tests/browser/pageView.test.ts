import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { buildEditorPage, openEditorDocument, type OpenedEditor } from "./editorPage";
import { useServedApp } from "./harness";

// The editor's page view in Chromium: page gaps measured in the real layout, and the gaps of every
// screenplay of the shared pagination corpus against the native paginator's dumps.

const corpusDir = fileURLToPath(
  new URL("../../../../../tests/fixtures/shared/pagination/corpus/", import.meta.url),
);

const app = useServedApp(buildEditorPage);

/** Opens the editor with the page view on `document` (a whole .brevane envelope). */
async function openPages(document: unknown, hash = "pages"): Promise<OpenedEditor> {
  const opened = await openEditorDocument(app, document, { hash });
  await opened.page.locator(".ProseMirror").waitFor();
  return opened;
}

function envelope(elements: unknown[], settings: object = { page_size: "letter" }): unknown {
  return { format: "Brevane", format_version: 1, project: { id: "p", settings, elements } };
}

/** Where each gap falls: the element after it or holding it, and the text after it there. */
interface GapPlace {
  page: string;
  element: number;
  inside: boolean;
  textAfter: string;
}

function gapPlaces(page: Page): Promise<GapPlace[]> {
  return page.evaluate(() => {
    const editor = document.querySelector(".ProseMirror")!;
    const elements = [...editor.querySelectorAll(":scope > .screenplay-element")];
    return [...editor.querySelectorAll<HTMLElement>(".bv-page-gap")].map((gap) => {
      const inside = gap.parentElement !== editor;
      let host = gap.parentElement!;
      if (!inside) {
        let next = gap.nextElementSibling;
        while (next && !next.classList.contains("screenplay-element")) {
          next = next.nextElementSibling;
        }
        host = next as HTMLElement;
      }
      let textAfter = "";
      const walker = document.createTreeWalker(host, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.parentElement!.closest("[contenteditable=false]")) continue;
        if (!inside || gap.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING) {
          textAfter += node.textContent;
        }
      }
      return { page: gap.dataset.page!, element: elements.indexOf(host), inside, textAfter };
    });
  });
}

describe("the page view in Chromium", () => {
  it("makes the gap after a full letter page 72pt + 20px + 1in tall", async () => {
    const actions = Array.from({ length: 28 }, (_, i) => ({
      id: `a${i}`,
      type: "action",
      // The page's last action takes two lines, so it ends on the page's last row.
      text: i === 26 ? "Two lines: ".padEnd(70, "x") + "." : `Line ${i}.`,
    }));
    const { page, errors, close } = await openPages(envelope(actions));
    const gap = page.locator(".bv-page-gap");
    expect(await gap.count()).toBe(1);
    expect(
      await gap.evaluate((n) => (n as HTMLElement).style.getPropertyValue("--remaining-rows")),
    ).toBe("0");
    const box = (await gap.boundingBox())!;
    expect(box.height).toBeCloseTo(212, 1);
    // The gap spans the sheet, and the text of the next page starts one inch below the break band.
    const sheet = (await page.locator("#page").boundingBox())!;
    expect([box.x, box.width]).toEqual([sheet.x, sheet.width]);
    expect(errors).toEqual([]);
    await close();
  });

  it("draws a gap inside a speech across the sheet, taller by its blank and repeated rows", async () => {
    const speech = "alpha beta gamma delta epsilon zeta eta theta iota kappa. ".repeat(8).trim();
    const elements = [
      { id: "h", type: "scene_heading", text: "INT. ROOM - DAY" },
      ...Array.from({ length: 23 }, (_, i) => ({
        id: `a${i}`,
        type: "action",
        text: `Line ${i}.`,
      })),
      { id: "c", type: "character", text: "MARA" },
      { id: "d", type: "dialogue", text: speech },
    ];
    const { page, close } = await openPages(envelope(elements, { page_size: "a4" }));
    const gap = page.locator(".screenplay-element--dialogue .bv-page-gap");
    const rows = await gap.evaluate((n) => {
      const style = (n as HTMLElement).style;
      return [style.getPropertyValue("--remaining-rows"), style.getPropertyValue("--cont-rows")];
    });
    expect(rows).toEqual(["1", "1"]);
    const box = (await gap.boundingBox())!;
    const sheet = (await page.locator("#page").boundingBox())!;
    // 8.27in wide on A4; 2 rows of 16px over the full-page gap (73.89pt + 20px + 1in).
    expect(box.x).toBeCloseTo(sheet.x, 0);
    expect(box.width).toBeCloseTo(8.27 * 96, 0);
    expect(box.height).toBeCloseTo(2 * 16 + (73.89 * 4) / 3 + 20 + 96, 0);
    const more = (await page.locator(".bv-page-more").boundingBox())!;
    expect(more.y).toBeCloseTo(box.y, 0);
    const cue = (await page.locator(".bv-page-contd__line").boundingBox())!;
    expect(cue.y + cue.height).toBeCloseTo(box.y + box.height, 0);
    await close();
  });

  it("puts the caret at the end of the text above a gap clicked, and extends with Shift", async () => {
    const actions = Array.from({ length: 30 }, (_, i) => ({
      id: `a${i}`,
      type: "action",
      text: `Line ${i}.`,
    }));
    const { page, close } = await openPages(envelope(actions));
    const caret = () =>
      page.evaluate(() => {
        const { state } = (
          window as unknown as {
            editorPage: {
              view: {
                state: {
                  selection: {
                    $anchor: { index(d: number): number; parentOffset: number };
                    $head: { index(d: number): number; parentOffset: number };
                  };
                };
              };
            };
          }
        ).editorPage.view;
        const { $anchor, $head } = state.selection;
        return [$anchor.index(0), $anchor.parentOffset, $head.index(0), $head.parentOffset];
      });
    await page.locator(".screenplay-element").nth(24).click();
    await page.locator(".bv-page-gap").scrollIntoViewIfNeeded();
    const box = (await page.locator(".bv-page-gap").boundingBox())!;
    await page.mouse.click(box.x + 300, box.y + 10);
    expect(await caret()).toEqual([26, 8, 26, 8]);
    await page.locator(".screenplay-element").nth(25).click();
    await page.keyboard.down("Shift");
    await page.mouse.click(box.x + 300, box.y + 10);
    await page.keyboard.up("Shift");
    expect((await caret()).slice(2)).toEqual([26, 8]);
    expect((await caret())[0]).toBe(25);
    await close();
  });

  it("keeps small PNG and JPEG files as they are and redraws the others", async () => {
    const { page, close } = await openPages(envelope([{ id: "a", type: "action", text: "" }]));
    const imported = await page.evaluate(async () => {
      const { importPicture } = (
        window as unknown as {
          editorPage: { importPicture(file: File): Promise<Record<string, unknown>> };
        }
      ).editorPage;
      const fileOf = (w: number, h: number, type: string) => {
        const canvas = document.createElement("canvas");
        canvas.width = w;
        canvas.height = h;
        canvas.getContext("2d")!.fillRect(0, 0, w / 2, h / 2);
        return new Promise<File>((done) =>
          canvas.toBlob(
            (blob) => done(new File([blob!], `p.${type}`, { type: `image/${type}` })),
            `image/${type}`,
          ),
        );
      };
      const out = [];
      for (const [w, h, type] of [
        [3000, 1000, "png"],
        [1200, 800, "jpeg"],
        [1200, 800, "webp"],
      ] as const) {
        const file = await fileOf(w, h, type);
        const bytes = btoa(String.fromCharCode(...new Uint8Array(await file.arrayBuffer())));
        const picture = await importPicture(file);
        out.push([
          picture.media_type,
          picture.pixel_width,
          picture.pixel_height,
          picture.data === bytes,
        ]);
      }
      const empty = await importPicture(
        new File(["not a picture"], "x.png", { type: "image/png" }),
      ).catch(() => "rejected");
      return { out, empty };
    });
    expect(imported.out).toEqual([
      ["image/png", 2400, 800, false],
      ["image/jpeg", 1200, 800, true],
      ["image/png", 1200, 800, false],
    ]);
    expect(imported.empty).toBe("rejected");
    await close();
  });

  it("shows no gaps in the speed view, where the elements are plain blocks", async () => {
    const actions = Array.from({ length: 60 }, (_, i) => ({
      id: `a${i}`,
      type: "action",
      text: "x",
    }));
    const { page, close } = await openPages(envelope(actions), "speed");
    expect(await page.locator(".bv-page-gap, .bv-page-fill").count()).toBe(0);
    // Flow roots with no gap between them make every key in WebKit cost as much as the script.
    const display = (element: Element) => getComputedStyle(element).display;
    expect(await page.locator(".screenplay-element").first().evaluate(display)).toBe("block");
    await close();
  });

  it("makes nothing inside the editor unselectable, gaps and scene numbers included", async () => {
    // While the editable text holds nodes it may not select, WebKit's typing command takes a
    // quarter longer for every key.
    const elements = Array.from({ length: 120 }, (_, i) =>
      i % 10 === 0
        ? { id: `s${i}`, type: "scene_heading", text: "INT. ROOM - DAY", scene_number: `${i}` }
        : { id: `a${i}`, type: "action", text: "The rain keeps on against the glass." },
    );
    const { page, close } = await openPages(envelope(elements));
    // A script longer than the first pages is put in whole after the first frame.
    await page.waitForFunction(
      () => document.querySelectorAll("[data-scene-number]").length === 12,
    );
    const drawn = await page.evaluate(() => {
      const editor = document.querySelector(".ProseMirror")!;
      const unselectable: string[] = [];
      for (const node of [editor, ...editor.querySelectorAll("*")]) {
        for (const pseudo of [null, "::before", "::after"]) {
          if (getComputedStyle(node, pseudo).userSelect === "none") {
            unselectable.push(`${node.className}${pseudo ?? ""}`);
          }
        }
      }
      const count = (selector: string) => editor.querySelectorAll(selector).length;
      return {
        unselectable,
        gaps: count(".bv-page-gap") > 0,
        fill: count(".bv-page-fill"),
        numbered: count("[data-scene-number]"),
      };
    });
    expect(drawn).toEqual({ unselectable: [], gaps: true, fill: 1, numbered: 12 });
    await close();
  });

  // Rows between each element and the next (12pt = 16px a row): none where a speech runs on,
  // whatever space the elements' formats put after a dialogue or lyrics.
  it.each([
    ["default formats", {}, 1],
    ["more space after", { dialogue: { space_after: 2 }, lyrics: { space_after: 3 } }, 2],
  ])("runs dialogue and lyrics on into what follows them, %s", async (_, formats, after) => {
    const types = ["character", "dialogue", "parenthetical", "lyrics", "lyrics", "parenthetical"];
    const elements = [...types, "dialogue", "action"].map((type, i) => ({
      id: `e${i}`,
      type,
      text: `Line ${i}.`,
    }));
    const settings = { page_size: "letter", element_formats: formats };
    const { page, close } = await openPages(envelope(elements, settings));
    const rows = await page.evaluate(() => {
      const boxes = [...document.querySelectorAll(".ProseMirror > .screenplay-element")].map(
        (element) => element.getBoundingClientRect(),
      );
      return boxes.slice(1).map((box, i) => (box.top - boxes[i]!.bottom) / 16);
    });
    expect(rows).toEqual([0, 0, 0, 0, 0, 0, after]);
    await close();
  });

  const names = readdirSync(corpusDir)
    .filter((name) => name.endsWith(".brevane"))
    .map((name) => name.slice(0, -".brevane".length));

  it.each(names)("puts the gaps of %s where the native paginator breaks", async (name) => {
    const uiDump = join(corpusDir, `${name}.expected-ui.json`);
    const dumpFile = existsSync(uiDump) ? uiDump : join(corpusDir, `${name}.expected.json`);
    const dump = JSON.parse(readFileSync(dumpFile, "utf8")) as {
      pages: {
        label: string;
        lines: { kind: string; element: number; line: number; text: string }[];
      }[];
    };
    const expected = dump.pages.slice(1).map((p, k) => {
      const first = p.lines.find((line) => line.kind === "text" || line.kind === "picture")!;
      return { page: String(k + 2), element: first.element, line: first.line, text: first.text };
    });
    const document = JSON.parse(readFileSync(join(corpusDir, `${name}.brevane`), "utf8"));
    const { page, errors, close } = await openPages(document);
    const places = await gapPlaces(page);
    expect(places.map((p) => [p.page, p.element])).toEqual(
      expected.map((e) => [e.page, e.element]),
    );
    places.forEach((place, k) => {
      const want = expected[k]!;
      const label = `${name}, page ${want.page}`;
      expect(place.inside, label).toBe(want.line > 0);
      if (place.inside) {
        expect(place.textAfter.trimStart().toLowerCase(), label).toMatch(
          new RegExp(
            `^${want.text
              .trim()
              .toLowerCase()
              .replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}`,
          ),
        );
      }
    });
    expect(errors).toEqual([]);
    await close();
  });
});
