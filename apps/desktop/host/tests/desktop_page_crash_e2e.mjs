// The page's web process dying in the real window, under a virtual X server:
//
//   xvfb-run node desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. It types a scene into a new screenplay, waits for the
// recovery copy to appear on disk and kills the page's process
// (WebKitWebProcess, a descendant of the program): the page must come back
// by itself with the typed script reopened and say so. The script is then
// saved to a file and typed on; killed again, the page must reopen the file
// with the typing the file lacks (from the newer recovery copy). Then the
// page's process is killed again and again: the program must report its
// message (answered by the held smoke test), end with exit code 1, and
// leave the unsaved typing on disk as a recovery copy. The limit on reloads counts ends
// within a span of time, so the test kills until the message comes, without
// assuming how many kills fit in the span on this machine.

import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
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
const more = "The tide turns.";
const reopened = "Brevane's page stopped and was restarted. Your script was reopened.";
const maxRestarts = 3; // the shell's max_page_restarts
const home = freshWorkFolder(work);
const file = join(work, "Harbour.brevane");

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
const run = await startHeldWindow(brevane, { ...home, BREVANE_TEST_DIALOG_PATH: file });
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
    // Autosave every ten minutes from the next page on (as Preferences stores it), so the
    // typing after the save below lives only in the recovery copy.
    const text = await page(`
      localStorage.setItem("brevane.settings", JSON.stringify({ autosave: "10min" }));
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

  /** The script the reloaded page shows once it says it reopened it, and its title. */
  const reopenedScript = () =>
    pageBack(
      "the script reopened",
      `return document.body?.dataset.hostReady !== undefined &&
        document.querySelector(".status-message")?.textContent === ${JSON.stringify(reopened)} &&
        { text: document.querySelector(".ProseMirror")?.innerText ?? "", title: document.title };`,
    );

  await step("the page comes back with the typed script and says so", async () => {
    const { text } = await reopenedScript();
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });

  await step("the reopened script saved to a file, then typed on", async () => {
    await page(`
      keydown(editor(), "s", { ctrlKey: true });
      await wait("the save", () => status().startsWith("Saved"));
      const view = editor();
      view.focus();
      const selection = getSelection();
      selection.selectAllChildren([...view.querySelectorAll("[data-element-type]")].at(-1));
      selection.collapseToEnd();
      document.execCommand("insertText", false, " " + ${JSON.stringify(more)});
      return true;`);
    assert.ok(existsSync(file), "the file on disk");
    assert.doesNotMatch(readFileSync(file, "utf8"), new RegExp(more));
    await until("a recovery copy of the typing", () =>
      recoveryCopies(home).some((copy) => readFileSync(copy, "utf8").includes(more)),
    );
  });

  killed = await killWebProcess(killed);
  kills += 1;

  await step("the page comes back with the file and the typing it lacks", async () => {
    const { text, title } = await reopenedScript();
    assert.match(text, new RegExp(`${action} ${more}`));
    assert.match(title, /Harbour/);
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
    assert.ok(
      recoveryCopies(home).some((copy) => readFileSync(copy, "utf8").includes(more)),
      "the unsaved typing is still on disk",
    );
  });
} catch (error) {
  caught(error);
}
if (!run.ended()) run.kill();
report("desktop page crash");
