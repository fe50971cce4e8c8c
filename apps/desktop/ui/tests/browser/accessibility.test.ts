import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { homeHost } from "./homeLibrary";
import { ribbonTabLabels, ribbonTabs } from "../../src/shell/ribbon/ribbonModel";

// axe-core's WCAG 2.1 A and AA rules over every view and every dialog the ribbon opens, in the
// light and the dark theme: no critical or serious finding anywhere.

const app = useServedApp();
const axeSource = readFileSync(
  createRequire(import.meta.url).resolve("axe-core/axe.min.js"),
  "utf8",
);

/** Where the writer goes before a check: a ribbon tab and a button on it. */
interface Step {
  tab: string;
  button: string;
}

/** The views checked in turn after a sample is open, each reached from the last, and what shows it. */
const views: readonly (Step & { view: string; shown: string })[] = [
  { view: "Outline", tab: "Home", button: "Outline Editor", shown: ".outline-lanes" },
  { view: "Beat Board", tab: "Home", button: "Beat Board", shown: ".beat-board .beat-card" },
  { view: "Index Cards", tab: "Home", button: "Index Cards", shown: ".index-card" },
];

/** Ribbon buttons that open a dialog, with the dialog's name. */
const dialogs: readonly (Step & { dialog: string | RegExp })[] = [
  { tab: "File", button: "Samples", dialog: "Sample Scripts" },
  { tab: "File", button: "Recover", dialog: "Recover" },
  { tab: "File", button: "Export", dialog: "Export" },
  { tab: "File", button: "Collaborate", dialog: "Collaborate" },
  { tab: "File", button: "Preferences", dialog: "Preferences" },
  { tab: "Home", button: "Thesaurus", dialog: "Thesaurus" },
  { tab: "Document", button: "Elements Settings", dialog: "Elements Settings" },
  { tab: "Home", button: "Characters", dialog: "Characters" },
  { tab: "Edit", button: "Go to page", dialog: "Go to Page" },
  { tab: "Document", button: "Page Numbers", dialog: "Page Numbers" },
  { tab: "Document", button: "Scene Numbers", dialog: "Scene Numbers" },
  { tab: "Document", button: "Target Length", dialog: "Target Length" },
  { tab: "Document", button: "Watermark", dialog: "Watermark" },
  { tab: "Document", button: "Header & Footer", dialog: "Header & Footer" },
  { tab: "Document", button: "Margins", dialog: "Margins" },
  { tab: "Tools", button: "Statistics", dialog: "Script statistics" },
  { tab: "Tools", button: "Scene report", dialog: "Reports" },
  { tab: "Tools", button: "Names Database", dialog: "Names Database" },
  { tab: "Production", button: "Revision Colors", dialog: "Revision Colors" },
  { tab: "Production", button: "Issue Revision", dialog: /^Issue / },
  { tab: "Production", button: "Revision History", dialog: "Revision History" },
  { tab: "Help", button: "Keyboard Shortcuts", dialog: "Keyboard shortcuts" },
  { tab: "Help", button: "User Guide", dialog: "User Guide" },
  { tab: "Help", button: "About", dialog: "About Brevane" },
];

const ribbonTabNames = ribbonTabs.map((tab) => ribbonTabLabels[tab]);

/** The critical and serious findings on the page as "rule: element, …" lines. */
async function findings(page: Page): Promise<string[]> {
  if (!(await page.evaluate(() => "axe" in window))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const axe = (window as unknown as { axe: typeof import("axe-core") }).axe;
    // With a dialog open only the dialog is checked: the page behind was checked on its own.
    const dialog = document.querySelector('[role="dialog"][aria-modal="true"]');
    const result = await axe.run(dialog ?? document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] },
      resultTypes: ["violations"],
    });
    return result.violations
      .filter((rule) => rule.impact === "critical" || rule.impact === "serious")
      .map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(" ")).join(", ")}`);
  });
}

async function press(page: Page, { tab, button }: Step) {
  await page.getByRole("tab", { name: tab, exact: true }).click();
  await page
    .locator(".ribbon-panel")
    .getByRole("button", { name: button, exact: true })
    .first()
    .click();
}

describe.each(["light", "dark"])("the %s theme", (theme) => {
  it("has no serious finding in any view or ribbon dialog", async () => {
    const { page, close } = await app.open(
      `localStorage.setItem("brevane.theme", ${JSON.stringify(theme)});`,
    );
    const report: Record<string, string[]> = {};
    const check = async (where: string) => {
      // Let transitions settle so colours are read at their resting values.
      await page.evaluate(() => Promise.all(document.getAnimations().map((a) => a.finished)));
      report[where] = await findings(page);
    };
    await page.getByRole("button", { name: /^Sample Scripts/ }).waitFor();
    await check("home");
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("dialog", { name: "Sample Scripts" }).waitFor();
    await check("Sample Scripts");
    await page.getByRole("button", { name: "Open Sample" }).click();
    await page.locator(".ProseMirror").first().waitFor();
    await check("script view");
    for (const tab of ribbonTabNames) {
      await page.getByRole("tab", { name: tab, exact: true }).click();
      await check(`ribbon tab ${tab}`);
    }
    for (const step of dialogs) {
      await press(page, step);
      const dialog = page.getByRole("dialog", { name: step.dialog });
      await dialog.waitFor();
      await check(`dialog ${step.button}`);
      await page.keyboard.press("Escape");
      await dialog.waitFor({ state: "detached" });
    }
    for (const step of views) {
      await press(page, step);
      await page.locator(step.shown).first().waitFor();
      await check(step.view);
    }
    expect(Object.entries(report).filter(([, found]) => found.length > 0)).toEqual([]);
    await close();
  }, 240_000);

  it("has no serious finding on a home screen with a library", async () => {
    const { page, close } = await app.open(
      `${homeHost}\nlocalStorage.setItem("brevane.theme", ${JSON.stringify(theme)});`,
    );
    await page.getByRole("button", { name: "Screenplay: Night Shift" }).waitFor();
    expect(await findings(page)).toEqual([]);
    await close();
  });
});
