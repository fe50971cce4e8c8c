import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { ScriptContent } from "../../src/model/scriptContent";
import { buildEditorPage } from "./editorPage";
import { useServedApp } from "./harness";

// The ScriptEditor component on a page of its own (tests/browser/scriptEditor): keyboard paths of
// find, notes and spelling, pictures, and what the component reports to its host.

const app = useServedApp(() => buildEditorPage("scriptEditor"));

interface Opened {
  page: Page;
  errors: string[];
  close(): Promise<void>;
}

/** Opens the component on `elements`, focused, caret at the end; `knownWords` spell correctly. */
async function openEditor(
  elements: unknown[],
  knownWords: string[] = [],
  more: object = {},
): Promise<Opened> {
  const context = await app.browser.newContext({ viewport: { width: 1000, height: 700 } });
  await context.addInitScript(
    ([list, words, extra]) => {
      const w = window as unknown as Record<string, unknown>;
      w.__editorDocument = { elements: list, ...(extra as object) };
      w.__knownWords = words;
      w.__suggestions = { wrold: ["world"] };
    },
    [elements, knownWords, more] as const,
  );
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  await page.goto(app.url);
  await page.locator(".ProseMirror").focus();
  await page.keyboard.press("Control+End");
  return { page, errors, close: () => context.close() };
}

/** Calls a handle method in the page. */
function call(page: Page, method: string, ...args: unknown[]): Promise<unknown> {
  return page.evaluate(
    ([name, list]) => {
      const handle = (
        window as unknown as {
          scriptEditor: { handle: Record<string, (...a: unknown[]) => unknown> };
        }
      ).scriptEditor.handle;
      return JSON.parse(JSON.stringify(handle[name as string]!(...(list as unknown[])) ?? null));
    },
    [method, args] as const,
  );
}

const changeCount = (page: Page) =>
  page.evaluate(
    () =>
      (window as unknown as { scriptEditor: { changes: unknown[] } }).scriptEditor.changes.length,
  );

const texts = (page: Page) =>
  page.evaluate(() =>
    (window as unknown as { scriptEditor: { elements(): { text: string }[] } }).scriptEditor
      .elements()
      .map((element) => element.text),
  );

