// The real window at the sizes writers use, under a virtual X server:
//
//   xvfb-run -s "-screen 0 1920x1200x24" node desktop_window_sizes_e2e.mjs BREVANE WORK_FOLDER SIZES
//
// SIZES lists the window sizes to walk ("1440x900,920x640"); the window is set to each with
// xdotool. At each size the walk shows the home screen, a sample script, the script in Revision
// Mode, the Beat Board, the Index Cards, the Outline Editor and two dialogs (Export and Story
// Structures), checks that no visible control reaches past the window's edge outside a part that
// scrolls, and saves a screenshot of each view in WORK_FOLDER as "<size>-<view>.png". Last, the
// tooltips name their keys as Linux does ("Ctrl+S"). Run with
// GDK_SCALE=2 on a screen twice the size, it walks the same views drawn at twice the pixels.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { statSync } from "node:fs";
import { join } from "node:path";
import {
  freshWorkFolder,
  startHeldWindow,
  stepRunner,
  until,
  windowSizes,
} from "./window_harness.mjs";

const [brevane, work, sizeList] = process.argv.slice(2);
if (!sizeList)
  throw new Error(
    "usage: desktop_window_sizes_e2e.mjs BREVANE WORK_FOLDER SIZES",
  );
const home = freshWorkFolder(work);
const sizes = windowSizes(sizeList);
const scale = Number(process.env.GDK_SCALE ?? 1);

const xdotool = (...args) =>
  execFileSync("xdotool", args, { encoding: "utf8" }).trim();

// The names of the visible controls and dialogs that reach past the window's edge, each checked
// up to the first ancestor that scrolls along that axis (a scrolled part is reached by scrolling).
const cutParts = `
  const cut = [];
  const parts = document.querySelectorAll("button, select, input, [role=dialog], [role=toolbar]");
  for (const part of parts) {
    const box = part.getBoundingClientRect();
    if (box.width <= 1 || box.height <= 1 || part.closest("[hidden], [role=application]")) continue;
    let [across, down] = [true, true];
    for (let up = part.parentElement; up; up = up.parentElement) {
      const style = getComputedStyle(up);
      across &&= !/auto|scroll/.test(style.overflowX);
      down &&= !/auto|scroll/.test(style.overflowY);
    }
    if ((across && (box.left < -1 || box.right > innerWidth + 1)) ||
        (down && (box.top < -1 || box.bottom > innerHeight + 1))) {
      cut.push(part.getAttribute("aria-label") || part.textContent.trim().slice(0, 30));
    }
  }
  return cut;
`;

/** The views of the walk: how each is shown from the one before it. */
const views = [
  {
    view: "home",
    show: `
      document.querySelector('[aria-label="Home Screen"]')?.click();
      await wait("the home screen", () => document.querySelector(".app-shell--home"));`,
  },
  {
    // The first sample, or the script the home screen offers to continue.
    view: "script",
    show: `
      const going = document.querySelector(".home-continue__go");
      if (going) going.click();
      else {
        press("Sample Scripts");
        press("Open Sample", await wait("the samples", () => document.querySelector(".samples-dialog")));
      }
      await wait("the script", () => !document.querySelector(".app-shell--home") && editor()?.innerText.trim());`,
  },
  {
    view: "revision-mode",
    show: `
      press("Production");
      await frames();
      await pressRibbon("Revision Mode");
      await wait("the banner", () => document.querySelector(".revision-banner"));`,
  },
  {
    view: "beat-board",
    show: `
      await pressRibbon("Revision Mode");
      await wait("the banner gone", () => !document.querySelector(".revision-banner"));
      press("View");
      await frames();
      await pressRibbon("Beat Board");
      await wait("the board", () => document.querySelector("[role=application]"));`,
  },
  {
    view: "story-structures",
    show: `
      press("Structure", document.querySelector(".board-toolbar"));
      await wait("the dialog", () => document.querySelector(".structures-dialog"));`,
  },
  {
    view: "index-cards",
    show: `
      press("Cancel", document.querySelector(".structures-dialog"));
      await pressRibbon("Index Cards");
      await wait("the cards", () => document.querySelector(".index-cards__list"));`,
  },
  {
    view: "outline",
    show: `
      await pressRibbon("Script");
      await pressRibbon("Outline Editor");
      await wait("the script", () => editor());`,
  },
  {
    view: "export",
    show: `
      await pressRibbon("Outline Editor");
      press("File");
      await wait("the File tab", () => document.getElementById("ribbon-panel-file"));
      await pressRibbon("Export");
      await wait("the dialog", () => document.querySelector("[role=dialog]"));`,
  },
];

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);
  const id = await until(
    "the window",
    () =>
      xdotool("search", "--onlyvisible", "--pid", String(run.pid)).split(
        "\n",
      )[0],
  );
  for (const [width, height] of sizes) {
    const size = `${width}x${height}`;
    await step(`the window at ${size}`, async () => {
      xdotool("windowsize", id, String(width * scale), String(height * scale));
      await until(`the page at ${size}`, () =>
        run.page(
          `return innerWidth === ${width} && innerHeight === ${height};`,
        ),
      );
      assert.equal(await run.page("return devicePixelRatio;"), scale);
    });
    for (const { view, show } of views) {
      await step(`${view} at ${size}`, async () => {
        await run.page(`${show} return true;`);
        assert.deepEqual(
          await run.page(cutParts),
          [],
          `${view}: cut by the window's edge`,
        );
        await run.page("await frames(); return true;");
        // The window alone, at the screen's own pixels.
        const file = join(work, `${size}${scale > 1 ? "@2x" : ""}-${view}.png`);
        execFileSync("import", ["-window", id, file]);
        assert.ok(statSync(file).size > 0);
      });
    }
    await step(`the dialog closed at ${size}`, () =>
      run.page(`
        press("Cancel", document.querySelector("[role=dialog]"));
        await wait("no dialog", () => !document.querySelector("[role=dialog]"));
        return true;`),
    );
  }
  await step("the tooltips name the keys as Linux does", async () => {
    const titles = await run.page(
      `return [...document.querySelectorAll("[title]")].map((element) => element.title);`,
    );
    assert.ok(titles.some((title) => title.includes("(Ctrl+S)")), "Save names Ctrl+S");
    assert.deepEqual(titles.filter((title) => title.includes("⌘")), []);
  });
} catch (error) {
  caught(error);
}
// The sample is changed and unsaved, so closing would ask about it: the window is ended instead.
await run?.crash().catch(() => {});
report("desktop_window_sizes_e2e");
