import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import {
  launchChromium,
  openPage,
  serveDirectory,
  useServedApp,
  type WatchedPage,
} from "./harness";
import { ribbonTabLabels, ribbonTabs } from "../../src/shell/ribbon/ribbonModel";

// Every view and every dialog the ribbon opens, at the window sizes writers use: no two named
// regions overlap, nothing reaches past the window's edge (or past a box that clips it) unless it
// sits in a part that scrolls, and the script keeps most of the window. The ribbon's own fit at
// these sizes is checked in ribbonFit.test.ts. One page per size serves every row.

const app = useServedApp();

/** The window sizes writers use, smallest first. */
const sizes = [
  { width: 920, height: 640 },
  { width: 1280, height: 720 },
  { width: 1440, height: 900 },
  { width: 1920, height: 1080 },
];

/** Wide enough for every tab with no group folded. */
const wide = { width: 3200, height: 900 };

/** Ribbon buttons that leave the script, wait on a system file chooser or change the mode. */
const notClicked = new Set(["Home", "New", "Open", "Import", "Image", "Revision Mode"]);

/** Where the layout is broken: the named parts that overlap and those that are cut. */
interface LayoutFaults {
  overlaps: string[];
  cut: string[];
  /** Named regions `required` lists that are not shown. */
  missing: string[];
}

/**
 * Checks the layout under `root` (the whole window, or a dialog). A named region is a landmark,
 * a labelled section, toolbar, tab list, group or application; parts are those and every visible
 * control. Regions in one another may overlap, others may not. A part is cut when it reaches
 * past the window or past an ancestor that clips without scrolling; a part inside a scrolling
 * ancestor is reached by scrolling, and that ancestor is checked in its place.
 */
function layoutFaults(
  page: Page,
  root: string,
  required: readonly string[] = [],
): Promise<LayoutFaults> {
  return page.evaluate(
    ([rootSelector, requiredNames]) => {
      const scope = document.querySelector(rootSelector)!;
      const regionSelector = [
        "header",
        "main",
        "nav",
        "aside",
        "footer",
        "section[aria-label]",
        "[role=toolbar]",
        "[role=tablist]",
        "[role=group][aria-label]",
        "[role=application]",
        "[role=region]",
        "[role=dialog]",
      ].join(", ");
      const controls = "button, input:not([type=hidden]), select, textarea, [role=button]";
      // Dialogs float above the window: the window's check leaves them (and popups) out.
      const floating = rootSelector === "body" ? "[role=dialog], [role=tooltip], [role=menu]" : "";
      const shown = (element: Element) => {
        if (floating && element.closest(floating)) return false;
        const box = element.getBoundingClientRect();
        return box.width > 1 && box.height > 1 && getComputedStyle(element).visibility !== "hidden";
      };
      const name = (element: Element): string =>
        element.getAttribute("aria-label") ??
        document.getElementById(element.getAttribute("aria-labelledby") ?? "")?.textContent ??
        (element.textContent?.trim().slice(0, 40) || element.tagName.toLowerCase());
      const scrolls = (element: Element) => {
        const style = getComputedStyle(element);
        // A canvas that pans (the Beat Board) shows a part of its plane as a scroller does.
        return (
          /auto|scroll/.test(style.overflowX + style.overflowY) || element.role === "application"
        );
      };
      const clips = (element: Element) =>
        /hidden|clip|auto|scroll/.test(getComputedStyle(element).overflow) || scrolls(element);
      // The part of `element` its scrolling and clipping ancestors let show.
      const visible = (element: Element) => {
        let { left, top, right, bottom } = element.getBoundingClientRect();
        for (let up = element.parentElement; up; up = up.parentElement) {
          if (!clips(up)) continue;
          const box = up.getBoundingClientRect();
          [left, top] = [Math.max(left, box.left), Math.max(top, box.top)];
          [right, bottom] = [Math.min(right, box.right), Math.min(bottom, box.bottom)];
        }
        return { left, top, right, bottom };
      };
      const regions = [...scope.querySelectorAll(regionSelector)].filter(shown);
      if (scope.matches(regionSelector)) regions.unshift(scope);
      const overlaps: string[] = [];
      for (let i = 0; i < regions.length; i += 1) {
        for (let j = i + 1; j < regions.length; j += 1) {
          const [a, b] = [regions[i]!, regions[j]!];
          if (a.contains(b) || b.contains(a)) continue;
          const [p, q] = [visible(a), visible(b)];
          const across = Math.min(p.right, q.right) - Math.max(p.left, q.left);
          const down = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
          if (across > 1 && down > 1) overlaps.push(`${name(a)} / ${name(b)}`);
        }
      }
      const scrollers = [...scope.querySelectorAll("*")].filter(
        (element) => scrolls(element) && shown(element),
      );
      const parts = new Set([...regions, ...scope.querySelectorAll(controls), ...scrollers]);
      const cut: string[] = [];
      for (const part of parts) {
        if (!shown(part)) continue;
        const box = part.getBoundingClientRect();
        // Each axis is checked up to the first ancestor that scrolls along it.
        let [across, down] = [true, true];
        let clipped = false;
        const past = (clip: { left: number; top: number; right: number; bottom: number }) =>
          (across && (box.left < clip.left - 1 || box.right > clip.right + 1)) ||
          (down && (box.top < clip.top - 1 || box.bottom > clip.bottom + 1));
        for (let up = part.parentElement; up && !clipped; up = up.parentElement) {
          const style = getComputedStyle(up);
          const pans = up.role === "application";
          if (style.overflowX === "visible" && style.overflowY === "visible" && !pans) continue;
          across &&= !(pans || /auto|scroll/.test(style.overflowX));
          down &&= !(pans || /auto|scroll/.test(style.overflowY));
          clipped = past(up.getBoundingClientRect());
        }
        if (clipped || past({ left: 0, top: 0, right: innerWidth, bottom: innerHeight })) {
          cut.push(name(part));
        }
      }
      // A dialog's content scrolls down, never sideways (the script's page may, in the window).
      if (rootSelector !== "body") {
        for (const scroller of scrollers) {
          if (scroller.scrollWidth > scroller.clientWidth + 1) {
            cut.push(`${name(scroller)} scrolls sideways`);
          }
        }
      }
      const missing = requiredNames.filter(
        (wanted) => !regions.some((region) => region.getAttribute("aria-label") === wanted),
      );
      if (document.scrollingElement!.scrollHeight > innerHeight + 1) cut.push("the window scrolls");
      return { overlaps, cut, missing };
    },
    [root, required] as const,
  );
}

