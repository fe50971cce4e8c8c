// The whole program killed under unsaved typing, in the real window under a
// virtual X server:
//
//   xvfb-run node desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. The first run types a scene into a new screenplay, saves it to
// a file, types on, waits for the recovery copy to appear on disk and is
// killed with SIGKILL, together with its web processes. The second run must
// greet the writer with the notice that one screenplay has unsaved work; the
// writer says "Not now", opens the file and saves it again: Recover still
// lists the copy, marked as older than its file (a screenshot of the dialog
// at 920x640 and 1440x900 is kept in the work folder), and brings the typed
// text back as a new, unsaved screenplay. The copy stays on disk beside the
// second run's own; closing with "Don't Save" leaves it, and the third run's
// Recover lists it still.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import {
  freshWorkFolder,
  recoveryCopies,
  saveWindowShots,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER");
const heading = "INT. SIGNAL BOX - NIGHT";
const action = "A lever shudders; the last train is late.";
const more = "The signalman counts the carriages.";
const notice =
  "Brevane did not close normally last time. One screenplay has unsaved work you can get back.";
const olderNote = "Older than its file, which was saved after this copy.";
const home = freshWorkFolder(work);
const file = join(work, "Signal.brevane");

const copiesHolding = (text) =>
  recoveryCopies(home).filter((path) => readFileSync(path, "utf8").includes(text));

const startWindow = () => startHeldWindow(brevane, { ...home, BREVANE_TEST_DIALOG_PATH: file });
const { step, caught, report } = stepRunner();

// The Recover dialog's unsaved work, once listed: each item's name, detail and note.
const listedUnsaved = `
  await fromFileTab("Recover");
  const section = await wait("the Recover dialog's unsaved work", () =>
    document.querySelector('.recover [aria-labelledby="recover-unsaved"]'));
  await wait("the list", () => section.querySelector(".recover__empty, .recover__list"));
  const listed = [...section.querySelectorAll(".recover__item")].map((item) => ({
    name: item.querySelector(".recover__name").textContent,
    detail: item.querySelector(".recover__detail").textContent,
    note: item.querySelector(".recover__note")?.textContent ?? null,
  }));`;

let run;
try {
  // --- first run: type, save, type on, wait for the copy, crash ----------------
  // Autosave every ten minutes (as Preferences stores it, read when the page starts), so the
  // typing after the save lives only in the recovery copy.
  run = await startWindow();
  await step("autosave set to every ten minutes", async () => {
    await run.page(`
      localStorage.setItem("brevane.settings", JSON.stringify({ autosave: "10min" }));
      return true;`);
    assert.deepEqual(await run.close(), { code: 0, signal: null });
  });
  run = await startWindow();
  await step("typed into a new screenplay, saved, and typed on", async () => {
    const text = await run.page(`
      const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
      keydown(view, "s", { ctrlKey: true });
      await wait("the save", () => status().startsWith("Saved"));
      view.focus();
      const selection = getSelection();
      selection.selectAllChildren([...view.querySelectorAll("[data-element-type]")].at(-1));
      selection.collapseToEnd();
      document.execCommand("insertText", false, " " + ${JSON.stringify(more)});
      return view.innerText;`);
    assert.match(text, new RegExp(more));
    assert.doesNotMatch(readFileSync(file, "utf8"), new RegExp(more));
  });
  await step("the recovery copy on disk", () =>
    until("a recovery copy holding the typed text", () => copiesHolding(more).length > 0),
  );
  let leftBehind;
  await step("killed", async () => {
    await run.crash();
    assert.equal(copiesHolding(more).length, 1, "the copy outlives the crash");
    [leftBehind] = copiesHolding(more);
  });

  // --- second run: the notice, Not now, the file saved again, then Recover -------
  run = await startWindow();
  await step("the notice at start, put off", async () => {
    const shown = await run.page(`
      const banner = await wait("the notice", () => document.querySelector(".home-recover"));
      const text = banner.querySelector(".home-recover__text").textContent;
      banner.querySelector('[aria-label="Not now"]').click();
      await wait("the notice gone", () => !document.querySelector(".home-recover"));
      return text;`);
    assert.equal(shown, notice);
  });
  await step("the file opened and saved after the copy", async () => {
    await run.page(`
      press("Open Existing");
      const view = await wait("the file", () =>
        editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
      view.focus();
      document.execCommand("insertText", false, " ");
      keydown(view, "s", { ctrlKey: true });
      await wait("the save", () => status().startsWith("Saved"));
      return true;`);
    assert.doesNotMatch(readFileSync(file, "utf8"), new RegExp(more));
  });
  await step("Recover lists the copy, marked older than its file", async () => {
    const listed = await run.page(`${listedUnsaved} return listed;`);
    assert.equal(listed.length, 1);
    assert.equal(listed[0].name, "Signal");
    assert.match(listed[0].detail, new RegExp(file));
    assert.equal(listed[0].note, olderNote);
    await saveWindowShots(run, work, "recover-older-than-file", [
      [920, 640],
      [1440, 900],
    ]);
  });
  await step("Recover brings the text back", async () => {
    const shown = await run.page(`
      press("Open", document.querySelector(".recover__item"));
      const view = await wait("the recovered text", () =>
        editor()?.innerText.includes(${JSON.stringify(more)}) && editor());
      return { text: view.innerText, title: document.title };`);
    assert.match(shown.text, new RegExp(heading));
    assert.match(shown.text, new RegExp(more));
    assert.match(shown.title, /^• .* \(recovered\) — Brevane$/);
  });
  await step("the opened copy stays beside this run's own", async () => {
    await until("this run's own copy beside the first run's", () => {
      const copies = copiesHolding(more);
      return copies.length === 2 && copies.includes(leftBehind);
    });
  });
  await step("closed with Don't Save", async () => {
    await run.page(`
      setInterval(() => {
        if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Don't Save"))
          press("Don't Save");
      }, 100);
      return true;`);
    assert.deepEqual(await run.close(), { code: 0, signal: null });
    assert.deepEqual(copiesHolding(more), [leftBehind], "only this run's own copy is cleared");
  });

  // --- third run: Recover still has the copy ---------------------------------------
  run = await startWindow();
  await step("Recover still lists the copy", async () => {
    const listed = await run.page(`
      press("Open Existing");
      await wait("the file", () => editor()?.innerText.includes(${JSON.stringify(action)}));
      ${listedUnsaved}
      return listed;`);
    assert.equal(listed.length, 1);
    assert.equal(listed[0].note, olderNote);
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop crash recovery");
