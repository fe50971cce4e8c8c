// Tooltips the web view draws, in the real window under a virtual X server:
//
//   xvfb-run node desktop_tooltips_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER. The pointer is
// rested (xdotool) on a control until the toolkit shows its tooltip, a window of its own on the
// X server; then, the pointer still, something happens that covers or removes the control, and
// the tooltip must go: the title bar's Home Screen button goes away with the editor screen, and
// the home screen's Preferences button opens a dialog over the still pointer.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  freshWorkFolder,
  startHeldWindow,
  stepRunner,
  until,
  windowOnScreen,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_tooltips_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);

const xdotool = (...args) => execFileSync("xdotool", args, { encoding: "utf8" }).trim();

/** The visible windows on the X server: the main window, and a tooltip while one shows. */
const visibleWindows = () => {
  try {
    return xdotool("search", "--onlyvisible", "--name", ".*").split("\n").filter(Boolean);
  } catch {
    return [];
  }
};

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);
  const id = await windowOnScreen(run);

  /** Rests the pointer on the control `selector` until its tooltip shows; answers the windows before. */
  const hoverUntilTooltip = async (selector) => {
    xdotool("mousemove", "--window", id, "5", "300");
    const before = await until("the tooltip gone before", () => {
      const shown = visibleWindows();
      return shown.length > 0 && shown;
    });
    const at = await run.page(`
      const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`);
    xdotool("mousemove", "--window", id, String(at.x), String(at.y));
    await until("the tooltip shown", () => visibleWindows().length > before.length);
    return before;
  };

  await step("a new screenplay", async () => {
    await run.page(`await newScreenplay("INT. LIGHTHOUSE - DAWN"); return true;`);
    xdotool("windowfocus", id);
  });

  await step("the Home Screen button's tooltip goes with the button", async () => {
    const before = await hoverUntilTooltip('.quick-access [aria-label="Home Screen"]');
    await run.page(`
      document.querySelector('.quick-access [aria-label="Home Screen"]').click();
      await wait("the home screen", () => document.querySelector(".app-shell--home"));
      return true;`);
    await until("the tooltip taken down", () => visibleWindows().length === before.length);
  });

  await step("the Preferences button's tooltip goes when its dialog opens", async () => {
    const before = await hoverUntilTooltip('[aria-label="Preferences"]');
    await run.page(`
      document.querySelector('[aria-label="Preferences"]').click();
      await wait("the dialog", () => document.querySelector("[role=dialog]"));
      return true;`);
    await until("the tooltip taken down", () => visibleWindows().length === before.length);
    assert.ok(await run.page(`return document.querySelector("[role=dialog]") !== null;`));
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop tooltips");
