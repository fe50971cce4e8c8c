import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  keyboardShortcuts,
  type KeyPress,
  type ShortcutPlace,
} from "../../src/kit/keyboardShortcuts";
import { useServedApp, type WatchedPage } from "./harness";
import { fakeHostScript } from "./fakeHost";

// Every row of the shortcut table, pressed in every place it names, in the built frame: each row
// needs a check below that sees its action happen, so a row listed without a handler fails. The
// page runs with a faked desktop bridge that records each call, so the file flows show in the
// record (their dialogs answer "cancelled"). A key pressed where its row does not act changes
// nothing but what that row defines.

const app = useServedApp();

const fakeDesktopHost = fakeHostScript(`
  list_printers: () => [],
  "plugin:dialog|open": () => null,
  "plugin:dialog|save": () => null,
`);

/** The Playwright name of a key of the table. */
const keyNames: Record<string, string> = { "=": "Equal", "+": "Shift+Equal", "-": "Minus" };

function playwrightKey(press: KeyPress): string {
  const parts = [press.mod && "Control", press.alt && "Alt", press.shift && "Shift"];
  return [...parts.filter(Boolean), keyNames[press.key] ?? press.key].join("+");
}

let watched: WatchedPage;
let page: Page;
let place: ShortcutPlace = "script";

const editor = () => page.getByRole("textbox", { name: "Screenplay editor", exact: true });
const calls = (name: string) =>
  page.evaluate(
    (n) =>
      (window as unknown as { hostCalls: [string][] }).hostCalls.filter(([c]) => c === n).length,
    name,
  );
const editorFocused = () =>
  page.evaluate(() => document.activeElement?.closest(".ProseMirror") != null);
const elementTexts = () =>
  page.$$eval(".ProseMirror > [data-element-type]", (nodes) =>
    nodes.map((node) => `${node.getAttribute("data-element-type")}:${node.textContent}`),
  );
const dialog = (name: string) => page.getByRole("dialog", { name });
const occurrences = async (word: string) => (await editor().innerText()).split(word).length - 1;

/** Shows `target`, from wherever the frame is. */
async function goTo(target: ShortcutPlace) {
  if (place === target) return;
  if (target === "home") {
    await page.getByRole("button", { name: "Home Screen" }).click();
    await page.locator(".app-shell--home").waitFor();
  } else {
    if (place === "home") {
      await page.locator(".home-continue__go").click();
      await page.locator(".ribbon").first().waitFor();
    }
    await page.getByRole("tab", { name: "View" }).click();
    const labels: Record<string, string> = {
      script: "Script",
      titlePage: "Title Page",
      beatBoard: "Beat Board",
      indexCards: "Index Cards",
      pageView: "Page View",
      pageOverview: "Page Overview",
    };
    const button = page.getByRole("button", { name: labels[target], exact: true }).first();
    if ((await button.getAttribute("aria-pressed")) !== "true" || target === "script") {
      await button.click();
    }
  }
  place = target;
}

/** Puts the caret at the end of the element holding `text` (the first, when several do). */
async function caretAtEnd(text: string) {
  await editor().getByText(text, { exact: false }).first().click();
  await page.keyboard.press("End");
}

/**
 * Selects `word` in the script. The editor takes the focus first, from a press in the element:
 * a selection put into an editor without the focus gives it the focus, and ProseMirror then puts
 * its own selection back 20 ms later unless it has read the page's by then, which a loaded
 * machine may not have done.
 */
async function selectWord(word: string) {
  await editor().getByText(word, { exact: false }).first().click();
  await expect.poll(editorFocused).toBe(true);
  await page.evaluate((w) => {
    const root = document.querySelector(".ProseMirror")!;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const at = node.textContent!.indexOf(w);
      if (at < 0) continue;
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + w.length);
      getSelection()!.removeAllRanges();
      getSelection()!.addRange(range);
      return;
    }
  }, word);
  await expect.poll(() => page.evaluate(() => getSelection()!.toString())).toBe(word);
}

/** The zoom the frame shows for the view in front. */
async function zoomShown(): Promise<string> {
  if (place === "beatBoard") return page.locator(".board-toolbar__zoom").innerText();
  if (place === "indexCards") {
    return page.locator(".index-cards").evaluate((node) => {
      const zoom = (node.querySelector("[style*='--card-zoom']") ?? node) as HTMLElement;
      return zoom.style.getPropertyValue("--card-zoom");
    });
  }
  if (place === "script" || place === "titlePage") {
    return page.locator(".status-bar .status-item").last().innerText();
  }
  await page.getByRole("tab", { name: "View" }).click();
  return page.getByRole("combobox", { name: "Zoom level" }).inputValue();
}

/** Presses the key and expects the zoom shown to change. */
async function zoomChanges(press: () => Promise<void>) {
  const before = await zoomShown();
  await press();
  await expect.poll(zoomShown).not.toBe(before);
}

