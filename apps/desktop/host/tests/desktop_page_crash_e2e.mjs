// The page's web process dying in the real window, under a virtual X server:
//
//   xvfb-run node desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. It types a scene into a new screenplay, waits for the
// recovery copy to appear on disk and kills the page's process
// (WebKitWebProcess, a descendant of the program): the page must come back
// by itself, offer the copy, and recovering it must bring the typed text
// back. Then the page's process is killed again and again: the program must
// report its message (answered by the held smoke test), end with exit code
// 1, and leave the recovery copy on disk. The limit on reloads counts ends
// within a span of time, so the test kills until the message comes, without
// assuming how many kills fit in the span on this machine.

import assert from "node:assert/strict";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { descendants, startHeldWindow, stepRunner, until } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER");
const heading = "EXT. HARBOUR WALL - DAWN";
const action = "Gulls argue over a broken net.";
const dataHome = join(work, "data");
const recoveryDir = join(dataHome, "app.brevane.desktop", "recovery");
const maxRestarts = 3; // the shell's max_page_restarts

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

function webProcess(root, previous) {
  for (const pid of descendants(root)) {
    if (pid === previous) continue;
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (command.split("\0")[0].endsWith("WebKitWebProcess")) return pid;
    } catch {
      // gone meanwhile
    }
  }
  return null;
}

const recoveryCopies = () =>
  existsSync(recoveryDir) ? readdirSync(recoveryDir).filter((name) => name.endsWith(".json")) : [];

// --- the held window ---------------------------------------------------------------------------
const home = {
  HOME: work,
  XDG_DATA_HOME: dataHome,
  XDG_CACHE_HOME: join(work, "cache"),
  XDG_CONFIG_HOME: join(work, "config"),
};
const run = await startHeldWindow(brevane, home);
const { page, exited, messages } = run;

/** Kills the current web process and returns its pid. */
async function killWebProcess(previous) {
  const pid = await until("the page's process", () => webProcess(run.pid, previous));
  process.kill(pid, "SIGKILL");
  return pid;
}

/**
 * Polls `body` until it answers something truthy. The page is being loaded
 * afresh meanwhile, so `body` must not wait in the page (a navigation could
 * drop its answer), and a failed evaluation counts as not yet.
 */
const pageBack = (what, body) =>
  until(what, async () => {
    try {
      return await page(body);
    } catch (error) {
      if (run.ended()) throw error;
      return null;
    }
  });

const { failures, step } = stepRunner();

try {
  await step("typed into a new screenplay", async () => {
    const text = await page(`
      press("New Screenplay");
      const view = await wait("the editor", editor);
      view.focus();
      document.execCommand("insertText", false, ${JSON.stringify(heading)});
      view.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });

  let firstCopy;
  await step("the recovery copy on disk", async () => {
    [firstCopy] = await until(
      "a recovery copy",
      () => recoveryCopies().length > 0 && recoveryCopies(),
    );
    const stored = JSON.parse(readFileSync(join(recoveryDir, firstCopy), "utf8"));
    assert.match(JSON.stringify(stored), new RegExp(action));
  });

  let killed = await killWebProcess(null);
  let kills = 1;

  await step("the page comes back and offers the copy", async () => {
    const value = await pageBack(
      "the recovery offer",
      `return document.body?.dataset.hostReady !== undefined &&
        (document.querySelector(".home-recover")?.textContent ?? false);`,
    );
    assert.match(value, /One screenplay has unsaved work you can get back\./);
  });

  await step("recovering brings the typed text back", async () => {
    const text = await page(`
      press("Recover…");
      const item = await wait("the list", () => document.querySelector(".recover__item"));
      press("Open", item);
      const view = await wait("the recovered text", () =>
        editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
      return view.innerText;`);
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });

  await step("a page that keeps dying ends in the message and a clean exit", async () => {
    while (!run.ended() && kills < 20) {
      // A page that has loaded again: killing its process while WebKit is
      // still starting it is a different fault from the one under test.
      await pageBack(
        "the page after a reload",
        `return document.body?.dataset.hostReady !== undefined;`,
      ).catch((error) => {
        if (!run.ended()) throw error;
      });
      if (run.ended()) break;
      killed = await killWebProcess(killed);
      kills += 1;
      await until("the next page or the end", () => run.ended() || webProcess(run.pid, killed));
    }
    assert.deepEqual(await exited, { code: 1, signal: null });
    assert.ok(kills > maxRestarts, `gave up after ${kills} ends of the page's process`);
    assert.deepEqual(messages, ["Brevane stopped working"]);
    assert.ok(recoveryCopies().includes(firstCopy), "the first recovery copy is still on disk");
  });
} catch (error) {
  if (failures.length === 0) failures.push(error.message);
}
if (!run.ended()) run.kill();

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop page crash: all checks passed");
