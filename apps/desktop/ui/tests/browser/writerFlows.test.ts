import { readFileSync } from "node:fs";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { fakeHostScript } from "./fakeHost";

const app = useServedApp();
// How long a poll may wait for the page to reach a state: long, for a loaded machine.
const settled = { timeout: 20_000 };
const corpus = (name: string) =>
  readFileSync(
    new URL(`../../../../../tests/fixtures/shared/pagination/corpus/${name}`, import.meta.url),
    "utf8",
  );

// The desktop shell's bridge, faked: the open dialog answers the paths of `window.toOpen` in
// turn (the first one again and again once it is the last), and read_document the document of
// `docs` at a path.
const host = (docs: Record<string, string>) =>
  fakeHostScript(
    `
  "plugin:dialog|open": () => (window.toOpen.length > 1 ? window.toOpen.shift() : window.toOpen[0]),
  read_document: (args) => structuredClone(docs[args.path]),
`,
    `
  const docs = {${Object.entries(docs)
    .map(([path, doc]) => `${JSON.stringify(path)}: ${doc}`)
    .join(",")}};
  window.toOpen = Object.keys(docs);`,
  );

/** Opens the next document of the fake host with Ctrl+O and waits for its title. */
async function openNext(page: Page, title: string) {
  await page.keyboard.press("Control+o");
  await page.waitForFunction((name) => document.title === `${name} — Brevane`, title);
}

type TraceLine = { row: number; kind: string; text: string };
const expectedPages = (name: string): { lines: TraceLine[] }[] =>
  JSON.parse(corpus(name.replace(".brevane", ".expected.json"))).pages;

describe("Page Overview", () => {
  it("puts (MORE) and the repeated cue on the rows the PDF prints them", async () => {
    const file = "speech-more-contd.brevane";
    const { page, errors, close } = await app.open(host({ "/w/Speech.brevane": corpus(file) }));
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await openNext(page, "Speech");
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Page Overview" }).click();
    await page.locator(".page-view__sheet").first().waitFor();
    // Each sheet's (MORE) and repeated-cue lines with the row they stand on, from the top of
    // the sheet's text; a row is the height of the scene heading's one line.
    const drawn = await page.evaluate(() => {
      const heading = document.querySelector(
        ".page-view__text .screenplay-element--scene-heading",
      )!;
      const row = heading.getBoundingClientRect().height;
      return [...document.querySelectorAll(".page-view__sheet")].map((sheet) => {
        const top = sheet.querySelector(".page-view__text")!.getBoundingClientRect().top;
        return [...sheet.querySelectorAll(".page-view__more, .page-view__contd")].map((line) => ({
          row: Math.round((line.getBoundingClientRect().top - top) / row),
          text: line.textContent,
        }));
      });
    });
    const printed = expectedPages(file).map((p) =>
      p.lines
        .filter((line) => line.kind === "more" || line.kind === "continued_cue")
        .map(({ row, text }) => ({ row, text })),
    );
    expect(drawn).toEqual(printed);
    expect(errors).toEqual([]);
    await close();
  });
});

async function openSample(page: Page, name: string) {
  await page.getByRole("button", { name: "Sample Scripts" }).click();
  const dialog = page.locator(".samples-dialog");
  await dialog.locator(".samples-dialog__card", { hasText: name }).first().click();
  await dialog.getByRole("button", { name: "Open Sample" }).click();
  await page.locator(".ProseMirror").waitFor();
}

describe("the Reports dialog", () => {
  it.each([
    [1440, 900],
    [920, 640],
  ])("breaks no column heading inside a word at %i by %i", async (width, height) => {
    const { page, errors, close } = await app.open();
    await page.setViewportSize({ width, height });
    await openSample(page, "Welcome to Brevane");
    await page.getByRole("tab", { name: "Tools" }).click();
    await page.getByRole("button", { name: "Scene report" }).click();
    const dialog = page.getByRole("dialog", { name: "Reports" });
    const broken: string[] = [];
    for (const tab of await dialog.getByRole("tab").all()) {
      await tab.click();
      await dialog.locator(".reports-table thead th").first().waitFor();
      // A word broken over two lines has boxes on two lines.
      broken.push(
        ...(await dialog.evaluate((box) =>
          [...box.querySelectorAll(".reports-table thead th")].flatMap((th) => {
            const text = th.firstChild;
            if (!text || text.nodeType !== Node.TEXT_NODE) return [];
            const words = [...(text.textContent ?? "").matchAll(/\S+/g)];
            return words.flatMap((word) => {
              const range = document.createRange();
              range.setStart(text, word.index);
              range.setEnd(text, word.index + word[0].length);
              const tops = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
              return tops.size > 1 ? [word[0]] : [];
            });
          }),
        )),
      );
    }
    expect(broken).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });
});

