import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { buildHelpPage } from "./helpPage";

// The help and tools dialogs in Chromium on their own page: the Names Database against the
// bundled lists as the built program serves them, and the User Guide's keys.

const app = useServedApp(buildHelpPage);
const frame = useServedApp();

type Script = { typed: string[]; characters: string[] } | null;

async function openNames(page: Page, script: Script) {
  await page.evaluate((value) => {
    const help = (window as unknown as { helpPage: { script: Script; show(n: string): void } })
      .helpPage;
    help.script = value;
    help.show("names");
  }, script);
}

async function pick(page: Page, first: string, last: string) {
  const search = page.getByRole("searchbox", { name: "Find a name" });
  await search.fill(first);
  await page
    .locator(".names-row", { hasText: new RegExp(`^${first}`) })
    .first()
    .click();
  await page.getByRole("tab", { name: /^Surnames/ }).click();
  await search.fill(last);
  await page
    .locator(".names-row", { hasText: new RegExp(`^${last}`) })
    .first()
    .click();
}

const status = (page: Page) => page.getByRole("status").textContent();

describe("the Names Database", () => {
  it("loads both lists, draws at most 300 rows and narrows as you type", async () => {
    const { page, errors, close } = await app.open();
    await openNames(page, null);
    await page.getByRole("tab", { name: /^First names \(\d{2},\d{3}\)$/ }).waitFor();
    await page.getByRole("tab", { name: "Surnames (88,799)" }).waitFor();
    expect(await page.locator(".names-row").count()).toBe(300);
    expect(await page.locator(".names-count").textContent()).toMatch(
      /^Showing 300 of \d{2},\d{3} names\. Type more to narrow the list\.$/,
    );
    await page.getByRole("searchbox", { name: "Find a name" }).fill("Ebenez");
    await page.locator(".names-count", { hasText: /^\d+ names?$/ }).waitFor();
    expect(await page.locator(".names-row__name").allTextContents()).toContain("Ebenezer");
    expect(errors).toEqual([]);
    await close();
  });

  it("keeps the dialog open when no script takes the name, and adds a character only once", async () => {
    const { page, close } = await app.open();
    await openNames(page, null);
    await pick(page, "Nora", "Smith");
    await page.getByRole("button", { name: "Insert in Script" }).click();
    expect(await status(page)).toBe("Open the script to insert the name.");
    expect(await page.getByRole("dialog", { name: "Names Database" }).isVisible()).toBe(true);

    await openNames(page, null);
    await page.evaluate(() => {
      (window as unknown as { helpPage: { script: Script } }).helpPage.script = {
        typed: [],
        characters: [],
      };
    });
    await pick(page, "Nora", "Smith");
    const add = page.getByRole("button", { name: "Add to Characters" });
    await add.click();
    expect(await status(page)).toBe("Added Nora Smith to Characters.");
    await add.click();
    expect(await status(page)).toBe("Nora Smith is already a character.");
    await page.getByRole("button", { name: "Insert in Script" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    const typed = await page.evaluate(
      () => (window as unknown as { helpPage: { script: Script } }).helpPage.script!.typed,
    );
    expect(typed).toEqual(["Nora Smith"]);
    await close();
  });

  it("says why the names did not load, and loads them on the next opening", async () => {
    const { page, close } = await app.open();
    let refused = false;
    await page.route("**/first-names.tsv.gz", async (route) => {
      if (refused) return route.continue();
      refused = true;
      await route.fulfill({ status: 404, body: "" });
    });
    await openNames(page, null);
    await page
      .getByText("The names could not be loaded: could not read the names data (404)")
      .waitFor();
    expect(await page.getByRole("button", { name: "Surprise me" }).isDisabled()).toBe(true);
    await page.evaluate(() =>
      (window as unknown as { helpPage: { show(n: string | null): void } }).helpPage.show(null),
    );
    await openNames(page, null);
    await page.getByRole("tab", { name: "Surnames (88,799)" }).waitFor();
    await page.getByRole("button", { name: "Surprise me" }).click();
    expect(await page.locator(".names-pick__name").textContent()).toMatch(/^\p{Lu}\p{Ll}+ \p{Lu}/u);
    await close();
  });
});

describe("the User Guide", () => {
  it("clears the search on Escape and closes on a second Escape", async () => {
    const { page, errors, close } = await app.open();
    await page.evaluate(() =>
      (window as unknown as { helpPage: { show(n: string): void } }).helpPage.show("guide"),
    );
    const search = page.getByRole("searchbox", { name: "Search the User Guide" });
    await search.fill("sav");
    expect(await page.locator(".user-guide__result-title").first().textContent()).toBe(
      "Saving, autosave and recovering work",
    );
    await search.press("Escape");
    expect(await search.inputValue()).toBe("");
    expect(await page.getByRole("dialog", { name: "User Guide" }).isVisible()).toBe(true);
    await search.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(errors).toEqual([]);
    await close();
  });
});

it("has a style rule for every class the five dialogs use", async () => {
  const { page, close } = await app.open();
  const seen = new Set<string>();
  const collect = () =>
    page.evaluate(() =>
      [...document.querySelectorAll("#root [class]")].flatMap((e) => [...e.classList]),
    );
  await openNames(page, { typed: [], characters: [] });
  await pick(page, "Nora", "Smith");
  await page.getByRole("button", { name: "Copy" }).click();
  await page.getByRole("status").waitFor();
  for (const name of await collect()) seen.add(name);
  for (const dialog of ["guide", "shortcuts", "about", "statistics"]) {
    await page.evaluate(
      (name) => (window as unknown as { helpPage: { show(n: string): void } }).helpPage.show(name),
      dialog,
    );
    if (dialog === "about") {
      await page.getByText("Open-source licences").click();
      await page.getByText("Poppler", { exact: true }).click();
    }
    if (dialog === "guide") {
      await page.getByRole("searchbox", { name: "Search the User Guide" }).fill("sav");
      await page.locator(".user-guide__result").first().waitFor();
      for (const name of await collect()) seen.add(name);
      await page.getByRole("searchbox", { name: "Search the User Guide" }).fill("");
      await page.getByRole("button", { name: "Saving, autosave and recovering work" }).click();
    }
    for (const name of await collect()) seen.add(name);
  }
  const styled = await page.evaluate(() => {
    const found = new Set<string>();
    const visit = (rules: CSSRuleList) => {
      for (const rule of rules) {
        if (rule instanceof CSSStyleRule) {
          for (const match of rule.selectorText.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g))
            found.add(match[1]!);
        }
        if ("cssRules" in rule) visit((rule as CSSGroupingRule).cssRules);
      }
    };
    for (const sheet of document.styleSheets) visit(sheet.cssRules);
    return [...found];
  });
  expect([...seen].filter((name) => !styled.includes(name))).toEqual([]);
  await close();
});

describe("the dialogs in the frame", () => {
  it("opens them from the ribbon and F1, and types a picked name into the script", async () => {
    const { page, errors, close } = await frame.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - DAY");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Rain falls on ");
    await page.getByRole("tab", { name: "Tools" }).click();
    await page.getByRole("button", { name: "Names Database" }).click();
    await page.getByRole("tab", { name: "Surnames (88,799)" }).waitFor();
    await pick(page, "Nora", "Smith");
    await page.getByRole("button", { name: "Insert in Script" }).click();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    expect(await page.locator(".ProseMirror").innerText()).toContain("Rain falls on Nora Smith");

    await page.getByRole("tab", { name: "Help" }).click();
    for (const [button, title] of [
      ["Keyboard Shortcuts", "Keyboard shortcuts"],
      ["About", "About Brevane"],
      ["User Guide", "User Guide"],
    ]) {
      await page.getByRole("button", { name: button, exact: true }).click();
      await page.getByRole("dialog", { name: title }).waitFor();
      await page.keyboard.press("Escape");
      await page.getByRole("dialog").waitFor({ state: "detached" });
    }
    await page.keyboard.press("F1");
    await page.getByRole("dialog", { name: "User Guide" }).waitFor();
    await page.getByRole("button", { name: "Printing" }).click();
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    await page.keyboard.press("F1");
    await page.getByRole("heading", { name: "Printing" }).waitFor();
    expect(errors).toEqual([]);
    await close();
  });
});
