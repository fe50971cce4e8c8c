// The Beat Board in the real window, under a virtual X server:
//
//   xvfb-run node desktop_board_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER
// and BREVANE_TEST_DIALOG_PATH naming the file the save dialog answers with.
// A new screenplay's Beat Board is opened, with the outline editor under it; a
// double-click on the board starts
// a beat, typed and committed with Enter; the beat is dragged by the pointer
// and the board zoomed with a Ctrl-wheel; the screen is saved as
// WORK_FOLDER/beat-board.png; Save As writes the file, which must pass
// `brevane-dev validate` and hold the beat at its dragged place.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { freshWorkFolder, saveScreenshot, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, brevaneDev, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_board_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER");
const file = join(work, "Board.brevane");
const screenshot = join(work, "beat-board.png");

const env = { ...freshWorkFolder(work), BREVANE_TEST_DIALOG_PATH: file };

// Page-side: the board's viewport, a pointer event on it at a point relative to its corner, and
// the board's transform.
const helpers = `
  const viewport = () => document.querySelector(".beat-board__viewport");
  const at = (type, x, y, extra = {}) => {
    const box = viewport().getBoundingClientRect();
    const init = { clientX: box.left + x, clientY: box.top + y, bubbles: true, cancelable: true,
      button: 0, buttons: 1, pointerId: 1, isPrimary: true, ...extra };
    const target = document.elementFromPoint(init.clientX, init.clientY);
    target.dispatchEvent(type.startsWith("pointer") ? new PointerEvent(type, init) : new MouseEvent(type, init));
  };
  const world = () => document.querySelector(".beat-board__world").style.transform;
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, env);

  await step("the board of a new screenplay", async () => {
    const shown = await run.page(`${helpers}
      await newScreenplay();
      press("Beat Board");
      await wait("the board", viewport);
      return document.querySelector(".beat-board__empty h2")?.textContent ?? null;`);
    assert.equal(shown, "Start your Beat Board");
  });

  await step("the outline under the board", async () => {
    const shown = await run.page(`${helpers}
      const lanes = await wait("the outline", () => document.querySelector(".board-outline .outline-lanes"));
      return { below: lanes.getBoundingClientRect().top >= viewport().getBoundingClientRect().bottom,
        layers: document.querySelectorAll(".board-outline [data-outline-level]").length };`);
    assert.deepEqual(shown, { below: true, layers: 2 });
  });

  await step("a double-click and a typed beat", async () => {
    const shown = await run.page(`${helpers}
      at("dblclick", 150, 120, { detail: 2 });
      const field = await wait("the title field", () => document.querySelector(".beat-card__title-field"));
      field.focus();
      document.execCommand("insertText", false, "Opening  image ");
      field.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      const card = await wait("the card", () => document.querySelector(".beat-card__title"));
      return card.textContent;`);
    assert.equal(shown, "Opening image");
  });

  await step("the beat dragged and the board zoomed", async () => {
    const shown = await run.page(`${helpers}
      const before = world();
      at("pointerdown", 100, 90);
      for (let i = 1; i <= 10; i++) at("pointermove", 100 + 12 * i, 90 + 8 * i);
      at("pointerup", 220, 170, { buttons: 0 });
      await frames();
      viewport().dispatchEvent(new WheelEvent("wheel", { deltaY: -100, ctrlKey: true,
        clientX: viewport().getBoundingClientRect().left + 300,
        clientY: viewport().getBoundingClientRect().top + 200, bubbles: true, cancelable: true }));
      await wait("the zoom", () => world() !== before);
      await frames();
      return { zoom: document.querySelector(".board-toolbar__zoom").textContent, world: world() };`);
    assert.equal(shown.zoom, "125%");
    assert.match(shown.world, /scale\(1\.24/);
  });

  await step("a screenshot of the board", () => saveScreenshot(run, screenshot));

  await step("save as", async () => {
    const shown = await run.page(`
      await fromFileTab("Save As");
      await wait("the save", () => status().startsWith("Saved"));
      return status();`);
    assert.equal(shown, "Saved Board.brevane");
  });

  await step("the file on disk", () => {
    const saved = JSON.parse(readFileSync(file, "utf8"));
    const beats = saved.project.beat_board?.beats ?? [];
    assert.equal(beats.length, 1);
    assert.equal(beats[0].title, "Opening image");
    assert.deepEqual([beats[0].width, beats[0].height], [200, 92]);
    // The first view puts the board's origin at (80, 60): the double-click at (150, 120) is the
    // board point (70, 60), the new beat's corner (-30, 14); the drag adds (120, 80), give or take
    // the soft snapping.
    assert.ok(Math.abs(beats[0].x - 90) <= 6, `x ${beats[0].x}`);
    assert.ok(Math.abs(beats[0].y - 94) <= 6, `y ${beats[0].y}`);
    assert.equal(
      execFileSync(brevaneDev, ["validate", file], { encoding: "utf8" }).trim(),
      '{"valid":true}',
    );
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop board");
