// Revision marks in the real window, under a virtual X server:
//
//   xvfb-run node desktop_revisions_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER.
// In the production sample with Revision Mode on, words typed at the end of an
// action, then of a scene heading, until it wraps onto more lines must put one
// margin mark beside each of the element's lines. WebKit gives the first character of a wrapped line a
// second box at the end of the line above; a mark measured there lands on the
// line above, so two marks share one line and the other line has none. The
// screen is saved as WORK_FOLDER/revised-TYPE.png.

import assert from "node:assert/strict";
import { join } from "node:path";
import { freshWorkFolder, saveScreenshot, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_revisions_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
// Each case: the element type, which element of that type, the words typed at its end.
const cases = [
  ["action", 3, " Then she walks on down the long road to the river, slowly, alone, and then back."],
  ["scene_heading", 2, " AND THE LONG CORRIDOR BEHIND THE SOUND STAGE WHERE THE EXTRAS WAIT - LATER"],
];

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("Revision Mode on in the production sample", async () => {
    const banner = await run.page(`
      await openSample("The Production Draft");
      press("Production");
      await frames();
      await pressRibbon("Revision Mode");
      return (await wait("the banner", () => document.querySelector(".revision-banner"))).textContent;`);
    assert.match(banner, /Writing/);
  });

  // The page side keeps the marks whose tops lie within the element's box, in the layer's
  // coordinates (page bodies go over as one line, so they hold no comments).
  for (const [type, index, typed] of cases) {
    await step(`a typed ${type} that wraps has a mark beside each line`, async () => {
      const { lines, marks } = await run.page(`
        const view = editor();
        const element = [...view.querySelectorAll("[data-element-type='${type}']")][${index}];
        const before = Math.round(element.offsetHeight / parseFloat(getComputedStyle(element).lineHeight));
        element.scrollIntoView({ block: "center" });
        view.focus();
        const range = document.createRange();
        range.selectNodeContents(element);
        range.collapse(false);
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        await frames();
        for (const character of ${JSON.stringify(typed)}) {
          document.execCommand("insertText", false, character);
          await frames();
        }
        const layer = document.querySelector(".bv-revision-layer");
        const lineHeight = parseFloat(getComputedStyle(element).lineHeight);
        const lines = Math.round(element.offsetHeight / lineHeight);
        if (lines <= before) throw new Error("the typed words did not wrap");
        const marksBeside = () => {
          const top = element.getBoundingClientRect().top - layer.getBoundingClientRect().top;
          return [...layer.children]
            .map((mark) => parseFloat(mark.style.top))
            .filter((at) => at >= top - 1 && at < top + element.offsetHeight - 1);
        };
        const distinct = (tops) => new Set(tops.map(Math.round)).size;
        const marks = await wait("a mark on each line", () => {
          const found = marksBeside();
          return distinct(found) >= lines && found;
        }).catch(() => marksBeside());
        return { lines, marks };`);
      await saveScreenshot(run, join(work, `revised-${type}.png`));
      assert.equal(new Set(marks.map(Math.round)).size, lines, `marks at ${JSON.stringify(marks)}`);
    });
  }
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop revisions");
