import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { buildEditorPage } from "./editorPage";
import { useServedApp } from "./harness";
import { fakeHostScript, pilotSource } from "./fakeHost";

// Walks the built frame through every screen, view, panel, popup and dialog it can show and
// checks that each class the rendered components carry is named by some rule of the built style
// sheet: a class without a rule is a component drawn unstyled (a popup as a bare line of text).
// The spelling menu, which the frame opens only with a spelling service, is checked on the
// editor's own test page.

const app = useServedApp();
const editorPage = useServedApp(() => buildEditorPage("scriptEditor"));

/** Classes that only mark an element for scripts and tests; they need no rule. */
const hooks = new Set([
  // The shared dialog's class for confirmation questions; only its parts have rules.
  "confirm-dialog",
  // Marks the Don't Save button for the tests; it looks like any dialog button.
  "confirm-dialog__discard",
  // The letter sheet: the sheet's own properties are letter's; only a4 changes them.
  "screenplay-page--letter",
  // Page previews take their size from the inline style; these name the page and what it shows.
  "home-thumb--letter",
  "home-thumb--a4",
  "home-thumb--first-page",
  "home-thumb--title-page",
  "sample-preview--letter",
  "sample-preview--a4",
  // A card's kind: the stacked sheets of a project are elements of their own.
  "home-card--project",
  "home-card--screenplay",
  // The element the editor mounts its view into.
  "editor-mount",
  // ProseMirror's own markers on the editable text and its helper nodes.
  "ProseMirror-focused",
  "ProseMirror-trailingBreak",
  "ProseMirror-separator",
  "ProseMirror-widget",
]);

// The desktop bridge, faked: one unsaved recovery copy on offer, and a screenplay to open.
const fakeHost = fakeHostScript(
  `
  library_snapshot: () => snapshot,
  recovery_list: () => [copy],
  recovery_store: () => null,
  recovery_clear: () => null,
  record_open: () => ({ project: null }),
  "plugin:dialog|open": () => "/w/Pilot.brevane",
  read_document: () => pilot,
`,
  `
  const pilot = ${pilotSource("")};
  const copy = { key: "k1", kind: "unsaved", screenplayId: "s1", title: "Draft", time: Date.now(),
    path: null, name: "Draft" };
  const shelf = (id, kind, title, missing, summary) => ({ id, kind, path: "/w/" + title, title,
    favorite: id === "p", missing, addedAt: 1, openedAt: null, modifiedAt: null, openPath: null,
    screenplays: [{ path: "/w/" + title + "/a.brevane", name: "a", modifiedAt: 1, openedAt: null,
      summary, error: summary ? null : "unreadable" }] });
  const firstPage = { title: "Pilot", titlePage: pilot.project.title_page, pageSize: "a4",
    firstPage: [{ id: "f1", type: "action", text: "Rain." }], pageCount: 1, sceneCount: 0,
    wordCount: 1, empty: false };
  const snapshot = { storage: { projectsDir: "/w/Documents/Projects", exportsDir: "/w/x",
    defaultProjectsDir: "/w/p", defaultExportsDir: "/w/x" },
    entries: [shelf("p", "project", "Feature", false, firstPage),
      shelf("s", "screenplay", "Short", false, null), shelf("m", "screenplay", "Gone", true, null)] };`,
);

/** Every class on the page's elements, or on those of the `within` element and below it. */
function renderedClasses(page: Page, within = ":root"): Promise<string[]> {
  return page.evaluate((selector) => {
    const found = new Set<string>();
    for (const root of document.querySelectorAll(selector)) {
      for (const element of [root, ...root.querySelectorAll("[class]")]) {
        for (const name of element.classList) found.add(name);
      }
    }
    return [...found];
  }, within);
}

/** Every class that some selector of the page's style sheets names. */
function styledClasses(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const found = new Set<string>();
    const visit = (rules: CSSRuleList) => {
      for (const rule of rules) {
        if (rule instanceof CSSStyleRule) {
          for (const match of rule.selectorText.matchAll(/\.(-?[_a-zA-Z][\w-]*)/g)) {
            found.add(match[1]!);
          }
        }
        if ("cssRules" in rule) visit((rule as CSSGroupingRule).cssRules);
      }
    };
    for (const sheet of document.styleSheets) visit(sheet.cssRules);
    return [...found];
  });
}

/** A recorder of the classes a page shows, and the ones among them that no rule names. */
function classRecorder(page: Page) {
  const seen = new Map<string, string>(); // class → the first place it showed
  return {
    async collect(where: string, within?: string) {
      for (const name of await renderedClasses(page, within)) {
        if (!seen.has(name)) seen.set(name, where);
      }
    },
    async unstyled() {
      const styled = new Set(await styledClasses(page));
      return [...seen]
        .filter(([name]) => !styled.has(name) && !hooks.has(name))
        .map(([name, where]) => `${name} (${where})`);
    },
  };
}

const otherViews = ["Title Page", "Beat Board", "Index Cards"];

/** The workspace element each of the other views shows in, with content or its empty state. */
const viewAreas: Record<string, string> = {
  "Title Page": "main.workspace--title-page",
  "Beat Board": "main.workspace--beat-board",
  "Index Cards": "main.workspace--index-cards",
};