/** The height of the script's scrolling page, and the window's. */
const scriptHeight = (page: Page) =>
  page.evaluate(() => ({
    page: document.querySelector(".editor-scroll")!.getBoundingClientRect().height,
    window: innerHeight,
  }));

/** Shows the ribbon tab `tab`. */
const showTab = (page: Page, tab: string) => page.getByRole("tab", { name: tab }).click();

/** Runs the ribbon command `name` of `tab`, opening the folded group that holds it if need be. */
async function ribbonCommand(page: Page, tab: string, name: string) {
  await showTab(page, tab);
  const button = page.locator(".ribbon-panel").getByRole("button", { name, exact: true });
  if (await button.isVisible()) return button.click();
  for (const group of await page.locator(".ribbon-group-button").all()) {
    await group.click();
    const inMenu = page.locator(".ribbon-group-menu").getByRole("button", { name, exact: true });
    if (await inMenu.isVisible()) return inMenu.click();
    await page.keyboard.press("Escape");
  }
  throw new Error(`${tab}: no ${name} button`);
}

/** Shows the script view again from wherever the frame is (a dialog a failed row left closed). */
async function backToScript(page: Page) {
  const left = page.getByRole("dialog");
  if ((await left.count()) > 0) await closeDialog(page, left.first());
  if (await page.locator(".app-shell--home").isVisible()) {
    await page.locator(".home-continue__go").click();
  }
  await ribbonCommand(page, "View", "Script");
  await page.locator(".editor-scroll").first().waitFor();
}

/** Opens the first sample script from the home screen, the caret in its first scene heading. */
async function openSample(page: Page) {
  await page.getByRole("button", { name: /^Sample Scripts/ }).click();
  await page.getByRole("button", { name: "Open Sample" }).click();
  await page.locator('.ProseMirror [data-element-type="scene_heading"]').first().click();
}

/** A view of the window: how to show it from the script view, and the regions it must show. */
interface ViewRow {
  view: string;
  show(page: Page): Promise<void>;
  required: readonly string[];
  /** The script's page shows and keeps at least 60 % of the window's height. */
  script?: boolean;
  /** Undoes what `show` turned on that the script view keeps. */
  leave?(page: Page): Promise<void>;
}

