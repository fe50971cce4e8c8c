// A sample screenplay exported to PDF and previewed for printing, in the real
// window under a virtual X server:
//
//   xvfb-run node desktop_export_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. It opens the welcome sample from the home screen's Sample
// Scripts dialog and exports it through the Export dialog into the exports
// folder, without its title page: the file must be there and `pdfinfo` must
// count as many pages as the status bar shows. The Print dialog, opening
// with the same choice, must prepare as many pages on the native side and
// draw page 1 from them. Last, Go to Page (Ctrl G) must move the caret to
// page 2.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { filesBelow, freshWorkFolder, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_export_e2e.mjs BREVANE WORK_FOLDER");
const sampleName = "Welcome to Brevane";
const home = freshWorkFolder(work);

const pdfPages = (file) => {
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const pages = /^Pages:\s+(\d+)$/m.exec(info);
  assert.ok(pages, `pdfinfo reports pages:\n${info}`);
  return Number(pages[1]);
};

const { step, caught, report } = stepRunner();
let run;
let statusPages = 0;
try {
  run = await startHeldWindow(brevane, home);

  await step("the welcome sample opened", async () => {
    const shown = await run.page(`
      const view = await openSample(${JSON.stringify(sampleName)});
      return { text: view.innerText.length, pages: await statusPages(),
        dialog: !!document.querySelector(".samples-dialog") };`);
    assert.ok(shown.text > 100, "the sample's text is in the editor");
    assert.equal(shown.dialog, false, "the samples dialog closed");
    assert.ok(shown.pages >= 1, `status bar pages: ${shown.pages}`);
    statusPages = shown.pages;
  });

  let exported;
  await step("exported to PDF", async () => {
    const shown = await run.page(`
      await fromFileTab("Export");
      const dialog = await wait("the export dialog", () => document.querySelector(".export-dialog"));
      await pdfWithoutTitlePage(dialog);
      const target = dialog.querySelector(".export-dialog__target").textContent;
      press("Export", dialog);
      await wait("the export", () => /^(Exported|PDF export failed|Export failed)/.test(status()));
      return { status: status(), target, open: !!document.querySelector(".export-dialog") };`);
    assert.match(shown.status, /^Exported \d+ pages? to .+\.pdf in Exports\.$/);
    assert.equal(shown.open, false, "the export dialog closed");
    exported = shown;
  });

  await step("the PDF on disk", () => {
    const files = filesBelow(work, ".pdf");
    assert.equal(files.length, 1, `one PDF in ${JSON.stringify(files)}`);
    const [file] = files;
    assert.ok(existsSync(file));
    assert.match(file, /\/Exports\/[^/]+\.pdf$/);
    assert.ok(exported.status.includes(file.slice(file.lastIndexOf("/") + 1)), exported.status);
    const pages = pdfPages(file);
    assert.equal(pages, statusPages, "pdfinfo pages against the status bar");
    assert.match(exported.status, new RegExp(`^Exported ${pages} page`));
  });

  await step("the print preview of page 1", async () => {
    const shown = await run.page(`
      await fromFileTab("Print");
      const dialog = await wait("the print dialog", () => document.querySelector(".print-dialog"));
      const pager = await wait("the prepared pages", () =>
        /^Page 1 of (\\d+)$/.exec(dialog.querySelector(".print-dialog__pager span")?.textContent ?? ""));
      const canvas = await wait("the preview canvas", () => dialog.querySelector("canvas.print-page__sheet"));
      const inked = () => {
        const context = canvas.getContext("2d");
        const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
        let count = 0;
        for (let i = 0; i < data.length; i += 4)
          if (data[i + 3] > 0 && (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200)) count++;
        return count;
      };
      const dark = await wait("ink on the preview", inked);
      return { pages: Number(pager[1]), label: canvas.getAttribute("aria-label"), dark,
        titlePage: titlePageOption(dialog)?.checked ?? null };`);
    assert.equal(shown.label, "Page 1");
    // The dialog opens with the choice of the last export: no title page.
    assert.equal(shown.titlePage, false);
    assert.equal(shown.pages, statusPages, "prepared pages against the status bar");
    assert.ok(shown.dark > 100, `inked pixels: ${shown.dark}`);
  });

  // Ctrl G opens on the caret's page, so opening it again shows where Go moved the caret.
  await step("Go to Page moves to page 2", async () => {
    const shown = await run.page(`
      press("Cancel", document.querySelector(".print-dialog"));
      await wait("the print dialog closed", () => !document.querySelector(".print-dialog"));
      const ask = async () => {
        keydown(editor(), "g", { ctrlKey: true });
        const dialog = await wait("the Go to Page dialog", () => document.querySelector(".go-to-page-dialog"));
        return { dialog, field: dialog.querySelector("input") };
      };
      const first = await ask();
      const before = first.field.value;
      const of = first.dialog.querySelector(".go-to-page-dialog__of").textContent;
      await wait("the field focused", () => document.activeElement === first.field);
      document.execCommand("insertText", false, "2");
      press("Go", first.dialog);
      await wait("the dialog closed", () => !document.querySelector(".go-to-page-dialog"));
      await frames();
      const second = await ask();
      const after = second.field.value;
      press("Cancel", second.dialog);
      return { before, of, after };`);
    assert.deepEqual(shown, {
      before: "1",
      of: `of ${statusPages}`,
      after: "2",
    });
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop export");
