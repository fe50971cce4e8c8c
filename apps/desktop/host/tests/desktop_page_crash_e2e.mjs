// The page's web process dying in the real window, under a virtual X server:
//
//   xvfb-run node desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. It types a scene long enough to scroll into a new
// screenplay, waits for the recovery copy to appear on disk (and the program
// to know the typing is kept) and kills the page's process (WebKitWebProcess,
// a descendant of the program): the page must come back by itself with the
// typed script reopened, the caret and scroll where they were, and say
// nothing was lost. The script is
// then saved to a file and typed on; killed again, the page must reopen the
// file with the typing the file lacks (from the newer recovery copy). Typed on
// once more and killed a second after, before a copy could hold that typing,
// the page must come back as the copy had it, caret included, and say when
// that copy was made and that the later typing could not be kept. Then the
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
  saveWindowShots,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER");
const heading = "EXT. HARBOUR WALL - DAWN";
const action = "Gulls argue over a broken net.";
const more = "The tide turns.";
const lost = "A bell rings twice.";
const waves = Array.from({ length: 120 }, (_, i) => `Wave ${i + 1} breaks on the stones.`);
const reopened =
  "Brevane's page stopped and was restarted. Your script was reopened as you left it: nothing was lost.";
const two = (n) => String(n).padStart(2, "0");
const clock = (ms) => {
  const at = new Date(ms);
  return `${two(at.getHours())}:${two(at.getMinutes())}:${two(at.getSeconds())}`;
};
const reopenedFromCopy = (ms) =>
  `Typing after ${clock(ms)} could not be kept: Brevane's page stopped, and your script was reopened from its recovery copy made then.`;
const maxRestarts = 3; // the shell's max_page_restarts
const home = freshWorkFolder(work);
const file = join(work, "Harbour.brevane");
// The notices are kept as screenshots in the work folder, at both window sizes.
const shotSizes = [
  [920, 640],
  [1440, 900],
];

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

// Where the caret is: the element holding it (its index among the script's elements) and the
// offset into that element's text, as the page's own selection shows it.
const caretScript = `
  const caret = () => {
    const selection = getSelection();
    if (!selection.anchorNode || !editor()?.contains(selection.anchorNode)) return null;
    const elements = [...editor().querySelectorAll("[data-element-type]")];
    const element = elements.find((item) => item.contains(selection.anchorNode));
    if (!element) return null;
    const range = document.createRange();
    range.setStart(element, 0);
    range.setEnd(selection.anchorNode, selection.anchorOffset);
    return elements.indexOf(element) + ":" + range.toString().length;
  };`;

// The script view's scroller: the nearest ancestor of the editor that scrolls.
const scrollerScript = `
  const scroller = () => {
    let element = editor();
    while (element && !["auto", "scroll"].includes(getComputedStyle(element).overflowY))
      element = element.parentElement;
    return element;
  };`;

/** Waits until the program holds the page's report that all its typing is kept. */
const typingKept = () =>
  page(`await wait("the typing kept", () => document.body.dataset.unkeptChanges === "false");
    return true;`);

/** Types `text` at the end of the script's last element; answers the caret after it. */
const typeAtEnd = (text) =>
  page(`${caretScript}
    const view = editor();
    view.focus();
    const selection = getSelection();
    selection.selectAllChildren([...view.querySelectorAll("[data-element-type]")].at(-1));
    selection.collapseToEnd();
    document.execCommand("insertText", false, ${JSON.stringify(text)});
    return caret();`);

/** Waits until the reopened page shows the caret at `where`, with the editor focused. */
const caretBack = (where) =>
  pageBack(
    "the caret where it was",
    `${caretScript}
      editor()?.focus();
      return caret() === ${JSON.stringify(where)} || null;`,
  );