const views: ViewRow[] = [
  {
    view: "the home screen",
    show: async (page) => {
      await page.getByRole("button", { name: "Home Screen" }).click();
      await page.locator(".app-shell--home").waitFor();
    },
    required: ["Start"],
  },
  { view: "the script", show: async () => {}, required: ["Screenplay page"], script: true },
  {
    view: "the Beat Board",
    show: async (page) => {
      await ribbonCommand(page, "View", "Beat Board");
      await page.getByRole("application").waitFor();
    },
    required: ["Beat Board", "Beat details", "Beat Board canvas. Double-click to add a beat."],
  },
  {
    view: "the Index Cards",
    show: (page) => ribbonCommand(page, "View", "Index Cards"),
    required: [],
  },
  {
    view: "the script with its outline",
    show: async (page) => {
      await ribbonCommand(page, "View", "Outline Editor");
      await ribbonCommand(page, "View", "Outline Flags");
    },
    required: ["Screenplay page", "Scene outline"],
    leave: async (page) => {
      await ribbonCommand(page, "View", "Outline Editor");
      await ribbonCommand(page, "View", "Outline Flags");
    },
  },
];

/** What the options of a dialog change: picking each must keep its box and its buttons. */
const dialogOptions: Readonly<Record<string, readonly string[]>> = {
  // Every format, then PDF again and each of its contents.
  Export: [
    ".export-formats .export-tile",
    ".export-formats .export-tile >> nth=0",
    ".export-contents .export-tile",
  ],
  Reports: ["[role=tab]"],
  // Numbering on, each style and position, then the first page's switch.
  "Page Numbers": [
    ".page-setup__switch >> nth=0",
    ".page-setup__tile",
    ".page-setup__segment",
    ".page-setup__switch >> nth=1",
  ],
  "Story Structures": [".structures-dialog__list button"],
};

/** A dialog: its title and how it opens from the script view. */
interface DialogRow {
  title: string;
  open(page: Page): Promise<unknown>;
}

/** Dialogs that open from a view's own toolbar rather than from the ribbon. */
const viewDialogs: DialogRow[] = [
  {
    title: "Story Structures",
    open: async (page) => {
      await ribbonCommand(page, "View", "Beat Board");
      await page.locator(".board-toolbar").getByRole("button", { name: "Structure" }).click();
    },
  },
];

/**
 * Every dialog a ribbon command opens, found by running each command of each tab once in a
 * window wide enough for nothing to fold; the first command to open a dialog names it.
 */
async function ribbonDialogs(page: Page): Promise<DialogRow[]> {
  await page.setViewportSize(wide);
  await openSample(page);
  const rows: DialogRow[] = [];
  const seen = new Set<string>();
  const buttons = page.locator(".ribbon-panel button");
  for (const tab of ribbonTabs.map((id) => ribbonTabLabels[id])) {
    await showTab(page, tab);
    const count = await buttons.count();
    for (let index = 0; index < count; index += 1) {
      await showTab(page, tab);
      const button = buttons.nth(index);
      const name = await button.evaluate(
        (control) =>
          control.getAttribute("aria-label") ??
          control.querySelector(".ribbon-button__label")?.textContent ??
          "",
      );
      if (notClicked.has(name) || seen.has(name) || (await button.isDisabled())) continue;
      seen.add(name);
      await button.click();
      // A dialog opens in the frame the command runs in.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
      const dialog = page.getByRole("dialog");
      if ((await dialog.count()) === 0) {
        if ((await page.getByRole("menu").count()) > 0) await page.keyboard.press("Escape");
        continue;
      }
      const title = await dialogTitle(dialog);
      if (!rows.some((row) => row.title === title)) {
        rows.push({ title, open: (target) => ribbonCommand(target, tab, name) });
      }
      await closeDialog(page, dialog);
    }
  }
  return rows;
}

/** The accessible name of `dialog`. */
const dialogTitle = (dialog: Locator) =>
  dialog.evaluate(
    (box) =>
      box.getAttribute("aria-label") ??
      document.getElementById(box.getAttribute("aria-labelledby") ?? "")?.textContent ??
      "",
  );

/** Closes `dialog` with its close button, or with Escape where it has none. */
async function closeDialog(page: Page, dialog: Locator) {
  const close = dialog.locator(".dialog__close");
  if ((await close.count()) > 0) await close.first().click();
  else {
    // A popover takes Escape in its field.
    await dialog.locator("input, select, button").first().focus();
    await page.keyboard.press("Escape");
  }
  await dialog.waitFor({ state: "detached" });
}

/** The dialog's box and its buttons' boxes, rounded to whole pixels. */
function dialogBoxes(dialog: Locator) {
  return dialog.evaluate((box) => {
    const rect = (element: Element) => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return [left, top, width, height].map(Math.round).join(",");
    };
    return {
      box: rect(box),
      buttons: [...box.querySelectorAll(".dialog-actions button, .dialog__close")].map(
        (button) => `${button.textContent || button.getAttribute("aria-label")}@${rect(button)}`,
      ),
    };
  });
}