/** A style key: on a selected word it adds the mark, a second press takes it off. */
const styleCheck = (tag: string) => async (press: () => Promise<void>) => {
  await goTo("script");
  await selectWord("waits");
  await press();
  await expect.poll(() => editor().locator(tag).count()).toBeGreaterThan(0);
  await press();
  await expect.poll(() => editor().locator(tag).count()).toBe(0);
};

/** What each row's key does, seen in the page. */
const checks: Record<string, (press: () => Promise<void>) => Promise<void>> = {
  new: async (press) => {
    await press();
    await dialog("Save changes?").getByRole("button", { name: "Cancel" }).click();
    await dialog("Save changes?").waitFor({ state: "detached" });
  },
  open: async (press) => {
    const before = await calls("plugin:dialog|open");
    await press();
    await expect.poll(() => calls("plugin:dialog|open")).toBe(before + 1);
  },
  save: async (press) => {
    const before = await calls("plugin:dialog|save");
    await press();
    await expect.poll(() => calls("plugin:dialog|save")).toBe(before + 1);
  },
  saveAs: async (press) => {
    const before = await calls("plugin:dialog|save");
    await press();
    await expect.poll(() => calls("plugin:dialog|save")).toBe(before + 1);
  },
  export: async (press) => {
    await press();
    await dialog("Export").waitFor();
    await page.keyboard.press("Escape");
    await dialog("Export").waitFor({ state: "detached" });
  },
  print: async (press) => {
    await press();
    await dialog("Print").waitFor();
    await page.keyboard.press("Escape");
    await dialog("Print").waitFor({ state: "detached" });
  },
  undo: async (press) => {
    await caretAtEnd("waits by the water");
    await page.keyboard.type(" Still.");
    // Pressed with the focus outside the editor: the frame hands it to the editor.
    await page.getByRole("tab", { name: "Home" }).focus();
    await press();
    await expect.poll(() => editor().innerText()).not.toContain("Still.");
  },
  redo: async (press) => {
    const before = await occurrences("Again.");
    await caretAtEnd("waits by the water");
    await page.keyboard.type(" Again.");
    await page.keyboard.press("Control+z");
    await expect.poll(() => occurrences("Again.")).toBe(before);
    await press();
    await expect.poll(() => occurrences("Again.")).toBe(before + 1);
  },
  selectAll: async (press) => {
    await caretAtEnd("waits by the water");
    await press();
    await expect.poll(() => page.evaluate(() => getSelection()!.toString())).toContain("INT. DOCK");
  },
  find: async (press) => {
    await press();
    await page.getByRole("search", { name: "Find and replace" }).waitFor();
    await page.getByRole("button", { name: "Close Find" }).click();
  },
  replace: async (press) => {
    await press();
    await page.getByRole("textbox", { name: "Replace with" }).waitFor();
    await page.getByRole("button", { name: "Close Find" }).click();
  },
  findNext: async (press) => {
    await page.keyboard.press("Control+f");
    await page.getByRole("textbox", { name: "Find" }).fill("water");
    await caretAtEnd("INT. DOCK");
    await press();
    await expect.poll(() => page.evaluate(() => getSelection()!.toString())).toBe("water");
    await page.getByRole("button", { name: "Close Find" }).click();
  },
  goToPage: async (press) => {
    await press();
    await dialog("Go to Page").waitFor();
    await page.keyboard.press("Escape");
    await dialog("Go to Page").waitFor({ state: "detached" });
  },
  bold: styleCheck("strong, b, .mark-bold, [data-bold]"),
  italic: styleCheck("em, i, .mark-italic"),
  underline: styleCheck("u, .mark-underline"),
  strikethrough: styleCheck("s, del, .mark-strikethrough"),
  zoomIn: zoomChanges,
  zoomOut: zoomChanges,
  zoomReset: async (press) => {
    await press();
    const reset = await zoomShown();
    await page.keyboard.press("Control+Equal");
    await expect.poll(zoomShown).not.toBe(reset);
    await press();
    await expect.poll(zoomShown).toBe(reset);
  },
  ribbon: async (press) => {
    const collapse = page.locator(".ribbon-collapse");
    const before = await collapse.getAttribute("aria-expanded");
    await press();
    await expect.poll(() => collapse.getAttribute("aria-expanded")).not.toBe(before);
    await press();
    await expect.poll(() => collapse.getAttribute("aria-expanded")).toBe(before);
  },
  guide: async (press) => {
    await press();
    await dialog("User Guide").waitFor();
    await page.keyboard.press("Escape");
    await dialog("User Guide").waitFor({ state: "detached" });
  },
  thesaurus: async (press) => {
    await caretAtEnd("waits by the water");
    await press();
    await dialog("Thesaurus").waitFor();
    await page.keyboard.press("Escape");
    await dialog("Thesaurus").waitFor({ state: "detached" });
  },
  nextElement: async (press) => {
    const count = (await elementTexts()).length;
    await caretAtEnd("INT. DOCK");
    await press();
    await expect.poll(async () => (await elementTexts()).length).toBe(count + 1);
    await page.keyboard.press("Backspace");
    await expect.poll(async () => (await elementTexts()).length).toBe(count);
  },
  elementPopup: async (press) => {
    await caretAtEnd("waits by the water");
    await press();
    await page.locator(".element-menu-popup").waitFor();
    await page.keyboard.type("c");
    await page.keyboard.type("NELL");
    await expect.poll(elementTexts).toContain("character:NELL");
    expect(await editorFocused()).toBe(true);
  },
  acceptSuggestion: async (press) => {
    const before = await elementTexts();
    await caretAtEnd("waits by the water");
    await page.keyboard.press("Tab");
    await page.keyboard.type("c");
    await page.keyboard.type("NE");
    await press();
    await expect
      .poll(async () => (await elementTexts()).filter((t) => t === "character:NELL").length)
      .toBe(before.filter((t) => t === "character:NELL").length + 1);
  },
  dismiss: async (press) => {
    await caretAtEnd("waits by the water");
    await page.keyboard.press("Tab");
    await page.locator(".element-menu-popup").waitFor();
    await press();
    await page.locator(".element-menu-popup").waitFor({ state: "hidden" });
    await page.keyboard.press("Backspace");
  },
  pageBreak: async (press) => {
    const count = (await elementTexts()).length;
    // Inside the text, where the break splits the element.
    await caretAtEnd("waits by the water");
    await page.keyboard.press("ArrowLeft");
    await press();
    await expect.poll(async () => (await elementTexts()).length).toBe(count + 1);
    await page.keyboard.press("Control+z");
    await expect.poll(async () => (await elementTexts()).length).toBe(count);
  },
  addNote: async (press) => {
    const markers = page.locator(".tovik-note-marker");
    const before = await markers.count();
    await selectWord("harbour");
    await press();
    await expect.poll(() => markers.count()).toBe(before + 1);
  },
  quickTag: async (press) => {
    // No category chosen yet: the key says how it works and opens the Tagger.
    await selectWord("water");
    await press();
    await expect
      .poll(() => page.locator(".status-message").textContent())
      .toBe("Choose a category in the Tagger; Ctrl+Alt+T then tags with the same one.");
  },
  leaveEditor: async (press) => {
    await caretAtEnd("waits by the water");
    await press();
    await expect.poll(editorFocused).toBe(false);
  },
  copy: async (press) => {
    const before = await occurrences("harbour");
    await selectWord("harbour");
    await press();
    await caretAtEnd("waits by the water");
    await page.keyboard.press("Control+v");
    await expect.poll(() => occurrences("harbour")).toBe(before + 1);
  },
  paste: async (press) => {
    const before = await occurrences("water");
    await selectWord("water");
    await page.keyboard.press("Control+c");
    await caretAtEnd("waits by the water");
    await press();
    await expect.poll(() => occurrences("water")).toBe(before + 1);
  },
  cut: async (press) => {
    await selectWord("Mara");
    await press();
    await expect.poll(() => occurrences("Mara")).toBe(0);
    await page.keyboard.press("Control+z");
    await expect.poll(() => occurrences("Mara")).toBe(1);
  },
};

