// Opening a file that holds no screenplay, and the page at the smallest window size, in the real
// window under a virtual X server:
//
//   xvfb-run node desktop_open_error_e2e.mjs BREVANE WORK_FOLDER SIZES
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER and its open
// dialog answering a Fountain file written there (BREVANE_TEST_DIALOG_PATH). At each size in
// SIZES ("1440x900,920x640") File → Open on the production sample must give exactly the one
// message naming the file, whole in the status bar, and change nothing: the script, its title
// and the file stay as they were. Then, in Revision Mode, a word typed at the end of the
// sample's right-aligned transition must leave both the transition and its revision mark in
// view once the script is scrolled to its right edge. Screens are saved in WORK_FOLDER as
// <size>-open-error.png and <size>-page-right.png.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  freshWorkFolder,
  startHeldWindow,
  stepRunner,
  until,
  windowOnScreen,
  windowSizes,
} from "./window_harness.mjs";

const [brevane, work, sizeList = "1440x900"] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_open_error_e2e.mjs BREVANE WORK_FOLDER [SIZES]");
const home = freshWorkFolder(work);
const sizes = windowSizes(sizeList);
const name = "The Lighthouse Keeper — a second draft from another program.fountain";
const fountain = join(work, name);
const fountainText = "Title: The Lighthouse Keeper\n\nEXT. LIGHTHOUSE - NIGHT\n\nThe lamp turns.\n";
writeFileSync(fountain, fountainText);
const message = `${name} is not a Brevane screenplay. Brevane opens .brevane files; FDX files come in through Import.`;

const xdotool = (...args) => execFileSync("xdotool", args, { encoding: "utf8" }).trim();

// Page-side: whether every line of the status message lies inside the status bar, and the bar
// inside the window.
const messageWhole = `
  const message = document.querySelector(".status-message");
  const bar = message.closest(".status-bar").getBoundingClientRect();
  const text = document.createRange();
  text.selectNodeContents(message);
  const inside = [...text.getClientRects()].every((line) =>
    line.left >= bar.left - 0.5 && line.right <= bar.right + 0.5 &&
    line.top >= bar.top - 0.5 && line.bottom <= bar.bottom + 0.5);
  return inside && bar.bottom <= innerHeight + 0.5;
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, { ...home, BREVANE_TEST_DIALOG_PATH: fountain });
  const id = await windowOnScreen(run);
  await step("the production sample open", () =>
    run.page(`await openSample("The Production Draft"); return true;`),
  );

  for (const [width, height] of sizes) {
    const size = `${width}x${height}`;
    await step(`File → Open on a Fountain file at ${size}`, async () => {
      xdotool("windowsize", id, String(width), String(height));
      await until(`the page at ${size}`, () =>
        run.page(`return innerWidth === ${width} && innerHeight === ${height};`),
      );
      const before = await run.page(`return { text: editor().innerText, title: document.title };`);
      const shown = await run.page(`
        const seen = [];
        const watcher = new MutationObserver(() => seen.push(status()));
        watcher.observe(document.querySelector(".status-bar"), { subtree: true, childList: true, characterData: true });
        await fromFileTab("Open");
        await wait("the open's outcome", () => seen.includes("Opening…") && status() !== "Opening…");
        watcher.disconnect();
        await frames();
        return { status: status(), text: editor().innerText, title: document.title,
          whole: (() => { ${messageWhole} })() };`);
      assert.deepEqual(shown, { status: message, ...before, whole: true });
      assert.equal(readFileSync(fountain, "utf8"), fountainText);
      execFileSync("import", ["-window", id, join(work, `${size}-open-error.png`)]);
    });
  }

  await step("Revision Mode on, a word typed at the end of the transition", () =>
    run.page(`
      press("Production");
      await frames();
      await pressRibbon("Revision Mode");
      await wait("the banner", () => document.querySelector(".revision-banner"));
      const view = editor();
      const transition = view.querySelector("[data-element-type='transition']");
      view.focus();
      const end = document.createRange();
      end.selectNodeContents(transition);
      end.collapse(false);
      getSelection().removeAllRanges();
      getSelection().addRange(end);
      await frames();
      document.execCommand("insertText", false, " NOW");
      await wait("the mark", () => document.querySelector(".bv-revision-layer > *"));
      return true;`),
  );

  for (const [width, height] of sizes) {
    const size = `${width}x${height}`;
    await step(`the transition and its mark in view at ${size}, scrolled right`, async () => {
      xdotool("windowsize", id, String(width), String(height));
      await until(`the page at ${size}`, () =>
        run.page(`return innerWidth === ${width} && innerHeight === ${height};`),
      );
      const past = await run.page(`
        const pane = document.querySelector(".editor-scroll");
        const transition = editor().querySelector("[data-element-type='transition']");
        transition.scrollIntoView({ block: "center" });
        pane.scrollLeft = pane.scrollWidth;
        await frames();
        const box = pane.getBoundingClientRect();
        const shownRight = Math.min(box.left + pane.clientLeft + pane.clientWidth, innerWidth);
        const text = document.createRange();
        text.selectNodeContents(transition);
        const line = text.getBoundingClientRect();
        const mark = [...document.querySelectorAll(".bv-revision-layer > *")]
          .map((element) => element.getBoundingClientRect())
          .find((rect) => rect.bottom > line.top && rect.top < line.bottom);
        if (!mark) throw new Error("no mark beside the transition");
        const past = (right) => Math.max(0, Math.round(right - shownRight));
        return { transition: past(line.right), mark: past(mark.right) };`);
      assert.deepEqual(past, { transition: 0, mark: 0 });
      execFileSync("import", ["-window", id, join(work, `${size}-page-right.png`)]);
    });
  }
} catch (error) {
  caught(error);
}
// The sample is changed and unsaved, so closing would ask about it: the window is ended instead.
await run?.crash().catch(() => {});
report("desktop open error");