describe("the ScriptEditor component in Chromium", () => {
  it("reports one change per typed character and none for caret moves", async () => {
    const { page, errors, close } = await openEditor(
      [{ id: "a", type: "action", text: "Rain" }],
      ["rain"],
    );
    await page.keyboard.press("ArrowLeft");
    await page.keyboard.press("Home");
    await page.keyboard.press("End");
    expect(await changeCount(page)).toBe(0);
    await page.keyboard.type("s");
    expect(await changeCount(page)).toBe(1);
    const { elements, ...companions } = await page.evaluate(
      () =>
        (window as unknown as { scriptEditor: { changes: ScriptContent[] } }).scriptEditor
          .changes[0]!,
    );
    expect(elements).toEqual([{ id: "a", type: "action", text: "Rains" }]);
    expect(companions).toEqual({
      notes: [],
      characters: [],
      images: [],
      breakdown: {},
      outline: [],
      outline_layers: [],
    });
    expect(errors).toEqual([]);
    await close();
  });

  it("finds whole words with F3 and Shift+F3, and undoes Replace All in one step", async () => {
    const { page, close } = await openEditor([
      { id: "a", type: "action", text: "ANN sees ANNA." },
      { id: "b", type: "action", text: "ANN'S hat. Ann waves." },
    ]);
    await call(page, "find", { text: "ann", matchCase: false, wholeWord: true });
    await page.keyboard.press("Control+Home");
    await page.keyboard.press("F3");
    expect(await call(page, "findStatus")).toEqual({ count: 2, current: 0 });
    await page.keyboard.press("F3");
    await page.keyboard.press("F3");
    expect(await call(page, "findStatus")).toEqual({ count: 2, current: 0 });
    await page.keyboard.press("Shift+F3");
    expect(await call(page, "findStatus")).toEqual({ count: 2, current: 1 });
    expect(await page.locator(".bv-find-match--current").textContent()).toBe("Ann");
    expect(await call(page, "replaceAll", "Bo")).toBe(2);
    expect(await texts(page)).toEqual(["Bo sees ANNA.", "ANN'S hat. Bo waves."]);
    await page.keyboard.press("Control+z");
    expect(await texts(page)).toEqual(["ANN sees ANNA.", "ANN'S hat. Ann waves."]);
    await close();
  });

  it("makes a note with Ctrl+Alt+N over the caret's element and asks the host to open it", async () => {
    const { page, close } = await openEditor([{ id: "a", type: "action", text: "A door." }]);
    await page.keyboard.press("Control+Alt+n");
    const opened = await page.evaluate(
      () =>
        (window as unknown as { scriptEditor: { openedNotes: string[] } }).scriptEditor.openedNotes,
    );
    expect(opened).toHaveLength(1);
    await expect
      .poll(() => page.locator(".tovik-note-marker").getAttribute("title"))
      .toBe("TovikNote (empty). Click to write it.");
    await page.keyboard.press("Enter");
    await page.keyboard.press("Control+Alt+n");
    expect(await page.locator(".tovik-note-marker").count()).toBe(1); // nothing to note on an empty line
    await close();
  });

  it("notes a selection across two elements as one note, and never pastes notes", async () => {
    const { page, close } = await openEditor([
      { id: "a", type: "action", text: "One two" },
      { id: "b", type: "action", text: "three" },
    ]);
    await page.keyboard.press("Control+Home");
    for (let i = 0; i < 4; i += 1) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+End");
    for (let i = 0; i < 4; i += 1) await page.keyboard.press("Shift+ArrowRight");
    await page.keyboard.press("Control+Alt+n");
    expect(await page.locator(".tovik-note-marker").count()).toBe(1);
    const notes = () =>
      page.evaluate(
        () =>
          (
            window as unknown as { scriptEditor: { changes: ScriptContent[] } }
          ).scriptEditor.changes.at(-1)!.notes,
      );
    expect(await notes()).toHaveLength(1);
    await page.keyboard.press("Control+c");
    await page.keyboard.press("Control+End");
    await page.keyboard.press("Control+v");
    expect(await texts(page)).toEqual(["One two", "threetwo", "thr"]);
    expect((await notes())[0]!.anchor).toEqual({
      from: { element_id: "a", offset: 4 },
      to: { element_id: "b", offset: 3 },
    });
    expect(await page.locator(".tovik-note-marker").count()).toBe(1);
    await close();
  });

  it("underlines a misspelling only after the caret leaves it, and offers Ignore", async () => {
    const { page, close } = await openEditor(
      [{ id: "a", type: "action", text: "" }],
      ["the", "big"],
    );
    await page.keyboard.type("the big wrold");
    await page.evaluate(() => Promise.resolve()); // the service has answered
    expect(await page.locator(".tovikcheck-error").count()).toBe(0);
    await page.keyboard.type(" ");
    await expect.poll(() => page.locator(".tovikcheck-error").textContent()).toBe("wrold");
    await page.locator(".tovikcheck-error").click({ button: "right" });
    const menu = page.getByRole("menu", { name: "TovikCheck: wrold" });
    await expect.poll(() => menu.getByRole("menuitem").allTextContents()).toContain("world");
    const items = await menu.getByRole("menuitem").allTextContents();
    expect(items.slice(0, 3)).toEqual(["world", "Ignore", "Add to Dictionary"]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await expect.poll(() => page.locator(".tovikcheck-error").count()).toBe(0);
    expect(
      await page.evaluate(
        () =>
          (window as unknown as { scriptEditor: { service: { ignored: string[] } } }).scriptEditor
            .service.ignored,
      ),
    ).toEqual(["wrold"]);
    await close();
  });

  it("opens the menu from the keyboard under the caret; Select All selects the script", async () => {
    const { page, close } = await openEditor(
      [
        { id: "a", type: "action", text: "The sea." },
        { id: "b", type: "action", text: "Calm." },
      ],
      ["the", "sea", "calm"],
    );
    await page.keyboard.press("Shift+F10");
    const menu = page.getByRole("menu", { name: "TovikCheck" });
    await expect.poll(() => menu.isVisible()).toBe(true);
    expect(await menu.getByRole("menuitem", { name: /^Cut/ }).isDisabled()).toBe(true);
    await page.keyboard.press("ArrowUp");
    await page.keyboard.press("Enter");
    expect(await menu.isVisible()).toBe(false);
    const selected = await page.evaluate(() => window.getSelection()?.toString());
    expect(selected?.replace(/\n+/g, "|")).toBe("The sea.|Calm.");
    await close();
  });

  it("omits a scene holding a note and restores it", async () => {
    const note = {
      id: "n",
      text: "Louder?",
      anchor: { from: { element_id: "b", offset: 0 }, to: { element_id: "b", offset: 4 } },
    };
    const { page, close } = await openEditor(
      [
        { id: "h", type: "scene_heading", text: "INT. HALL - DAY", scene_number: "4" },
        { id: "b", type: "action", text: "Bells ring." },
      ],
      [],
      { notes: [note] },
    );
    expect(await call(page, "toggleOmitScene", 0)).toBe(true);
    expect(await page.locator(".ProseMirror").textContent()).toBe("OMITTED");
    expect(await call(page, "toggleOmitScene", 0)).toBe(true);
    expect(await texts(page)).toEqual(["INT. HALL - DAY", "Bells ring."]);
    const last = await page.evaluate(() =>
      (window as unknown as { scriptEditor: { changes: ScriptContent[] } }).scriptEditor.changes.at(
        -1,
      )!,
    );
    expect(last.notes).toEqual([note]);
    await close();
  });

  it("inserts a picture through the handle and pastes an image file as a picture", async () => {
    const { page, errors, close } = await openEditor([
      { id: "a", type: "dialogue", text: "Look." },
      { id: "b", type: "action", text: "" },
    ]);
    // A real 1 × 1 PNG that claims 600 × 300 pixels: 4 inches wide in the 6-inch centred column.
    const stored = {
      id: "p1",
      media_type: "image/png",
      data: "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
      pixel_width: 600,
      pixel_height: 300,
      name: "map.png",
    };
    await call(page, "selectAt", 0, 5);
    expect(await call(page, "insertImage", stored)).toBe(true);
    const shown = page.locator(".bv-image").first();
    expect(await shown.evaluate((node) => node.style.getPropertyValue("--image-width"))).toBe(
      "4in",
    );
    await expect
      .poll(() => shown.locator("img").evaluate((img) => (img as HTMLImageElement).naturalWidth))
      .toBe(1);

    // Paste a 300 × 150 PNG drawn in the page, together with text that must not be pasted.
    await call(page, "selectAt", 2, 0);
    await page.evaluate(async () => {
      const canvas = document.createElement("canvas");
      canvas.width = 300;
      canvas.height = 150;
      canvas.getContext("2d")!.fillRect(0, 0, 300, 150);
      const blob = await new Promise<Blob>((done) => canvas.toBlob((b) => done(b!), "image/png"));
      const data = new DataTransfer();
      data.setData("text/plain", "not this");
      data.items.add(new File([blob], "frame.png", { type: "image/png" }));
      document
        .querySelector(".ProseMirror")!
        .dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, cancelable: true }));
    });
    await expect.poll(() => page.locator(".bv-image").count()).toBe(2);
    const { elements, images } = await page.evaluate(() =>
      (window as unknown as { scriptEditor: { changes: ScriptContent[] } }).scriptEditor.changes.at(
        -1,
      )!,
    );
    const pasted = images.find((image) => image.id !== "p1")!;
    expect(pasted).toMatchObject({
      media_type: "image/png",
      pixel_width: 300,
      pixel_height: 150,
      name: "frame.png",
    });
    expect(elements).toEqual([
      { id: "a", type: "dialogue", text: "Look." },
      {
        id: expect.any(String),
        type: "centered",
        text: "",
        image: { id: "p1", width: 4, height: 2 },
      },
      { id: "b", type: "action", text: "", image: { id: pasted.id, width: 2, height: 1 } },
    ]);
    expect(errors).toEqual([]);
    await close();
  });
});
