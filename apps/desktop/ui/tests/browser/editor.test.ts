import type { Page } from "playwright-core";
import type { EditorView } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { buildEditorPage } from "./editorPage";
import { useServedApp } from "./harness";

// The script editor on a page of its own (tests/browser/editor), typed at with the keyboard only.

const app = useServedApp(buildEditorPage);

interface OpenedEditor {
  page: Page;
  errors: string[];
  close(): Promise<void>;
}

/** Opens the editor on `elements` (a new empty script when absent), focused, caret at the end. */
async function openEditor(hash = "", elements?: unknown[]): Promise<OpenedEditor> {
  const context = await app.browser.newContext({ viewport: { width: 1000, height: 700 } });
  if (elements) {
    await context.addInitScript((list) => {
      (window as unknown as { __editorDocument: unknown }).__editorDocument = {
        format: "Brevane",
        format_version: 1,
        project: { id: "p", settings: { page_size: "letter" }, elements: list },
      };
    }, elements);
  }
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(`${app.url}#${hash}`);
  await page.locator(".ProseMirror").focus();
  await page.keyboard.press("Control+End");
  return { page, errors, close: () => context.close() };
}

/** [type, text] of every element as the host keeps them. */
function elements(page: Page): Promise<[string, string][]> {
  return page.evaluate(() =>
    (
      window as unknown as { editorPage: { elements(): { type: string; text: string }[] } }
    ).editorPage
      .elements()
      .map((element): [string, string] => [element.type, element.text]),
  );
}

const popup = (page: Page) => page.getByRole("listbox", { name: "Screenplay elements" });

describe("the script editor in Chromium", () => {
  it("takes a short scene typed with the keyboard only", async () => {
    const { page, errors, close } = await openEditor("capitalizeI&capitalizeSentences");
    const { keyboard } = page;
    await keyboard.type("int");
    await expect.poll(() => page.locator(".tovik-cue-ghost").textContent()).toBe(". ");
    await keyboard.press("Tab");
    await keyboard.type("kitchen - n");
    await keyboard.press("Tab");
    await keyboard.press("Enter");
    await keyboard.type("rain on the glass. mara waits.");
    await keyboard.press("Enter");
    await keyboard.press("Enter");
    await expect.poll(() => popup(page).isVisible()).toBe(true);
    await keyboard.press("c");
    await keyboard.type("mara (v");
    await keyboard.press("Tab");
    await keyboard.press("Enter");
    await keyboard.type("i know. i always know.");
    await keyboard.press("Enter");
    await keyboard.type("jon");
    await keyboard.press("Control+Alt+3");
    await keyboard.press("Enter");
    await keyboard.type("where?");

    expect(await elements(page)).toEqual([
      ["scene_heading", "INT. KITCHEN - NIGHT"],
      ["action", "Rain on the glass. Mara waits."],
      ["character", "MARA"],
      ["dialogue", "I know. I always know."],
      ["character", "JON"],
      ["dialogue", "Where?"],
    ]);
    const cue = await page.evaluate(
      () =>
        (window as unknown as { editorPage: { elements(): unknown[] } }).editorPage.elements()[2],
    );
    expect(cue).toMatchObject({ character_extensions: ["V.O."] });
    expect(errors).toEqual([]);
    await close();
  });

  it("closes the element popup on a key that is no entry, and types it", async () => {
    const { page, close } = await openEditor("", [{ id: "a", type: "action", text: "" }]);
    const editor = page.locator(".ProseMirror");
    await page.keyboard.press("Enter");
    await expect.poll(() => popup(page).isVisible()).toBe(true);
    expect(await editor.getAttribute("aria-expanded")).toBe("true");
    expect(await editor.getAttribute("aria-activedescendant")).toMatch(/-option-1$/);
    await page.keyboard.press("q");
    expect(await popup(page).isVisible()).toBe(false);
    expect(await editor.getAttribute("aria-expanded")).toBe("false");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Shift+C");
    expect(await elements(page)).toEqual([
      ["action", "q"],
      ["action", "C"],
    ]);
    await close();
  });

  it("gives back the small i on one Undo and keeps it small", async () => {
    const { page, close } = await openEditor("capitalizeI", [
      { id: "d", type: "dialogue", text: "" },
    ]);
    await page.keyboard.type("so i ");
    await expect.poll(async () => (await elements(page))[0]![1]).toBe("so I ");
    await page.keyboard.press("Control+z");
    await page.keyboard.type("did, i ");
    expect(await elements(page)).toEqual([["dialogue", "so i did, I "]]);
    await close();
  });

  it("capitalises as typed without writing the caret back", async () => {
    const { page, close } = await openEditor("capitalizeI&capitalizeSentences", [
      { id: "d", type: "dialogue", text: "Well." },
    ]);
    // Counts the page's selection writes (the browser's own typing makes none through these),
    // the keys the browser typed itself (a capital is typed by the editor, in one change) and the
    // redraws of a state already drawn (the view reading the editor's own typing back).
    await page.evaluate(() => {
      const counted = window as unknown as Record<
        "selectionWrites" | "typedByBrowser" | "drawnAgain",
        number
      >;
      counted.selectionWrites = 0;
      counted.typedByBrowser = 0;
      counted.drawnAgain = 0;
      document.addEventListener("input", () => (counted.typedByBrowser += 1), true);
      const { view } = (window as unknown as { editorPage: { view: EditorView } }).editorPage;
      const updateState = view.updateState.bind(view);
      view.updateState = (state) => {
        if (state === view.state) counted.drawnAgain += 1;
        updateState(state);
      };
      for (const name of ["collapse", "extend", "setBaseAndExtent", "addRange"] as const) {
        const write = Selection.prototype[name] as (...args: unknown[]) => unknown;
        Selection.prototype[name] = function (this: Selection, ...args: unknown[]) {
          counted.selectionWrites += 1;
          return write.apply(this, args);
        } as never;
      }
    });
    await page.keyboard.type(" so i said it. then i ran. ok");
    expect(await elements(page)).toEqual([["dialogue", "Well. So I said it. Then I ran. Ok"]]);
    const counted = await page.evaluate(async () => {
      // Whatever the view put off to read later it reads within 20 ms; an earlier timer of no
      // longer a delay runs first.
      await new Promise((done) => setTimeout(done, 20));
      const { selectionWrites, typedByBrowser, drawnAgain } = window as unknown as Record<
        string,
        number
      >;
      return { selectionWrites, typedByBrowser, drawnAgain };
    });
    // 29 keys, five of them capitalised.
    expect(counted).toEqual({ selectionWrites: 0, typedByBrowser: 24, drawnAgain: 0 });
    await close();
  });

  it("stores a style over text after an emoji in code points", async () => {
    const { page, close } = await openEditor("", [{ id: "a", type: "action", text: "" }]);
    await page.keyboard.insertText("😀 ab");
    await page.keyboard.press("Shift+ArrowLeft");
    await page.keyboard.press("Shift+ArrowLeft");
    await page.keyboard.press("Control+b");
    const [action] = await page.evaluate(() =>
      (window as unknown as { editorPage: { elements(): unknown[] } }).editorPage.elements(),
    );
    expect(action).toMatchObject({ text: "😀 ab", styles: [{ style: "bold", from: 2, to: 4 }] });
    await close();
  });
});
