// The Export dialog's Preview in the real window under a virtual X server:
//
//   xvfb-run node desktop_pdf_preview_e2e.mjs BREVANE WORK_FOLDER [SCREENSHOT.png]
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER, opens the welcome
// sample and presses Preview in the Export dialog (PDF, without the title page). The preview
// must draw page 1 of the script with pdfjs on a canvas, inside the page, show as many pages as
// the status bar counts, and leave no PDF file anywhere below WORK_FOLDER. With SCREENSHOT the
// screen is saved there (ImageMagick's `import`) while the preview shows.

import assert from "node:assert/strict";
import {
  filesBelow,
  freshWorkFolder,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
} from "./window_harness.mjs";

const [brevane, work, screenshot] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_pdf_preview_e2e.mjs BREVANE WORK_FOLDER [SCREENSHOT]");
const sampleName = "Welcome to Brevane";
const home = freshWorkFolder(work);

const { step, caught, report } = stepRunner();
let run;
let statusPages = 0;
try {
  run = await startHeldWindow(brevane, home);

  await step("the welcome sample opened", async () => {
    const shown = await run.page(`
      await openSample(${JSON.stringify(sampleName)});
      return { pages: await statusPages() };`);
    assert.ok(shown.pages >= 1, `status bar pages: ${shown.pages}`);
    statusPages = shown.pages;
  });

  await step("the preview draws page 1 with pdfjs", async () => {
    const shown = await run.page(`
      await fromFileTab("Export");
      const dialog = await wait("the export dialog", () => document.querySelector(".export-dialog"));
      await pdfWithoutTitlePage(dialog);
      press("Preview", dialog);
      const preview = await wait("the preview", () => document.querySelector(".pdf-preview"));
      const canvas = await wait("page 1 drawn", () =>
        preview.querySelector('canvas.pdf-preview__page[aria-label="Page 1"][data-drawn]'));
      const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      let inked = 0;
      for (let i = 0; i < data.length; i += 4)
        if (data[i + 3] > 0 && data[i] < 128 && data[i + 1] < 128 && data[i + 2] < 128) inked++;
      return {
        inked,
        count: preview.querySelector(".pdf-preview__status").textContent,
        title: preview.querySelector(".dialog__title, h2")?.textContent ?? "",
        frames: preview.querySelectorAll("iframe, object, embed").length,
        exportHidden: !document.querySelector(".export-dialog"),
      };`);
    assert.ok(shown.inked > 500, `inked pixels: ${shown.inked}`);
    assert.equal(shown.count, `${statusPages} ${statusPages === 1 ? "page" : "pages"}`);
    assert.match(shown.title, /^Preview: .+\.pdf$/);
    assert.equal(shown.frames, 0, "drawn inside the page, not by a viewer in a frame");
    assert.equal(shown.exportHidden, true, "the export dialog waits behind the preview");
  });

  if (screenshot) {
    await step("the screenshot", () => saveScreenshot(run, screenshot));
  }

  await step("no file written", () => {
    assert.deepEqual(filesBelow(work, ".pdf"), []);
  });

  await step("Close returns to the export dialog", async () => {
    const shown = await run.page(`
      press("Close", document.querySelector(".pdf-preview"));
      await wait("the export dialog back", () => document.querySelector(".export-dialog"));
      return { preview: !!document.querySelector(".pdf-preview") };`);
    assert.equal(shown.preview, false);
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop PDF preview");
