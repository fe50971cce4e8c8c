// The Preferences dialog in the real window, under a virtual X server:
//
//   xvfb-run node desktop_preferences_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. The first run opens Preferences from the home screen, shows
// the storage folders the native side reports, chooses "Every minute" for
// autosave and closes the program; the second run opens Preferences again and
// must show that choice kept. Between the two, a continuation switch turned in
// a new screenplay is taken back by the script's Ctrl+Z after the typing that
// followed it. The screen with the dialog is saved as
// WORK_FOLDER/preferences.png.

import assert from "node:assert/strict";
import { join, resolve } from "node:path";
import {
  freshWorkFolder,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
} from "./window_harness.mjs";

const [brevane, workArgument] = process.argv.slice(2);
const work = workArgument && resolve(workArgument);
if (!work)
  throw new Error("usage: desktop_preferences_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
const screenshot = join(work, "preferences.png");

// Page-side: the open dialog, a section chosen in its list, and the checked autosave choice.
const helpers = `
  const dialog = () => document.querySelector(".settings-dialog");
  const openPreferences = async () => {
    const button = await wait("the Preferences button",
      () => document.querySelector('button[aria-label="Preferences"]'));
    button.click();
    return wait("the Preferences dialog", dialog);
  };
  const section = async (label) => {
    press(label, dialog().querySelector(".settings-nav"));
    await wait(label, () => dialog().querySelector(".settings-nav .is-active")?.textContent === label);
  };
  const autosave = () => {
    const checked = dialog().querySelector('[aria-label="Autosave"] input:checked');
    return checked?.closest("label")?.textContent ?? null;
  };
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step(
    "Preferences opens at the storage folders the program reports",
    async () => {
      const shown = await run.page(`${helpers}
      const box = await openPreferences();
      const paths = await wait("the folders", () => {
        const found = [...box.querySelectorAll(".folder-setting__path")];
        return found.length === 2 && found;
      });
      return { title: box.querySelector("h2").textContent,
        folders: paths.map((path) => path.title.length > 0) };`);
      assert.deepEqual(shown, { title: "Preferences", folders: [true, true] });
    },
  );

  await step("autosave set to every minute", async () => {
    const chosen = await run.page(`${helpers}
      await section("Saving");
      const every = [...dialog().querySelectorAll(".settings-choice")].find(
        (label) => label.textContent === "Every minute");
      every.querySelector("input").click();
      await wait("the choice", () => autosave() === "Every minute");
      await frames();
      return { shown: autosave(),
        stored: JSON.parse(localStorage.getItem("brevane.settings")).autosave };`);
    assert.deepEqual(chosen, { shown: "Every minute", stored: "1min" });
  });

  await step("a screenshot of the dialog", () =>
    saveScreenshot(run, screenshot),
  );

  // The new screenplay stays unsaved, so the page answers the close's question about it.
  await step(
    "a continuation switch is one step of the script's undo",
    async () => {
      const seen = await run.page(`${helpers}
      dialog().querySelector(".dialog__close").click();
      await wait("the dialog closed", () => !dialog());
      const view = await newScreenplay("INT. HALL - DAY");
      const fromRibbon = async () => {
        await fromFileTab("Preferences");
        await wait("the Preferences dialog", dialog);
        await section("Continuations");
      };
      await fromRibbon();
      const first = dialog().querySelector(".continuation-option input");
      const before = first.checked;
      first.click();
      await wait("the switch", () => first.checked !== before);
      dialog().querySelector(".dialog__close").click();
      await wait("the dialog closed", () => !dialog());
      view.focus();
      document.execCommand("insertText", false, " NIGHT");
      await frames();
      keydown(view, "z", { ctrlKey: true });
      await wait("the typing undone", () => !view.innerText.includes("NIGHT"));
      keydown(view, "z", { ctrlKey: true });
      await fromRibbon();
      const after = dialog().querySelector(".continuation-option input").checked;
      dialog().querySelector(".dialog__close").click();
      await wait("the dialog closed", () => !dialog());
      const text = view.innerText.trim();
      setInterval(() => {
        if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Don't Save"))
          press("Don't Save");
      }, 100);
      return { before, after, text };`);
      assert.equal(seen.after, seen.before);
      assert.equal(seen.text, "INT. HALL - DAY");
    },
  );

  await step("the program closes", async () =>
    assert.deepEqual(await run.close(), { code: 0, signal: null }),
  );

  run = await startHeldWindow(brevane, home);
  await step("the next start shows the choice kept", async () => {
    const shown = await run.page(`${helpers}
      await openPreferences();
      await section("Saving");
      return autosave();`);
    assert.equal(shown, "Every minute");
  });

  await step("the second run closes", async () =>
    assert.deepEqual(await run.close(), { code: 0, signal: null }),
  );
} catch (error) {
  caught(error);
}
if (run?.ended() === null) await run.crash().catch(() => {});
report("desktop preferences");