/** A screenplay of `scenes` scenes of a heading and four lines of action, a note on the last. */
function longScript(id: string, title: string, scenes: number): string {
  const elements = [];
  for (let i = 1; i <= scenes; i += 1) {
    elements.push({ id: `${id}-h${i}`, type: "scene_heading", text: `INT. ROOM ${i} - DAY` });
    elements.push({
      id: `${id}-a${i}`,
      type: "action",
      text: "The rain goes on and on against the glass of the long window. ".repeat(4).trim(),
    });
  }
  const last = `${id}-a${scenes}`;
  return JSON.stringify({
    format: "Brevane",
    format_version: 1,
    project: {
      id,
      metadata: { title, author: "", contact: "", notes: "" },
      title_page: {},
      settings: { page_size: "letter", language: "en" },
      elements,
      notes: [
        {
          id: `${id}-note`,
          text: "Check the rain.",
          anchor: { from: { element_id: last, offset: 4 }, to: { element_id: last, offset: 8 } },
        },
      ],
    },
  });
}

// How far the element `id` stands inside the script's scrolling area: "in view" or not.
const inView = (page: Page, id: string) =>
  page.evaluate((target) => {
    const scroller = document.querySelector(".editor-scroll")!.getBoundingClientRect();
    const box = document.querySelector(`[data-element-id="${target}"]`)!.getBoundingClientRect();
    return box.top >= scroller.top && box.bottom <= scroller.bottom;
  }, id);
// Whether the caret stands inside the script's scrolling area.
const caretInView = (page: Page) =>
  page.evaluate(() => {
    const scroller = document.querySelector(".editor-scroll")!.getBoundingClientRect();
    const caret = getSelection()!.getRangeAt(0).getBoundingClientRect();
    return caret.height > 0 && caret.top >= scroller.top && caret.bottom <= scroller.bottom;
  });
const scrollTop = (page: Page) =>
  page.evaluate(() => document.querySelector(".editor-scroll")!.scrollTop);

