// A screenplay written, saved and reopened in the real window, under a
// virtual X server:
//
//   xvfb-run node desktop_document_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` twice with BREVANE_TEST_DIALOG_PATH set
// to a file in WORK_FOLDER, which the held smoke test's open and save
// dialogs answer with. It drives the page through the "eval" lines of the
// held smoke test: the first run starts a new screenplay, types a scene
// into the editor and saves it with Save As; the file on disk must hold the
// typed text and pass `brevane-dev validate`. The second run opens the file
// from the home screen and expects the same text in the editor; calls the
// page makes for files nobody chose are refused there, and saves and
// exports to the file while another process flips it to a link to an
// outside file never write through the link.

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { freshWorkFolder, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, brevaneDev, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_document_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER");
const file = join(work, "Pilot.brevane");
const heading = "INT. LIGHTHOUSE - NIGHT";
const action = "The lamp turns over a black sea.";

// The home folders are the ones the test runner sets.
freshWorkFolder(work);

const startWindow = () => startHeldWindow(brevane, { BREVANE_TEST_DIALOG_PATH: file });
const { step, caught, report } = stepRunner();

let run;
try {
  // --- first run: write and save ---------------------------------------------
  run = await startWindow();
  await step("new screenplay, typed", async () => {
    const text = await run.page(`
        const view = await newScreenplay(${JSON.stringify(heading)}, ${JSON.stringify(action)});
        return view.innerText;`);
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });
  await step("save as", async () => {
    const shown = await run.page(`
        await fromFileTab("Save As");
        await wait("the save", () => status().startsWith("Saved"));
        const counts = [...document.querySelectorAll(".status-bar .status-item")].map((item) => item.textContent);
        return { status: status(), title: document.title, counts };`);
    assert.deepEqual(shown, {
      status: "Saved Pilot.brevane",
      title: "Pilot — Brevane",
      counts: ["10 words", "1 scene", "1 page", "US Letter", "100%"],
    });
  });
  await step("the file on disk", () => {
    const saved = JSON.parse(readFileSync(file, "utf8"));
    const texts = saved.project.elements.map((element) => element.text);
    assert.ok(texts.includes(heading), `heading among ${JSON.stringify(texts)}`);
    assert.ok(texts.includes(action), `action among ${JSON.stringify(texts)}`);
    assert.equal(
      execFileSync(brevaneDev, ["validate", file], { encoding: "utf8" }).trim(),
      '{"valid":true}',
    );
  });
  await step("quit after saving", async () =>
    assert.deepEqual(await run.close(), { code: 0, signal: null }),
  );

  // --- second run: reopen ----------------------------------------------------
  run = await startWindow();
  await step("reopened", async () => {
    const text = await run.page(`
        press("Open Existing");
        const view = await wait("the editor", () => editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
        return view.innerText;`);
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });
  await step("page-side calls outside the writer's files are refused", async () => {
    const profile = join(process.env.HOME, ".profile");
    const outside = join(work, "elsewhere", "Other.brevane");
    mkdirSync(join(work, "elsewhere"));
    copyFileSync(file, outside);
    const calls = [
      ["save_document", { path: profile, document: JSON.parse(readFileSync(file, "utf8")) }],
      ["delete_from_disk", { path: outside }],
      ["read_document", { path: "/etc/hostname" }],
    ];
    const answers = await run.page(`
        const answers = [];
        for (const [name, args] of ${JSON.stringify(calls)}) {
          try {
            answers.push({ ok: await window.__BREVANE_HOST__.invoke(name, args) });
          } catch (error) {
            answers.push({ error: String(error?.message ?? error) });
          }
        }
        return answers;`);
    const refused = { error: "Brevane may only use files you chose or its own folders." };
    assert.deepEqual(answers, [refused, refused, refused]);
    assert.ok(!existsSync(profile));
    assert.ok(existsSync(outside));
  });
  await step("a file flipping to a link outside is never written through", async () => {
    // Another process swaps the screenplay's entry between a regular file and
    // a link to a file outside every allowed folder, each swap one rename,
    // while the page saves and exports to it 300 times each.
    const secret = join(work, "elsewhere", "secret.txt");
    writeFileSync(secret, "secret\n");
    const document = JSON.parse(readFileSync(file, "utf8"));
    const flip = `while :; do ln -s "$1" "$2.link" && mv -T "$2.link" "$2"; printf plain > "$2.file" && mv -T "$2.file" "$2"; done`;
    const flipper = spawn("sh", ["-c", flip, "flip", secret, file], { stdio: "ignore" });
    let answers;
    try {
      answers = await run.page(`
          const wrong = [];
          let refused = 0;
          for (const name of ["save_document", "export_pdf", "export_fdx"]) {
            for (let round = 0; round < 300; round += 1) {
              try {
                await window.__BREVANE_HOST__.invoke(name, { path: ${JSON.stringify(file)}, document: ${JSON.stringify(document)} });
              } catch (error) {
                const message = String(error?.message ?? error);
                if (message === "Brevane may only use files you chose or its own folders.") refused += 1;
                else wrong.push(name + ": " + message);
              }
            }
          }
          return { wrong: wrong.slice(0, 5), refused };`);
    } finally {
      flipper.kill();
    }
    assert.deepEqual(answers.wrong, []);
    assert.equal(readFileSync(secret, "utf8"), "secret\n");
  });
  await step("quit after opening", async () =>
    assert.deepEqual(await run.close(), { code: 0, signal: null }),
  );
} catch (error) {
  caught(error);
  run?.kill();
}
report("desktop document");
