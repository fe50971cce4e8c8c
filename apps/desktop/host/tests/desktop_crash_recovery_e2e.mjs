// The whole program killed under unsaved typing, in the real window under a
// virtual X server:
//
//   xvfb-run node desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. The first run types a scene into a new screenplay, waits for
// the recovery copy to appear on disk and is killed with SIGKILL, together
// with its web processes. The second run must greet the writer with the
// notice that one screenplay has unsaved work, and Recover must bring the
// typed text back as a new, unsaved screenplay.

import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
} from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";

const [brevane, work] = process.argv.slice(2);
if (!work)
  throw new Error("usage: desktop_crash_recovery_e2e.mjs BREVANE WORK_FOLDER");
const limitMs = 60_000;
const heading = "INT. SIGNAL BOX - NIGHT";
const action = "A lever shudders; the last train is late.";
const notice =
  "Brevane did not close normally last time. One screenplay has unsaved work you can get back.";
const dataHome = join(work, "data");
const recoveryDir = join(dataHome, "app.brevane.desktop", "recovery");
const home = {
  HOME: work,
  XDG_DATA_HOME: dataHome,
  XDG_CACHE_HOME: join(work, "cache"),
  XDG_CONFIG_HOME: join(work, "config"),
};

rmSync(work, { recursive: true, force: true });
mkdirSync(work, { recursive: true });

/** Waits until `test()` answers something truthy; gives up after `limitMs`. */
async function until(what, test) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/** Every process below `root`, by /proc. */
function descendants(root) {
  const parents = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(fields[1]));
    } catch {
      // the process ended while the list was read
    }
  }
  const found = [];
  const queue = [root];
  while (queue.length > 0) {
    const parent = queue.shift();
    for (const [pid, ppid] of parents) {
      if (ppid === parent) {
        found.push(pid);
        queue.push(pid);
      }
    }
  }
  return found;
}

/** The recovery copies on disk that hold `text`. */
const copiesHolding = (text) =>
  existsSync(recoveryDir)
    ? readdirSync(recoveryDir).filter(
        (name) =>
          name.endsWith(".json") &&
          readFileSync(join(recoveryDir, name), "utf8").includes(text),
      )
    : [];

/** One held run of the window: `page(body)` runs an async function body in it. */
async function startWindow() {
  const child = spawn(brevane, ["--smoke-test", "--hold"], {
    stdio: ["pipe", "pipe", "inherit"],
    env: { ...process.env, ...home },
  });
  const exited = new Promise((resolve) =>
    child.on("exit", (code, signal) => resolve({ code, signal })),
  );
  let ended = null;
  exited.then((outcome) => (ended = outcome));
  const waiting = [];
  let reported = false;
  createInterface({ input: child.stdout }).on("line", (line) => {
    if (line.startsWith("smoke-report: ")) reported = true;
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
  exited.then(() =>
    waiting.splice(0).forEach((resolve) => resolve({ error: "exited" })),
  );
  await until("the smoke report", () => reported || ended);
  if (ended) throw new Error(`brevane ended early with code ${ended.code}`);

  const page = async (body) => {
    const answer = new Promise((resolve) => waiting.push(resolve));
    child.stdin.write(
      `eval return (async () => { ${helpers} ${body} })();`.replace(
        /\s*\n\s*/g,
        " ",
      ) + "\n",
    );
    const { ok, error } = await answer;
    if (error !== undefined) throw new Error(`page: ${error}`);
    return ok;
  };
  /** SIGKILL to the program and every process it started, as a crash leaves them. */
  const crash = async () => {
    const family = [child.pid, ...descendants(child.pid)];
    for (const pid of family) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // already gone
      }
    }
    await exited;
    await until("the program's processes to end", () =>
      family.every((pid) => !existsSync(`/proc/${pid}`)),
    );
  };
  return { page, crash, exited };
}

// In the page: `wait` polls a condition the page reaches by itself (bounded),
// `press` clicks the enabled, visible button with the given text or, for the
// home screen's start buttons, the given label.
const helpers = `
  const wait = async (what, test) => {
    for (let i = 0; i < 600; i++) {
      const value = test();
      if (value) return value;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error("gave up waiting for " + what);
  };
  const press = (text, within = document) => {
    const button = [...within.querySelectorAll("button")].find(
      (b) => (b.textContent.trim() === text ||
          b.querySelector(".home-action__label")?.textContent === text) &&
        !b.disabled && !b.closest("[hidden]"));
    if (!button) throw new Error("no button " + text);
    button.click();
  };
  const editor = () => document.querySelector(".ProseMirror");
`;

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
  // --- first run: type, wait for the copy, crash ------------------------------
  run = await startWindow();
  await step("typed into a new screenplay", async () => {
    const text = await run.page(`
      press("New Screenplay");
      const view = await wait("the editor", editor);
      view.focus();
      document.execCommand("insertText", false, ${JSON.stringify(heading)});
      view.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });
  await step("the recovery copy on disk", () =>
    until("a recovery copy holding the typed text", () =>
      copiesHolding(action).length > 0,
    ),
  );
  await step("killed", async () => {
    await run.crash();
    assert.equal(copiesHolding(action).length, 1, "the copy outlives the crash");
  });

  // --- second run: the notice, then Recover ------------------------------------
  run = await startWindow();
  await step("the notice at start", async () => {
    const shown = await run.page(`
      const banner = await wait("the notice", () => document.querySelector(".home-recover"));
      return banner.querySelector(".home-recover__text").textContent;`);
    assert.equal(shown, notice);
  });
  await step("Recover brings the text back", async () => {
    const shown = await run.page(`
      press("Recover…");
      const item = await wait("the unsaved copy", () => document.querySelector(".recover__item"));
      press("Open", item);
      const view = await wait("the recovered text", () =>
        editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
      return { text: view.innerText, title: document.title };`);
    assert.match(shown.text, new RegExp(heading));
    assert.match(shown.text, new RegExp(action));
    assert.match(shown.title, /^• .* \(recovered\) — Brevane$/);
  });
} catch (error) {
  if (failures.length === 0) failures.push(error.message);
}
await run?.crash().catch(() => {});

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop crash recovery: all checks passed");
