// Find and replace in the real window, under a virtual X server:
//
//   xvfb-run node desktop_find_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. In a new screenplay holding a word three times, the word is
// selected and Ctrl F must open the find bar with it; Enter must go to the
// next match; Ctrl H opens the replace row, Replace All must change every
// match and report it in the status line, and one Ctrl Z in the script must
// bring all three back. The screen with the open bar is saved as
// WORK_FOLDER/find-bar.png.

import assert from "node:assert/strict";
import { join } from "node:path";
import { freshWorkFolder, saveScreenshot, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_find_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
const screenshot = join(work, "find-bar.png");
const heading = "INT. BARN - NIGHT";
const action = "The horse eats. The horse sleeps. Good horse.";

// Page-side: a Ctrl key press sent to `target`, and the count beside the find field.
const helpers = `
  const ctrl = (target, key) => keydown(target, key, { ctrlKey: true });
  const count = () => document.querySelector(".find-bar__count")?.textContent ?? null;
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("a new screenplay with the word three times", async () => {
    const text = await run.page(`
      const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });

  await step("Ctrl F opens the bar with the selected word", async () => {
    const shown = await run.page(`${helpers}
      const view = editor();
      const block = [...view.querySelectorAll("[data-element-id]")].find(
        (element) => element.textContent.includes("horse"));
      const walker = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
      let node = walker.nextNode();
      while (node && !node.data.includes("horse")) node = walker.nextNode();
      const range = document.createRange();
      range.setStart(node, node.data.indexOf("horse"));
      range.setEnd(node, node.data.indexOf("horse") + 5);
      view.focus();
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      await frames();
      ctrl(view, "f");
      const field = await wait("the find field", () => document.querySelector(".find-bar input"));
      await wait("the count", () => count() === "1 of 3");
      return { value: field.value, focused: document.activeElement === field,
        selected: [field.selectionStart, field.selectionEnd],
        replaceRow: !!document.querySelector('.find-bar input[aria-label="Replace with"]') };`);
    assert.deepEqual(shown, {
      value: "horse",
      focused: true,
      selected: [0, 5],
      replaceRow: false,
    });
  });

  await step("Enter goes to the next match", async () => {
    const shown = await run.page(`${helpers}
      const field = document.querySelector(".find-bar input");
      keydown(field, "Enter");
      await wait("the second match", () => count() === "2 of 3");
      const current = document.querySelectorAll(".bv-find-match--current");
      return { count: count(), marked: document.querySelectorAll(".bv-find-match").length,
        current: [...current].map((element) => element.textContent) };`);
    assert.deepEqual(shown, { count: "2 of 3", marked: 3, current: ["horse"] });
  });

  await step("a screenshot of the open bar", () => saveScreenshot(run, screenshot));

  await step("Replace All changes every match and reports it", async () => {
    const shown = await run.page(`${helpers}
      ctrl(document.querySelector(".find-bar input"), "h");
      const replace = await wait("the replace field",
        () => document.querySelector('.find-bar input[aria-label="Replace with"]'));
      await wait("the replace field focused", () => document.activeElement === replace);
      document.execCommand("insertText", false, "mare");
      await wait("the replacement typed", () => replace.value === "mare");
      press("Replace All", document.querySelector(".find-bar"));
      await wait("the report", () => status().startsWith("Replaced"));
      await wait("the count", () => count() === "No results");
      return { status: status(), text: editor().innerText };`);
    assert.equal(shown.status, 'Replaced 3 matches of "horse". Undo puts them all back.');
    assert.match(shown.text, /The mare eats\. The mare sleeps\. Good mare\./);
    assert.doesNotMatch(shown.text, /horse/);
  });

  // The undo also gives back the selection Replace All started from: the second match.
  await step("one Ctrl Z in the script brings them all back", async () => {
    const shown = await run.page(`${helpers}
      const view = editor();
      view.focus();
      ctrl(view, "z");
      await wait("the words back", () => !view.innerText.includes("mare"));
      await wait("the count", () => count() === "2 of 3");
      return { text: view.innerText, count: count() };`);
    assert.match(shown.text, /The horse eats\. The horse sleeps\. Good horse\./);
  });

  await step("Escape closes the bar and clears the highlights", async () => {
    const shown = await run.page(`${helpers}
      const field = document.querySelector(".find-bar input");
      field.focus();
      keydown(field, "Escape");
      await wait("the bar closed", () => !document.querySelector(".find-bar"));
      return { marked: document.querySelectorAll(".bv-find-match").length,
        focused: document.activeElement === editor() };`);
    assert.deepEqual(shown, { marked: 0, focused: true });
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop find");
