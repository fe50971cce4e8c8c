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
// from the home screen and expects the same text in the editor.

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";

const [brevane, brevaneDev, work] = process.argv.slice(2);
if (!work)
  throw new Error(
    "usage: desktop_document_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER",
  );
const limitMs = 60_000;
const file = join(work, "Pilot.brevane");
const heading = "INT. LIGHTHOUSE - NIGHT";
const action = "The lamp turns over a black sea.";

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

/** One held run of the window: `page(body)` runs an async function body in it. */
async function startWindow() {
  const child = spawn(brevane, ["--smoke-test", "--hold"], {
    stdio: ["pipe", "pipe", "inherit"],
    env: { ...process.env, BREVANE_TEST_DIALOG_PATH: file },
  });
  const exited = new Promise((resolve) =>
    child.on("exit", (code, signal) => resolve({ code, signal })),
  );
  const waiting = [];
  let ready;
  const started = new Promise((resolve, reject) => {
    ready = { resolve, reject };
  });
  createInterface({ input: child.stdout }).on("line", (line) => {
    if (line.startsWith("smoke-report: ")) ready.resolve();
    for (const prefix of ["eval-result: ", "eval-error: "]) {
      if (line.startsWith(prefix)) {
        const answer = line.slice(prefix.length);
        waiting.shift()?.(
          prefix === "eval-result: "
            ? { ok: JSON.parse(answer) }
            : { error: answer },
        );
      }
    }
  });
  exited.then(({ code }) =>
    ready.reject(new Error(`brevane ended early with code ${code}`)),
  );
  const guard = setTimeout(
    () => ready.reject(new Error("no smoke report within 60 s")),
    limitMs,
  );
  try {
    await started;
  } catch (error) {
    child.kill();
    throw error;
  } finally {
    clearTimeout(guard);
  }

  const page = async (body) => {
    const answer = new Promise((resolve) => waiting.push(resolve));
    child.stdin.write(`eval ${body.replace(/\s*\n\s*/g, " ")}\n`);
    const { ok, error } = await answer;
    if (error !== undefined) throw new Error(`page: ${error}`);
    return ok;
  };
  const close = async () => {
    child.stdin.end("close\n");
    let timer;
    const outcome = await Promise.race([
      exited,
      new Promise((resolve) => {
        timer = setTimeout(() => resolve({ code: "still running" }), limitMs);
      }),
    ]);
    clearTimeout(timer);
    if (outcome.code === "still running") child.kill();
    return outcome;
  };
  return { page, close, kill: () => child.kill() };
}

// Page-side helpers, put in front of each body: `until` waits for a
// condition the page reaches by itself (bounded, so a fault fails instead
// of hanging), `press` clicks the button with the given text or, for the
// home screen's start buttons, the given label.
const helpers = `
  const until = async (what, test) => {
    for (let i = 0; i < 600; i++) {
      const value = test();
      if (value) return value;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error("gave up waiting for " + what);
  };
  const press = (text) => {
    const button = [...document.querySelectorAll("button")].find(
      (b) => (b.textContent.trim() === text ||
          b.querySelector(".home-action__label")?.textContent === text) &&
        !b.disabled && !b.closest("[hidden]"));
    if (!button) throw new Error("no button " + text);
    button.click();
  };
  const status = () => document.querySelector(".status-message")?.textContent ?? "";
  const editor = () => document.querySelector(".ProseMirror");
`;
const inPage = (body) => `return (async () => { ${helpers} ${body} })();`;

const failures = [];
async function step(what, body) {
  try {
    await body();
  } catch (error) {
    failures.push(`${what}: ${error.message}`);
    throw error;
  }
}

let run;
try {
  // --- first run: write and save ---------------------------------------------
  run = await startWindow();
  await step("new screenplay, typed", async () => {
    const text = await run.page(
      inPage(`
        press("New Screenplay");
        const view = await until("the editor", editor);
        view.focus();
        document.execCommand("insertText", false, ${JSON.stringify(heading)});
        view.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
        document.execCommand("insertText", false, ${JSON.stringify(action)});
        return view.innerText;`),
    );
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });
  await step("save as", async () => {
    const shown = await run.page(
      inPage(`
        press("Save As…");
        await until("the save", () => status().startsWith("Saved"));
        const counts = [...document.querySelectorAll(".status-bar .status-item")].map((item) => item.textContent);
        return { status: status(), title: document.title, counts };`),
    );
    assert.deepEqual(shown, {
      status: "Saved Pilot.brevane",
      title: "Pilot — Brevane",
      counts: ["10 words", "1 scene", "1 page", "US Letter", "100%"],
    });
  });
  await step("the file on disk", () => {
    const saved = JSON.parse(readFileSync(file, "utf8"));
    const texts = saved.project.elements.map((element) => element.text);
    assert.ok(
      texts.includes(heading),
      `heading among ${JSON.stringify(texts)}`,
    );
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
    const text = await run.page(
      inPage(`
        press("Open Existing");
        const view = await until("the editor", () => editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
        return view.innerText;`),
    );
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });
  await step("quit after opening", async () =>
    assert.deepEqual(await run.close(), { code: 0, signal: null }),
  );
} catch (error) {
  if (failures.length === 0) failures.push(error.message);
  run?.kill();
}

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop document: all checks passed");