/** Picks each option of `dialog` that `selectors` name; its box must not move. */
async function pickEveryOption(dialog: Locator, title: string, selectors: readonly string[]) {
  const before = await dialogBoxes(dialog);
  for (const selector of selectors) {
    const count = await dialog.locator(selector).count();
    expect(count, `${title}: ${selector}`).toBeGreaterThan(0);
    for (let index = 0; index < count; index += 1) {
      const option = dialog.locator(selector).nth(index);
      await option.click();
      const label = (await option.textContent())?.trim();
      expect(await dialogBoxes(dialog), `${title}: ${label}`).toEqual(before);
    }
  }
}

/** The dialogs to check, found before the tests are collected so that each is a test. */
async function everyDialog(): Promise<DialogRow[]> {
  const server = await serveDirectory();
  const browser = await launchChromium();
  try {
    const { page } = await openPage(browser, server.url);
    return [...(await ribbonDialogs(page)), ...viewDialogs];
  } finally {
    await browser.close();
    await server.close();
  }
}

const dialogs = await everyDialog();

describe.each(sizes)("the window at $width×$height", (size) => {
  let watched: WatchedPage;
  let page: Page;

  beforeAll(async () => {
    watched = await app.open();
    page = watched.page;
    await page.setViewportSize(size);
    await openSample(page);
  });

  afterAll(async () => {
    expect(watched.errors).toEqual([]);
    await watched.close();
  });

  it.each(views)("shows $view whole", async (row) => {
    await backToScript(page);
    await row.show(page);
    await expect
      .poll(() => layoutFaults(page, "body", row.required))
      .toEqual({
        overlaps: [],
        cut: [],
        missing: [],
      });
    if (row.script) {
      const { page: shown, window } = await scriptHeight(page);
      expect(shown / window).toBeGreaterThanOrEqual(0.6);
    }
    await row.leave?.(page);
  });

  it("keeps the script's height within 80 px with the Revision Mode banner shown", async () => {
    await backToScript(page);
    const without = (await scriptHeight(page)).page;
    await ribbonCommand(page, "Production", "Revision Mode");
    await page.locator(".revision-banner").waitFor();
    const banner = await scriptHeight(page);
    expect(without - banner.page).toBeLessThanOrEqual(80);
    expect(banner.page / banner.window).toBeGreaterThanOrEqual(0.6);
    expect(await layoutFaults(page, "body", ["Screenplay page"])).toEqual({
      overlaps: [],
      cut: [],
      missing: [],
    });
    await ribbonCommand(page, "Production", "Revision Mode");
    await page.locator(".revision-banner").waitFor({ state: "detached" });
  });

  it("finds the dialogs the ribbon opens", () => {
    expect(dialogs.map((row) => row.title)).toEqual(
      expect.arrayContaining(["Export", "Reports", "Page Numbers", "Collaborate"]),
    );
  });

  it("keeps the Issue wizard's box and buttons in place through its steps", async () => {
    await backToScript(page);
    await ribbonCommand(page, "Production", "Issue Revision");
    const dialog = page.getByRole("dialog");
    await dialog.waitFor();
    // Positions only: the primary button's label names the next step.
    const places = async () => {
      const { box, buttons } = await dialogBoxes(dialog);
      return { box, buttons: buttons.map((button) => button.slice(button.indexOf("@"))) };
    };
    const first = await places();
    const next = dialog.locator(".dialog-actions .dialog-button--primary");
    for (let step = 1; step < 4; step += 1) {
      if (!(await next.textContent())?.startsWith("Next:") || (await next.isDisabled())) break;
      await next.click();
      await expect
        .poll(() => dialog.locator("[aria-current=step]").textContent())
        .toContain(`Step ${step + 1} of 4`);
      expect(await places(), `step ${step + 1}`).toEqual(first);
    }
    await closeDialog(page, dialog);
  });

  it.each(dialogs)("shows the $title dialog whole", async (row) => {
    await backToScript(page);
    await row.open(page);
    const dialog = page.getByRole("dialog");
    await dialog.waitFor();
    await expect
      .poll(() => layoutFaults(page, "[role=dialog]"))
      .toEqual({ overlaps: [], cut: [], missing: [] });
    const options = dialogOptions[row.title];
    if (options) await pickEveryOption(dialog, row.title, options);
    await closeDialog(page, dialog);
  });
});
