// Breakdown tagging in the real window under a virtual X server:
//
//   xvfb-run node desktop_tagging_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. In a new screenplay it selects two words of an action line,
// opens the Tagger from the ribbon's Production tab and tags them as Props:
// the script must draw the tag, and the Tagger show it at the caret. The screen with the Tagger open is saved as
// WORK_FOLDER/tagger.png. The Tagger's "Breakdown Sheets…" then writes the
// sheets into the exports folder, and `pdftotext` of that PDF must list the
// words under PROPS.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import {
  filesBelow,
  freshWorkFolder,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_tagging_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
const screenshot = join(work, "tagger.png");
const heading = "INT. GARAGE - NIGHT";
const action = "Mara opens the red umbrella and waits.";
const words = "red umbrella";

const helpers = `
  const tagger = () => document.querySelector('aside[aria-label="Tagger"]');
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("a new screenplay with a scene", async () => {
    const text = await run.page(`
      const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });

  await step("the Tagger opens from the ribbon", async () => {
    const shown = await run.page(`${helpers}
      document.getElementById("ribbon-tab-production").click();
      await wait("the Production tab", () => document.getElementById("ribbon-panel-production"));
      await pressRibbon("Tagger");
      const aside = await wait("the Tagger", tagger);
      return { title: aside.querySelector(".panel-heading").textContent,
        tab: aside.querySelector('[role="tab"][aria-selected="true"]').textContent };`);
    assert.deepEqual(shown, { title: "Tagger 0", tab: "Tag" });
  });

  await step("the words tagged as Props", async () => {
    const shown = await run.page(`${helpers}
      const view = editor();
      const walker = document.createTreeWalker(view, NodeFilter.SHOW_TEXT);
      let node = walker.nextNode();
      while (node && !node.data.includes(${JSON.stringify(words)})) node = walker.nextNode();
      const at = node.data.indexOf(${JSON.stringify(words)});
      const range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + ${words.length});
      view.focus();
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      await wait("the selection in the Tagger", () =>
        tagger().querySelector(".tagger-panel__hint")?.textContent === "Click a category to tag the selected words.");
      tagger().querySelector('button[title="Tag the selected words as Props"]').click();
      const mark = await wait("the tag drawn", () =>
        view.querySelector('.bv-tag--highlight[data-tag-category="props"]'));
      const count = await wait("the item counted", () =>
        tagger().querySelector(".count-badge").textContent === "1" && "1");
      getSelection().collapse(mark.firstChild, 4);
      const chip = await wait("the caret's tag in the Tagger", () =>
        tagger().querySelector(".tagger-panel__hint").textContent.startsWith("Select words") &&
        tagger().querySelector(".tagger-chip"));
      await frames();
      return { marked: mark.textContent, count, chip: chip.textContent,
        color: mark.style.getPropertyValue("--tag-color").trim() };`);
    assert.deepEqual(shown, {
      marked: words,
      count: "1",
      chip: `${words}Props×`,
      color: "#8e24aa",
    });
  });

  await step("a screenshot of the open Tagger", () => saveScreenshot(run, screenshot));

  await step("the breakdown sheets list the words under PROPS", async () => {
    const shown = await run.page(`${helpers}
      press("Breakdown Sheets…", tagger());
      await wait("the export", () => /^(Exported|PDF export failed|Export failed)/.test(status()));
      return status();`);
    assert.match(shown, /^Exported .+ - Breakdown Sheets\.pdf in Exports\.$/);
    const files = filesBelow(work, " - Breakdown Sheets.pdf");
    assert.equal(files.length, 1, `one sheet PDF in ${JSON.stringify(files)}`);
    const text = execFileSync("pdftotext", [files[0], "-"], {
      encoding: "utf8",
    });
    const props = text.indexOf("PROPS");
    assert.ok(props >= 0, `PROPS in:\n${text}`);
    assert.match(text.slice(props), new RegExp(`^PROPS\\s+• ${words}$`, "m"), text);
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop tagging");
