// The real window on a screen smaller than its default size, under a virtual X server:
//
//   xvfb-run -s "-screen 0 1280x720x24" node desktop_window_screen_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER and checks with
// xwininfo that the window opened no larger than the screen (its default 1440×900 shrunk to the
// work area, never below the minimum 920×640), and with xprop that the window's title names the
// script, marked while it is unsaved. Then every ribbon tab fits the window with no sideways
// scrolling (groups fold into drop-down buttons instead). A screenshot of the window is kept in
// WORK_FOLDER; the unsaved window is ended at the close.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import {
  freshWorkFolder,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work)
  throw new Error("usage: desktop_window_screen_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);

const x = (tool, ...args) => execFileSync(tool, args, { encoding: "utf8" });
const field = (info, name) =>
  Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)?.[1]);

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);
  const root = x("xwininfo", "-root");
  const screen = [field(root, "Width"), field(root, "Height")];
  const id = x("xwininfo", "-root", "-tree")
    .split("\n")
    .filter((line) => line.includes('"Brevane"'))
    .map((line) => line.trim().split(/\s+/)[0])
    .find((window) =>
      x("xwininfo", "-id", window).includes("Map State: IsViewable"),
    );
  // The window's title as the window manager reads it.
  const windowTitle = () =>
    /= "(.*)"$/.exec(x("xprop", "-id", id, "_NET_WM_NAME").trim())?.[1];

  await step(
    "the window opens inside the screen, at least at its minimum size",
    async () => {
      assert.ok(id, "a viewable window titled Brevane");
      const info = x("xwininfo", "-id", id);
      const expected = [
        Math.max(920, Math.min(1440, screen[0])),
        Math.max(640, Math.min(900, screen[1])),
      ];
      assert.deepEqual([field(info, "Width"), field(info, "Height")], expected);
    },
  );

  await step(
    "the window's title names the script, marked while unsaved",
    async () => {
      assert.equal(windowTitle(), "Brevane");
      await run.page(`await newScreenplay(); return true;`);
      await until(
        "the script's name",
        () => windowTitle() === "Untitled Screenplay — Brevane",
      );
      await run.page(
        `document.execCommand("insertText", false, "INT. HOUSE - DAY"); return true;`,
      );
      await until(
        "the unsaved mark",
        () => windowTitle() === "• Untitled Screenplay — Brevane",
      );
    },
  );

  await step(
    "every ribbon tab fits the window without scrolling sideways",
    async () => {
      const overflowing = await run.page(`
      const out = [];
      for (const tab of document.querySelectorAll(".ribbon-tab")) {
        tab.click();
        await frames();
        const panel = document.querySelector(".ribbon-panel");
        if (panel.scrollWidth > panel.clientWidth) out.push(tab.textContent);
      }
      document.getElementById("ribbon-tab-home").click();
      await frames();
      return out;
    `);
      assert.deepEqual(overflowing, []);
    },
  );

  await step("a screenshot of the window", () =>
    saveScreenshot(run, join(work, `window-${screen.join("x")}.png`)),
  );
} catch (error) {
  caught(error);
}
// The script is unsaved, so closing would ask about it: the window is ended instead.
await run?.crash().catch(() => {});
report("desktop_window_screen_e2e");