describe("moving around a long script", () => {
  it("scrolls to a scene and to a note chosen in their panels", async () => {
    const { page, errors, close } = await app.open(
      host({ "/w/Rain.brevane": longScript("a1b2c3d4-0000-4000-8000-000000000001", "Rain", 60) }),
    );
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await openNext(page, "Rain");
    const id = "a1b2c3d4-0000-4000-8000-000000000001";
    expect(await inView(page, `${id}-h58`)).toBe(false);
    await page
      .getByRole("navigation", { name: "Screenplay scenes" })
      .getByRole("button", { name: "58 INT. ROOM 58 - DAY" })
      .click();
    await expect.poll(() => inView(page, `${id}-h58`), settled).toBe(true);

    await page.evaluate(() => (document.querySelector(".editor-scroll")!.scrollTop = 0));
    expect(await inView(page, `${id}-a60`)).toBe(false);
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "TovikNotes" }).click();
    await page
      .getByRole("complementary", { name: "TovikNotes" })
      .getByTitle("Show this text in the script")
      .click();
    await expect.poll(() => inView(page, `${id}-a60`), settled).toBe(true);
    expect(errors).toEqual([]);
    await close();
  });

  it("keeps each script's place, and Ctrl+Home shows the top of the first page", async () => {
    const rain = "a1b2c3d4-0000-4000-8000-000000000001";
    const snow = "a1b2c3d4-0000-4000-8000-000000000002";
    const { page, errors, close } = await app.open(
      host({
        "/w/Rain.brevane": longScript(rain, "Rain", 60),
        "/w/Snow.brevane": longScript(snow, "Snow", 40),
      }),
    );
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await openNext(page, "Rain");
    await page.locator(".ProseMirror").click();
    await page.keyboard.press("Control+End");
    await expect.poll(() => inView(page, `${rain}-a60`), settled).toBe(true);
    const rainTop = await scrollTop(page);
    expect(rainTop).toBeGreaterThan(1000);

    await openNext(page, "Snow");
    await expect.poll(() => scrollTop(page), settled).toBe(0);

    // The open dialog answers Rain again: its place and caret come back.
    await page.evaluate(
      () => ((window as unknown as { toOpen: string[] }).toOpen = ["/w/Rain.brevane"]),
    );
    await openNext(page, "Rain");
    await expect.poll(() => scrollTop(page), settled).toBe(rainTop);
    await page.keyboard.type("!");
    await expect
      .poll(() => page.locator(`[data-element-id="${rain}-a60"]`).innerText(), settled)
      .toMatch(/!$/);

    await page.keyboard.press("Control+Home");
    await expect.poll(() => scrollTop(page), settled).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });

  it("scrolls the caret into view after Enter out of view, and stays put while typing in view", async () => {
    const rain = "a1b2c3d4-0000-4000-8000-000000000001";
    const { page, errors, close } = await app.open(
      host({ "/w/Rain.brevane": longScript(rain, "Rain", 60) }),
    );
    await page.setViewportSize({ width: 1440, height: 900 });
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await openNext(page, "Rain");
    const middle = page.locator(`[data-element-id="${rain}-a30"]`);
    await middle.evaluate((element) => element.scrollIntoView({ block: "center" }));
    await middle.click();
    const typed = async () => (await middle.innerText()).length;
    const before = await typed();
    const shownTop = await scrollTop(page);
    await page.keyboard.type("a");
    await expect.poll(typed, settled).toBe(before + 1);
    expect(await scrollTop(page)).toBe(shownTop);

    expect(await caretInView(page)).toBe(true);
    await page.evaluate(() => (document.querySelector(".editor-scroll")!.scrollTop = 0));
    await expect.poll(() => caretInView(page), settled).toBe(false);
    // Enter is the editor's own command: only the editor brings the caret back into view.
    const elements = () => page.locator(".ProseMirror > .screenplay-element").count();
    const count = await elements();
    await page.keyboard.press("Enter");
    await expect.poll(elements, settled).toBe(count + 1);
    await expect.poll(() => caretInView(page), settled).toBe(true);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("the Thesaurus", () => {
  const fromRibbon = async (page: Page) => {
    await page.getByRole("tab", { name: "Tools" }).click();
    await page.getByRole("button", { name: "Thesaurus", exact: true }).click();
  };
  const line = "The storm hit the harbour";
  const repeat = (key: string, count: number) => Array<string>(count).fill(key);
  // The keys from the end of the line, and the selection they make: its text and where in the
  // line it ends.
  it.each<[string, string[], string, number, (page: Page) => Promise<void>]>([
    ["the ribbon on a selected word", repeat("Shift+ArrowLeft", 7), "harbour", 18, fromRibbon],
    [
      "Shift+F7 on a selected word",
      repeat("Shift+ArrowLeft", 7),
      "harbour",
      18,
      (page) => page.keyboard.press("Shift+F7"),
    ],
    ["the ribbon with the caret inside the word", repeat("ArrowLeft", 3), "", 22, fromRibbon],
    ["the ribbon with the caret after the word", [], "", 25, fromRibbon],
  ])("opens from %s", async (_case, keys, selected, focus, open) => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. PORT - NIGHT");
    await page.keyboard.press("Enter");
    await page.keyboard.type(line);
    // A redraw of the line (its spelling marks, arriving from their worker) can land between a
    // key and the editor's reading of the selection it made, and undo that key; until the page
    // shows the selection the keys make when the dialog opens, the dialog closes and all goes
    // again.
    const dialog = page.getByRole("dialog", { name: "Thesaurus" });
    await expect
      .poll(async () => {
        if ((await dialog.count()) > 0) {
          await page.keyboard.press("Escape");
          await page.waitForFunction(() => document.activeElement?.closest(".ProseMirror"));
        }
        await page.keyboard.press("End");
        for (const key of keys) await page.keyboard.press(key);
        const shown = await page.evaluate(() => {
          const selection = getSelection()!;
          const before = document.createRange();
          const element = selection.focusNode!.parentElement!.closest(".screenplay-element")!;
          before.setStart(element, 0);
          before.setEnd(selection.focusNode!, selection.focusOffset);
          return [selection.toString(), before.toString().length];
        });
        await open(page);
        const word = await dialog.getByLabel("Word to look up").inputValue();
        return [...shown, word];
      }, settled)
      .toEqual([selected, focus, "harbour"]);
    expect(errors).toEqual([]);
    await close();
  });
});
