import type { BrowserContextOptions } from "playwright-core";
import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

const app = useServedApp();

// Opens the built page with the system's colour scheme and, when given, a stored choice.
async function openWith(colorScheme: BrowserContextOptions["colorScheme"], stored?: string) {
  const context = await app.browser.newContext({ colorScheme });
  if (stored !== undefined) {
    await context.addInitScript(`localStorage.setItem("brevane.theme", ${JSON.stringify(stored)})`);
  }
  return context;
}

function pageTheme() {
  return {
    theme: document.documentElement.dataset.theme,
    colorScheme: document.documentElement.style.colorScheme,
    windowColor: document.querySelector('meta[name="theme-color"]')?.getAttribute("content"),
    background: getComputedStyle(document.body).backgroundColor,
  };
}

describe("theme before the first paint", () => {
  // The main script is withheld, so whatever the page shows was done by <head> alone, before
  // the body was parsed and so before anything could be painted.
  it.each([
    ["a dark system, nothing stored", "dark", undefined, "dark", "#0b141a", "rgb(8, 16, 22)"],
    ["a dark system, 'light' stored", "dark", "light", "light", "#f4f1ea", "rgb(227, 223, 215)"],
    ["a light system, 'dark' stored", "light", "dark", "dark", "#0b141a", "rgb(8, 16, 22)"],
  ] as const)("%s", async (_, scheme, stored, theme, windowColor, background) => {
    const context = await openWith(scheme, stored);
    await context.route("**/assets/index.js", (route) => route.abort());
    const page = await context.newPage();
    await page.goto(app.url);
    expect(await page.evaluate(pageTheme)).toEqual({
      theme,
      colorScheme: theme,
      windowColor,
      background,
    });
    await context.close();
  });

  it("follows a change of the system's scheme at once while the choice is 'system'", async () => {
    const context = await openWith("dark");
    const page = await context.newPage();
    const errors: string[] = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(app.url);
    await page.getByRole("heading", { level: 1 }).waitFor();
    await page.emulateMedia({ colorScheme: "light" });
    await page.waitForFunction(() => document.documentElement.dataset.theme === "light");
    expect((await page.evaluate(pageTheme)).windowColor).toBe("#f4f1ea");
    expect(errors).toEqual([]);
    await context.close();
  });
});
