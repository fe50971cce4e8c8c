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
// typed text back as a new, unsaved screenplay.

import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { startHeldWindow, stepRunner, until } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER");
const heading = "INT. SIGNAL BOX - NIGHT";
const action = "A lever shudders; the last train is late.";
const notice =
  "Brevane did not close normally last time. One screenplay has unsaved work you can get back.";
const dataHome = join(work, "data");
const recoveryDir = join(dataHome, "app.brevane.desktop", "recovery");
const home = {
  HOME: work,
  XDG_DATA_HOME: dataHome,
  XDG_CACHE_HOME: join(work, "cache"),
  XDG_CONFIG_HOME: join(work, "config"),
};

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const copiesHolding = (text) =>
  existsSync(recoveryDir)
    ? readdirSync(recoveryDir).filter(
        (name) =>
          name.endsWith(".json") && readFileSync(join(recoveryDir, name), "utf8").includes(text),
      )
    : [];

const startWindow = () => startHeldWindow(brevane, home);
const { failures, step } = stepRunner();

let run;
try {
  // --- first run: type, wait for the copy, crash ------------------------------
  run = await startWindow();
  await step("typed into a new screenplay", async () => {
    const text = await run.page(`
      press("New Screenplay");
      const view = await wait("the editor", editor);
      view.focus();
      document.execCommand("insertText", false, ${JSON.stringify(heading)});
      view.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });
  await step("the recovery copy on disk", () =>
    until("a recovery copy holding the typed text", () => copiesHolding(action).length > 0),
  );
  await step("killed", async () => {
    await run.crash();
    assert.equal(copiesHolding(action).length, 1, "the copy outlives the crash");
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
      press("Recover…");
      const item = await wait("the unsaved copy", () => document.querySelector(".recover__item"));
      press("Open", item);
      const view = await wait("the recovered text", () =>
        editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
      return { text: view.innerText, title: document.title };`);
    assert.match(shown.text, new RegExp(heading));
    assert.match(shown.text, new RegExp(action));
    assert.match(shown.title, /^• .* \(recovered\) — Brevane$/);
  });
} catch (error) {
  if (failures.length === 0) failures.push(error.message);
}
await run?.crash().catch(() => {});

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop crash recovery: all checks passed");
