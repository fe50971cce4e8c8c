import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";
import { fakeHostScript, pilotSource } from "./fakeHost";

const app = useServedApp();

// The desktop shell's bridge, faked: it opens Pilot and answers its saves.
const fakeDesktopHost = fakeHostScript(`
  "plugin:dialog|open": () => "/w/Pilot.brevane",
  read_document: () => (${pilotSource("")}),
  save_document: () => ({ project: null }),
`);

describe("the application frame in Chromium", () => {
  it("answers Save As in the plain browser with the desktop-build text", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.waitForFunction(() => document.title === "Untitled Screenplay — Brevane");
    expect(await page.getByRole("button", { name: "Close window" }).isDisabled()).toBe(true);
    await page.getByRole("tab", { name: "File" }).click();
    await page.getByRole("button", { name: "Save As", exact: true }).click();
    expect(await page.locator(".status-message").textContent()).toBe(
      "Native file dialogs are available in the desktop build.",
    );
    expect(errors).toEqual([]);
    await close();
  });

  it("opens, marks typing as unsaved and saves the typed text with Ctrl S", async () => {
    const { page, errors, close } = await app.open(fakeDesktopHost);
    // The probe answers after the frame has mounted its key listener.
    await page.waitForFunction(() => document.body.dataset.hostReady !== undefined);
    await page.keyboard.press("Control+o");
    await page.waitForFunction(() => document.title === "Pilot — Brevane");
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - DAY");
    await page.waitForFunction(() => document.title === "• Pilot — Brevane");
    await page.keyboard.press("Control+s");
    await page.waitForFunction(() => document.title === "Pilot — Brevane");
    expect(await page.locator(".status-message").textContent()).toBe("Saved Pilot.brevane");
    const saved = await page.evaluate(() => {
      const calls = (window as unknown as { hostCalls: [string, any][] }).hostCalls;
      const save = calls.find(([name]) => name === "save_document");
      return save && [save[1].path, save[1].document.project.elements[0].text];
    });
    expect(saved).toEqual(["/w/Pilot.brevane", "INT. HOUSE - DAY"]);
    expect(await page.getByRole("button", { name: "Close window" }).isEnabled()).toBe(true);
    expect(errors).toEqual([]);
    await close();
  });

  it("switches views around the kept editor, lists scenes and zooms the page", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("button", { name: "New Screenplay" }).click();
    await page.locator(".ProseMirror").click();
    await page.keyboard.type("INT. HOUSE - DAY");
    const scenes = page.getByRole("navigation", { name: "Screenplay scenes" });
    await scenes.getByRole("button", { name: "01 INT. HOUSE - DAY" }).waitFor();
    const status = page.locator(".status-bar .status-item");
    expect(await status.allTextContents()).toEqual([
      "3 words",
      "1 scene",
      "1 page",
      "US Letter",
      "100%",
    ]);
    const sheet = page.locator(".screenplay-page");
    expect(await sheet.getAttribute("class")).toBe(
      "screenplay-page screenplay-page--letter scene-numbers-left scene-numbers-right",
    );
    expect(
      await sheet.evaluate((el) => getComputedStyle(el).getPropertyValue("--page-bottom")),
    ).toBe("72pt");

    // The Beat Board replaces the script; the script comes back with the text and the focus.
    await page.getByRole("tab", { name: "View" }).click();
    await page.getByRole("button", { name: "Beat Board" }).click();
    expect(await page.locator(".workspace--beat-board .beat-board").isVisible()).toBe(true);
    expect(await page.getByRole("region", { name: "Screenplay page" }).isHidden()).toBe(true);
    await page.getByRole("button", { name: "Beat Board" }).click();
    await page.waitForFunction(() => document.activeElement?.closest(".ProseMirror") !== null);
    await page.keyboard.type("!");
    expect(await page.locator(".ProseMirror").innerText()).toBe("INT. HOUSE - DAY!");

    // Ctrl with the wheel over the page steps the script zoom.
    await page.getByRole("region", { name: "Screenplay page" }).hover();
    await page.keyboard.down("Control");
    await page.mouse.wheel(0, -100);
    await page.keyboard.up("Control");
    await page.waitForFunction(
      () => document.querySelector(".status-bar .status-item:last-child")?.textContent === "110%",
    );
    const level = page.getByRole("combobox", { name: "Zoom level" });
    expect(await level.evaluate((select: HTMLSelectElement) => select.value)).toBe("1.1");
    expect(await sheet.evaluate((el) => getComputedStyle(el).zoom)).toBe("1.1");

    await page.getByRole("button", { name: "Scenes", exact: true }).click();
    expect(await scenes.count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});