beforeAll(async () => {
  watched = await app.open(fakeDesktopHost);
  page = watched.page;
  await page.getByRole("button", { name: "New Screenplay" }).click();
  await editor().click();
  await page.keyboard.type("INT. DOCK - NIGHT");
  await page.keyboard.press("Enter");
  await page.keyboard.type("Mara waits by the water in the harbour.");
  place = "script";
});
afterAll(() => watched.close());

const cases = keyboardShortcuts.flatMap((row) =>
  row.places.flatMap((where) =>
    row.presses.map((press) => ({ id: row.id, where, key: playwrightKey(press) })),
  ),
);

describe("every key of the shortcut table", () => {
  it("has a check for every row", () => {
    expect(keyboardShortcuts.map((row) => row.id).filter((id) => !(id in checks))).toEqual([]);
  });

  it.each(cases)("$id: $key in $where", async ({ id, where, key }) => {
    await goTo(where);
    await checks[id]!(() => page.keyboard.press(key));
  });
});

describe("keys where their action cannot run", () => {
  it.each([
    ["Control+g", "beatBoard"],
    ["Control+f", "indexCards"],
    ["Control+b", "pageView"],
    ["Control+s", "home"],
    ["Control+p", "home"],
  ] as const)("%s in %s changes nothing", async (key, where) => {
    await goTo(where);
    const before = await page.evaluate(() => ({
      view: document.querySelector("main")?.className ?? "",
      dialogs: document.querySelectorAll("[role=dialog]").length,
      calls: (window as unknown as { hostCalls: unknown[] }).hostCalls.length,
    }));
    await page.keyboard.press(key);
    // A key the frame takes acts at once; a frame later nothing has appeared.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
    const after = await page.evaluate(() => ({
      view: document.querySelector("main")?.className ?? "",
      dialogs: document.querySelectorAll("[role=dialog]").length,
      calls: (window as unknown as { hostCalls: unknown[] }).hostCalls.length,
    }));
    expect(after).toEqual(before);
  });
});
