// Spell checking in the real window, under a virtual X server:
//
//   xvfb-run node desktop_spelling_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. In a new screenplay, "Teh cat sat." typed as action must be
// underlined at "Teh" alone once the spelling worker has loaded the built-in
// English dictionary from the compiled-in files (a module worker and
// WebAssembly under the window's security policy); a right-click on it must
// open the menu offering "The", and choosing it must leave no underline. The
// screen with the open menu is saved as WORK_FOLDER/spelling-menu.png.

import assert from "node:assert/strict";
import { join } from "node:path";
import { freshWorkFolder, saveScreenshot, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_spelling_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
const screenshot = join(work, "spelling-menu.png");

const helpers = `
  const underlined = () =>
    [...document.querySelectorAll(".tovikcheck-error")].map((mark) => mark.textContent);
  const menuItems = () => [...document.querySelectorAll('[role="menu"] [role="menuitem"]')]
    .map((item) => item.textContent);
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("only Teh is underlined in the typed action", async () => {
    const marks = await run.page(`${helpers}
      const view = await newScreenplay("INT. HOUSE - DAY", "Teh cat sat.");
      keydown(view, "Enter");
      await wait("an underline", () => underlined().length > 0);
      return underlined();`);
    assert.deepEqual(marks, ["Teh"]);
  });

  await step("its menu offers The", async () => {
    const items = await run.page(`${helpers}
      const mark = document.querySelector(".tovikcheck-error");
      const box = mark.getBoundingClientRect();
      mark.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true,
        clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, button: 2 }));
      await wait("the suggestions", () => menuItems().includes("The"));
      await frames();
      return { label: document.querySelector('[role="menu"]').getAttribute("aria-label"),
        items: menuItems() };`);
    assert.equal(items.label, "TovikCheck: Teh");
    assert.ok(items.items.includes("The"), items.items.join(", "));
  });

  await step("a screenshot of the menu", () => saveScreenshot(run, screenshot));

  await step("choosing The corrects the word", async () => {
    const shown = await run.page(`${helpers}
      const item = [...document.querySelectorAll('[role="menu"] [role="menuitem"]')]
        .find((button) => button.textContent === "The");
      item.click();
      await wait("no underline", () => underlined().length === 0);
      return editor().innerText;`);
    assert.match(shown, /The cat sat\./);
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop spelling");