/** The page views and the element each one shows. */
const pageViews = [
  ["Page View", ".page-spread .ProseMirror"],
  ["Page Overview", ".page-view__sheet"],
] as const;

describe("the built style sheet against the rendered frame", () => {
  it("has a rule for every class of every screen, view, popup and dialog", async () => {
    const { page, errors, close } = await app.open(fakeHost);
    // Wide enough for no ribbon group to fold: the buttons below are pressed in the panel.
    await page.setViewportSize({ width: 1920, height: 1080 });
    const classes = classRecorder(page);
    const collect = classes.collect;

    // Home screen with the recovery offer and its cards, the Recover and Sample Scripts dialogs.
    await page.getByRole("button", { name: "Recover…" }).waitFor();
    await page.getByRole("button", { name: "Project: Feature" }).waitFor();
    await collect("home screen");
    await page.getByRole("button", { name: "Recover…" }).click();
    await page.getByRole("dialog").getByRole("list").waitFor();
    await collect("Recover dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("region", { name: "Sample details" }).waitFor();
    await collect("Sample Scripts dialog");
    await page.keyboard.press("Escape");

    // The script view with its panels; the element popup; the suggestion popup.
    await page.getByRole("button", { name: /^Open Existing/ }).click();
    await page.waitForFunction(() => document.title === "Pilot — Brevane");
    await page.locator(".ProseMirror").click();
    await page.keyboard.press("Enter");
    await page.getByRole("listbox", { name: "Screenplay elements" }).waitFor();
    await collect("script view and element popup");
    await page.keyboard.press("Escape");
    await page.keyboard.type("IN");
    await page.locator(".tovik-cue-popup:not([hidden])").waitFor();
    await collect("suggestion popup");

    await page.getByRole("tab", { name: "View" }).click();
    for (const view of otherViews) {
      await page.getByRole("button", { name: view, exact: true }).click();
      await page.locator(viewAreas[view]!).waitFor();
      await collect(`${view} view`);
      await page.getByRole("button", { name: view, exact: true }).click();
    }
    for (const [view, shown] of pageViews) {
      await page.getByRole("button", { name: view, exact: true }).click();
      await page.locator(shown).first().waitFor();
      await collect(`${view} view`);
      await page.getByRole("button", { name: view, exact: true }).click();
    }

    await page.getByRole("tab", { name: "Home" }).click();
    await page.getByRole("button", { name: "Elements Settings" }).click();
    await page.getByRole("dialog").waitFor();
    await collect("Elements Settings dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("tab", { name: "File" }).click();
    await page.getByRole("button", { name: "Export", exact: true }).click();
    await page.getByRole("dialog", { name: "Export" }).waitFor();
    await collect("Export dialog");
    await page.keyboard.press("Escape");
    await page.keyboard.press("Control+g");
    await page.getByRole("dialog", { name: "Go to Page" }).waitFor();
    await collect("Go to Page dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "Revert to Saved" }).click();
    await page.getByRole("dialog").waitFor();
    await collect("Revert dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("button", { name: "New", exact: true }).click();
    await page.getByRole("dialog", { name: "Save changes?" }).waitFor();
    await collect("Save changes dialog");

    expect(await classes.unstyled()).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });

  it("has a rule for every class of the spelling menu", async () => {
    const context = await editorPage.browser.newContext();
    await context.addInitScript(() => {
      const page = window as unknown as Record<string, unknown>;
      page.__editorDocument = { elements: [{ id: "a", type: "action", text: "The wrold" }] };
      page.__knownWords = ["the"];
      page.__suggestions = { wrold: ["world"] };
    });
    const page = await context.newPage();
    await page.goto(editorPage.url);
    await page.locator(".tovikcheck-error").click({ button: "right" });
    const menu = page.getByRole("menu", { name: "TovikCheck: wrold" });
    await menu.getByRole("menuitem", { name: "world" }).waitFor();
    const classes = classRecorder(page);
    // The test page mounts the editor without the frame, so only the menu is checked.
    await classes.collect("spelling menu", ".tovik-check-menu");
    expect(await classes.unstyled()).toEqual([]);
    await context.close();
  });

  it("lays each view's empty state out across the main area, not in the side column", async () => {
    const { page, close } = await app.open();
    await page.setViewportSize({ width: 1200, height: 800 });
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.getByRole("tab", { name: "View" }).click();
    for (const view of otherViews) {
      await page.getByRole("button", { name: view, exact: true }).click();
      await page.locator(viewAreas[view]!).waitFor();
      // A view with content of its own has no empty state to lay out.
      if ((await page.locator(".workspace-empty").count()) === 0) {
        await page.getByRole("button", { name: view, exact: true }).click();
        continue;
      }
      const boxes = await page.locator(".workspace-empty").evaluate((empty) => {
        const area = empty.closest("main")!.getBoundingClientRect();
        const box = empty.getBoundingClientRect();
        return { area: [area.left, area.width], box: [box.left, box.width] };
      });
      expect(boxes.box, view).toEqual(boxes.area);
      await page.getByRole("button", { name: view, exact: true }).click();
    }
    await close();
  });
});
