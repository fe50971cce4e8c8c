// The page's web process dying in the real window, under a virtual X server:
//
//   xvfb-run node desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER. It types a scene into a new screenplay, waits for the
// recovery copy to appear on disk and kills the page's process
// (WebKitWebProcess, a descendant of the program): the page must come back
// by itself, offer the copy, and recovering it must bring the typed text
// back. Then the page's process is killed again and again: the program must
// report its message (answered by the held smoke test), end with exit code
// 1, and leave the recovery copy on disk. The limit on reloads counts ends
// within a span of time, so the test kills until the message comes, without
// assuming how many kills fit in the span on this machine.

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
  throw new Error("usage: desktop_page_crash_e2e.mjs BREVANE WORK_FOLDER");
const limitMs = 60_000;
const heading = "EXT. HARBOUR WALL - DAWN";
const action = "Gulls argue over a broken net.";
const dataHome = join(work, "data");
const recoveryDir = join(dataHome, "app.brevane.desktop", "recovery");
const maxRestarts = 3; // the shell's max_page_restarts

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

/** The pid of the program's web process other than `previous`, or null. */
function webProcess(root, previous) {
  for (const pid of descendants(root)) {
    if (pid === previous) continue;
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (command.split("\0")[0].endsWith("WebKitWebProcess")) return pid;
    } catch {
      // gone meanwhile
    }
  }
  return null;
}

const recoveryCopies = () =>
  existsSync(recoveryDir)
    ? readdirSync(recoveryDir).filter((name) => name.endsWith(".json"))
    : [];

// --- the held window ---------------------------------------------------------------------------
const home = {
  HOME: work,
  XDG_DATA_HOME: dataHome,
  XDG_CACHE_HOME: join(work, "cache"),
  XDG_CONFIG_HOME: join(work, "config"),
};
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
const messages = [];
let reported = false;
createInterface({ input: child.stdout }).on("line", (line) => {
  if (line.startsWith("smoke-report: ")) reported = true;
  if (line.startsWith("page-message: "))
    messages.push(line.slice("page-message: ".length));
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

/** Runs an async function body in the page; rejects with the page's error. */
async function page(body) {
  if (ended) throw new Error("the program has ended");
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

/** Kills the current web process and returns its pid. */
async function killWebProcess(previous) {
  const pid = await until("the page's process", () =>
    webProcess(child.pid, previous),
  );
  process.kill(pid, "SIGKILL");
  return pid;
}

/**
 * Polls `body` until it answers something truthy. The page is being loaded
 * afresh meanwhile, so `body` must not wait in the page (a navigation could
 * drop its answer), and a failed evaluation counts as not yet.
 */
const pageBack = (what, body) =>
  until(what, async () => {
    try {
      return await page(body);
    } catch (error) {
      if (ended) throw error;
      return null;
    }
  });

const failures = [];
async function step(what, body) {
  try {
    await body();
  } catch (error) {
    failures.push(`${what}: ${error.message}`);
    throw error;
  }
}

try {
  await until("the smoke report", () => reported || ended);
  assert.equal(ended, null, "brevane ended before its report");

  await step("typed into a new screenplay", async () => {
    const text = await page(`
      press("New Screenplay");
      const view = await wait("the editor", editor);
      view.focus();
      document.execCommand("insertText", false, ${JSON.stringify(heading)});
      view.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, ${JSON.stringify(action)});
      return view.innerText;`);
    assert.match(text, new RegExp(action));
  });

  let firstCopy;
  await step("the recovery copy on disk", async () => {
    [firstCopy] = await until(
      "a recovery copy",
      () => recoveryCopies().length > 0 && recoveryCopies(),
    );
    const stored = JSON.parse(
      readFileSync(join(recoveryDir, firstCopy), "utf8"),
    );
    assert.match(JSON.stringify(stored), new RegExp(action));
  });

  let killed = await killWebProcess(null);
  let kills = 1;

  await step("the page comes back and offers the copy", async () => {
    const value = await pageBack(
      "the recovery offer",
      `return document.body?.dataset.hostReady !== undefined &&
        (document.querySelector(".home-recover")?.textContent ?? false);`,
    );
    assert.match(value, /One screenplay has unsaved work you can get back\./);
  });

  await step("recovering brings the typed text back", async () => {
    const text = await page(`
      press("Recover…");
      const item = await wait("the list", () => document.querySelector(".recover__item"));
      press("Open", item);
      const view = await wait("the recovered text", () =>
        editor()?.innerText.includes(${JSON.stringify(action)}) && editor());
      return view.innerText;`);
    assert.match(text, new RegExp(heading));
    assert.match(text, new RegExp(action));
  });

  await step(
    "a page that keeps dying ends in the message and a clean exit",
    async () => {
      while (!ended && kills < 20) {
        // A page that has loaded again: killing its process while WebKit is
        // still starting it is a different fault from the one under test.
        await pageBack(
          "the page after a reload",
          `return document.body?.dataset.hostReady !== undefined;`,
        ).catch((error) => {
          if (!ended) throw error;
        });
        if (ended) break;
        killed = await killWebProcess(killed);
        kills += 1;
        await until(
          "the next page or the end",
          () => ended || webProcess(child.pid, killed),
        );
      }
      assert.deepEqual(await exited, { code: 1, signal: null });
      assert.ok(
        kills > maxRestarts,
        `gave up after ${kills} ends of the page's process`,
      );
      assert.deepEqual(messages, ["Brevane stopped working"]);
      assert.ok(
        recoveryCopies().includes(firstCopy),
        "the first recovery copy is still on disk",
      );
    },
  );
} catch (error) {
  if (failures.length === 0) failures.push(error.message);
}
if (!ended) child.kill();

if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop page crash: all checks passed");
