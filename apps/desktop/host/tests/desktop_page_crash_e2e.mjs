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
import { readFileSync } from "node:fs";
import {
  descendants,
  freshWorkFolder,
  recoveryCopies,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER");
const heading = "EXT. HARBOUR WALL - DAWN";
const action = "Gulls argue over a broken net.";
const maxRestarts = 3; // the shell's max_page_restarts
const home = freshWorkFolder(work);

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

// --- the held window ---------------------------------------------------------------------------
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

const { step, caught, report } = stepRunner();

try {
  await step("typed into a new screenplay", async () => {
    const text = await page(`
      const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });

  let firstCopy;
  await step("the recovery copy on disk", async () => {
    [firstCopy] = await until(
      "a recovery copy",
      () => recoveryCopies(home).length > 0 && recoveryCopies(home),
    );
    const stored = JSON.parse(readFileSync(firstCopy, "utf8"));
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
      const view = await recoverCopy(${JSON.stringify(action)});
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
    assert.ok(recoveryCopies(home).includes(firstCopy), "the first recovery copy is still on disk");
  });
} catch (error) {
  caught(error);
}
if (!run.ended()) run.kill();
report("desktop page crash");