try {
  let typedCaret;
  let typedScroll;
  await step("typed into a new screenplay", async () => {
    // Autosave every ten minutes from the next page on (as Preferences stores it), so the
    // typing after the save below lives only in the recovery copy. Pages of waves before the
    // action make the script scroll, so that its place is something to put back.
    const typed = await page(`${caretScript} ${scrollerScript}
      localStorage.setItem("brevane.settings", JSON.stringify({ autosave: "10min" }));
      const view = await newScreenplay(${JSON.stringify([heading, ...waves, action]).slice(1, -1)});
      await frames();
      return { text: view.innerText, caret: caret(), scroll: scroller().scrollTop };`);
    assert.match(typed.text, new RegExp(action));
    typedCaret = typed.caret;
    typedScroll = typed.scroll;
    assert.equal(typedCaret, `${waves.length + 1}:${action.length}`);
    assert.ok(typedScroll > 1000, `the script scrolled to its end (${typedScroll})`);
  });

  let firstCopy;
  await step("the recovery copy on disk, with the caret", async () => {
    [firstCopy] = await until(
      "a recovery copy",
      () => recoveryCopies(home).length > 0 && recoveryCopies(home),
    );
    const stored = JSON.parse(readFileSync(firstCopy, "utf8"));
    assert.match(JSON.stringify(stored), new RegExp(action));
    assert.equal(typeof stored.view?.anchor, "number");
    await typingKept();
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

  /** The script the reloaded page shows once its notice is `notice`. */
  const reopenedWith = (notice) =>
    pageBack(
      "the script reopened",
      `return document.body?.dataset.hostReady !== undefined &&
        document.querySelector(".status-message")?.textContent === ${JSON.stringify(notice)} &&
        { text: document.querySelector(".ProseMirror")?.innerText ?? "", title: document.title };`,
    );

  await step("the page comes back with the typed script, the caret, and says so", async () => {
    const { text } = await reopenedScript();
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
    await caretBack(typedCaret);
    await pageBack(
      "the script scrolled where it was",
      `${scrollerScript} return Math.abs(scroller().scrollTop - ${typedScroll}) <= 2;`,
    );
    await saveWindowShots(run, work, "notice-nothing-lost", shotSizes);
  });

  let savedCopy;
  await step("the reopened script saved to a file, then typed on", async () => {
    await page(`
      keydown(editor(), "s", { ctrlKey: true });
      await wait("the save", () => status().startsWith("Saved"));
      return true;`);
    typedCaret = await typeAtEnd(" " + more);
    assert.ok(existsSync(file), "the file on disk");
    assert.doesNotMatch(readFileSync(file, "utf8"), new RegExp(more));
    savedCopy = await until("a recovery copy of the typing", () =>
      recoveryCopies(home).find((copy) => readFileSync(copy, "utf8").includes(more)),
    );
    await typingKept();
  });

  killed = await killWebProcess(killed);
  kills += 1;

  await step("the page comes back with the file and the typing it lacks", async () => {
    const { text, title } = await reopenedScript();
    assert.match(text, new RegExp(`${action} ${more}`));
    assert.match(title, /Harbour/);
    await caretBack(typedCaret);
  });

  // The reopened page keeps the typing as its own copy at once; typing on, the page is killed a
  // second later, before the next copy (three seconds after the typing) could hold it. On a
  // machine stalled for those seconds the copy may win: then that copy is the one to come back,
  // and the page is typed into and killed again, up to three times.
  let keptCopy;
  let lostTyping = lost;
  await step("typed on, and killed a second later", async () => {
    // This page's own copy, in place of the one it reopened from.
    const own = await until("this page's copy of the reopened script", () => {
      const copies = recoveryCopies(home);
      return (
        !copies.includes(savedCopy) &&
        copies.find((copy) => readFileSync(copy, "utf8").includes(more))
      );
    });
    keptCopy = JSON.parse(readFileSync(own, "utf8"));
    await typingKept();
    for (let attempt = 1; ; attempt += 1) {
      lostTyping = attempt === 1 ? lost : `${lost.slice(0, -1)} ${attempt} times.`;
      const caretAfter = await typeAtEnd(" " + lostTyping);
      await page(`await wait("the typing unkept", () => document.body.dataset.unkeptChanges === "true");
        await new Promise((r) => setTimeout(r, 1000));
        return true;`);
      const holding = recoveryCopies(home).find((copy) =>
        readFileSync(copy, "utf8").includes(lostTyping),
      );
      if (!holding) break;
      assert.ok(attempt < 3, "a copy was written within a second of the typing three times");
      keptCopy = JSON.parse(readFileSync(holding, "utf8"));
      typedCaret = caretAfter;
      await typingKept();
    }
    killed = await killWebProcess(killed);
    kills += 1;
  });

  await step("the page comes back as the copy had it and says the later typing is lost", async () => {
    const { text } = await reopenedWith(reopenedFromCopy(keptCopy.time));
    assert.match(text, new RegExp(`${action} ${more}`));
    assert.doesNotMatch(text, new RegExp(lostTyping));
    await caretBack(typedCaret);
    await saveWindowShots(run, work, "notice-typing-lost", shotSizes);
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
