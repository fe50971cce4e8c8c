// The whole program killed under unsaved typing, in the real window under a
// virtual X server:
//
//   xvfb-run node desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. The first run types a scene into a new screenplay, waits for
// the recovery copy to appear on disk and is killed with SIGKILL, together
// with its web processes. The second run must greet the writer with the
// notice that one screenplay has unsaved work, and Recover must bring the
// typed text back as a new, unsaved screenplay. Once the second run has
// written its own copy, the first run's copy is gone and the Recover dialog
// no longer lists it.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import {
  freshWorkFolder,
  recoveryCopies,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER");
const heading = "INT. SIGNAL BOX - NIGHT";
const action = "A lever shudders; the last train is late.";
const notice =
  "Brevane did not close normally last time. One screenplay has unsaved work you can get back.";
const home = freshWorkFolder(work);

const copiesHolding = (text) =>
  recoveryCopies(home).filter((path) => readFileSync(path, "utf8").includes(text));

const startWindow = () => startHeldWindow(brevane, home);
const { step, caught, report } = stepRunner();

let run;
try {
  // --- first run: type, wait for the copy, crash ------------------------------
  run = await startWindow();
  await step("typed into a new screenplay", async () => {
    const text = await run.page(`
      const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });
  await step("the recovery copy on disk", () =>
    until("a recovery copy holding the typed text", () => copiesHolding(action).length > 0),
  );
  let leftBehind;
  await step("killed", async () => {
    await run.crash();
    assert.equal(copiesHolding(action).length, 1, "the copy outlives the crash");
    [leftBehind] = copiesHolding(action);
  });

  // --- second run: the notice, then Recover ------------------------------------
  run = await startWindow();
  await step("the notice at start", async () => {
    const shown = await run.page(`
      const banner = await wait("the notice", () => document.querySelector(".home-recover"));
      return banner.querySelector(".home-recover__text").textContent;`);
    assert.equal(shown, notice);
  });
  await step("Recover brings the text back", async () => {
    const shown = await run.page(`
      const view = await recoverCopy(${JSON.stringify(action)});
      return { text: view.innerText, title: document.title };`);
    assert.match(shown.text, new RegExp(heading));
    assert.match(shown.text, new RegExp(action));
    assert.match(shown.title, /^• .* \(recovered\) — Brevane$/);
  });
  await step("the recovered copy is taken over", () =>
    until("this run's own copy in place of the first run's", () => {
      const copies = copiesHolding(action);
      return copies.length === 1 && copies[0] !== leftBehind;
    }),
  );
  await step("Recover lists the recovered copy no more", async () => {
    const shown = await run.page(`
      await fromFileTab("Recover");
      const section = await wait("the Recover dialog's unsaved work", () =>
        document.querySelector('.recover [aria-labelledby="recover-unsaved"]'));
      return (await wait("the list", () => section.querySelector(".recover__empty, .recover__list"))).textContent;`);
    assert.equal(shown, "Nothing was left unsaved.");
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop crash recovery");
