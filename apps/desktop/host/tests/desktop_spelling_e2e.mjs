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
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, statSync } from "node:fs";
import { join } from "node:path";
import { startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_spelling_e2e.mjs BREVANE WORK_FOLDER");
const home = {
  HOME: work,
  XDG_DATA_HOME: join(work, "data"),
  XDG_CACHE_HOME: join(work, "cache"),
  XDG_CONFIG_HOME: join(work, "config"),
};
const screenshot = join(work, "spelling-menu.png");

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

const helpers = `
  const underlined = () =>
    [...document.querySelectorAll(".tovikcheck-error")].map((mark) => mark.textContent);
  const menuItems = () => [...document.querySelectorAll('[role="menu"] [role="menuitem"]')]
    .map((item) => item.textContent);
  const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
`;

const { failures, step } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("only Teh is underlined in the typed action", async () => {
    const marks = await run.page(`${helpers}
      press("New Screenplay");
      const view = await wait("the editor", editor);
      view.focus();
      const enter = () => view.dispatchEvent(
        new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, "INT. HOUSE - DAY");
      enter();
      document.execCommand("insertText", false, "Teh cat sat.");
      enter();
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

  await step("a screenshot of the menu", async () => {
    execFileSync("import", ["-window", "root", screenshot]);
    assert.ok(statSync(screenshot).size > 0);
  });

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
  if (failures.length === 0) failures.push(error.message);
}
await run?.crash().catch(() => {});

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop spelling: all checks passed");
