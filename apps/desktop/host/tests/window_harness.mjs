// Driving the real window from the end-to-end tests. The program's held smoke-test mode
// (`brevane --smoke-test --hold`) prints "smoke-report: …" once the page answers, runs each
// "eval BODY" line it reads in the page and answers "eval-result: JSON" or "eval-error: TEXT",
// prints "page-message: TEXT" for a native message it answered itself, and ends on "close".

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import {
  existsSync,
  mkdirSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
} from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";

/** How long any one wait may take before the test gives up instead of hanging. */
export const limitMs = 60_000;

/** Waits until `test()` answers something truthy; gives up after `limitMs`. */
export async function until(what, test) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

/** The window sizes of a test's argument such as "1440x900,920x640", as [width, height] pairs. */
export const windowSizes = (list) =>
  list.split(",").map((size) => size.split("x").map(Number));

/** Every process below `root`, by /proc. */
export function descendants(root) {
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

/** Resident memory of process `pid` in MB (VmRSS). */
export function residentMb(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(/^VmRSS:\s+(\d+) kB/m.exec(status)[1]) / 1024;
}

/** The web process below the program `pid`. */
export function webProcess(pid) {
  const found = descendants(pid).find((child) => {
    try {
      return readFileSync(`/proc/${child}/cmdline`, "utf8").includes(
        "WebKitWebProcess",
      );
    } catch {
      return false;
    }
  });
  if (found === undefined) throw new Error("no web process");
  return found;
}

/**
 * Empties the test's work folder and answers the environment that keeps the program's home
 * folders in it, so a run neither reads nor leaves a user profile.
 */
export function freshWorkFolder(work) {
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  return {
    HOME: work,
    XDG_DATA_HOME: join(work, "data"),
    XDG_CACHE_HOME: join(work, "cache"),
    XDG_CONFIG_HOME: join(work, "config"),
  };
}

/** The recovery copies on disk under the home `freshWorkFolder` set up, by path. */
export function recoveryCopies(home) {
  const folder = join(home.XDG_DATA_HOME, "app.brevane.desktop", "recovery");
  if (!existsSync(folder)) return [];
  return readdirSync(folder)
    .filter((name) => name.endsWith(".json"))
    .map((name) => join(folder, name));
}

/** Every file below `folder` whose name ends with `ending`, by path. */
export function filesBelow(folder, ending) {
  return readdirSync(folder, { recursive: true })
    .map(String)
    .filter((name) => name.endsWith(ending))
    .map((name) => join(folder, name));
}

/** Saves the screen (ImageMagick's `import`) once the page has drawn two more frames. */
export async function saveScreenshot(run, file) {
  await run.page("await frames(); return true;");
  execFileSync("import", ["-window", "root", file]);
  assert.ok(statSync(file).size > 0);
}

/** The X window id of `run`'s window, once the X server shows it. */
export function windowOnScreen(run) {
  return until("the window on the X server", () => {
    try {
      return execFileSync(
        "xdotool",
        ["search", "--onlyvisible", "--pid", String(run.pid)],
        {
          encoding: "utf8",
        },
      )
        .trim()
        .split("\n")[0];
    } catch {
      return null; // xdotool exits 1 until the window is mapped
    }
  });
}

/**
 * Saves the window alone at each of `sizes` ([width, height] pairs, set with xdotool) as
 * `folder`/`name`-WIDTHxHEIGHT.png, once the page has the size and has drawn two more frames;
 * the window is left at the last size.
 */
export async function saveWindowShots(run, folder, name, sizes) {
  const id = await windowOnScreen(run);
  for (const [width, height] of sizes) {
    execFileSync("xdotool", ["windowsize", id, String(width), String(height)]);
    await until(`the page at ${width}x${height}`, () =>
      run.page(`return innerWidth === ${width} && innerHeight === ${height};`),
    );
    await run.page("await frames(); return true;");
    const file = join(folder, `${name}-${width}x${height}.png`);
    execFileSync("import", ["-window", id, file]);
    assert.ok(statSync(file).size > 0);
  }
}

// Page-side helpers put in front of each body: `wait` polls a condition the page reaches by
// itself (bounded, so a fault fails instead of hanging), `press` clicks the enabled, visible
// button with the given text or, for the home screen's start buttons, the given label;
// `pressRibbon` presses a ribbon control, opening first the folded group that holds it in a
// window too narrow for the whole tab. The others are the steps many tests share: typing lines into a new screenplay, a command of the
// ribbon's File tab, the home screen's samples and recovery copies, the page count in the
// status bar, and the Export or Print dialog set to a PDF without the title page.
const pageHelpers = `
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
  const pressRibbon = async (text) => {
    const panel = document.querySelector(".ribbon-panel");
    const find = (root) => [...root.querySelectorAll("button")].find(
      (b) => b.textContent.trim() === text && !b.disabled && !b.closest("[hidden]"));
    const direct = find(panel);
    if (direct) return direct.click();
    for (const fold of panel.querySelectorAll(".ribbon-group--folded .ribbon-group-button")) {
      fold.click();
      await frames();
      const menu = document.querySelector(".ribbon-group-menu");
      const button = menu && find(menu);
      if (button) return button.click();
      fold.click();
      await frames();
    }
    throw new Error("no ribbon button " + text);
  };
  const status = () => document.querySelector(".status-message")?.textContent ?? "";
  const editor = () => document.querySelector(".ProseMirror");
  const frames = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const keydown = (target, key, extra = {}) => target.dispatchEvent(
    new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true, ...extra }));
  const newScreenplay = async (...lines) => {
    press("New Screenplay");
    const view = await wait("the editor", editor);
    view.focus();
    lines.forEach((line, i) => {
      if (i > 0) keydown(view, "Enter");
      document.execCommand("insertText", false, line);
    });
    return view;
  };
  const fromFileTab = async (command) => {
    press("File");
    await wait("the File tab", () => document.getElementById("ribbon-panel-file"));
    press(command);
  };
  const openSample = async (name) => {
    press("Sample Scripts");
    const dialog = await wait("the samples", () => document.querySelector(".samples-dialog"));
    const card = [...dialog.querySelectorAll(".samples-dialog__card")].find(
      (item) => item.querySelector(".samples-dialog__name")?.textContent === name);
    if (!card) throw new Error("no sample card");
    card.click();
    await wait("the sample chosen", () => card.getAttribute("aria-selected") === "true");
    press("Open Sample", dialog);
    return wait("the editor", () => editor()?.innerText.trim() && editor());
  };
  const recoverCopy = async (text) => {
    press("Recover…");
    const item = await wait("the unsaved copy", () => document.querySelector(".recover__item"));
    press("Open", item);
    return wait("the recovered text", () => editor()?.innerText.includes(text) && editor());
  };
  const statusPages = async () => {
    const pages = await wait("the page count", () =>
      [...document.querySelectorAll(".status-bar .status-item")]
        .map((item) => /^(\\d+) pages?$/.exec(item.textContent))
        .find(Boolean));
    return Number(pages[1]);
  };
  const titlePageOption = (dialog) => [...dialog.querySelectorAll(".export-option__label")]
    .find((label) => label.textContent.trim() === "Title page")?.querySelector("input");
  const pdfWithoutTitlePage = async (dialog) => {
    const pdf = dialog.querySelector('input[name="export-format"][value="pdf"]');
    if (!pdf.checked) pdf.click();
    const titlePage = titlePageOption(dialog);
    if (!titlePage) throw new Error("no Title page option");
    if (titlePage.checked) titlePage.click();
    await wait("the title page left out", () => !titlePage.checked);
  };
`;

/**
 * Starts the held window with `env` added to this process's environment and waits for its
 * report. `page(body)` runs an async function body in the page and answers what it returns;
 * `close()` asks the program to close and answers how it ended; `crash()` kills it and every
 * process it started, as a crash leaves them; `messages` collects its native messages.
 */
export async function startHeldWindow(brevane, env = {}) {
  const child = spawn(brevane, ["--smoke-test", "--hold"], {
    stdio: ["pipe", "pipe", "inherit"],
    env: { ...process.env, ...env },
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
  try {
    await until("the smoke report", () => reported || ended);
  } catch (error) {
    child.kill();
    throw error;
  }
  if (ended) throw new Error(`brevane ended early with code ${ended.code}`);

  const page = async (body) => {
    if (ended) throw new Error("the program has ended");
    const answer = new Promise((resolve) => waiting.push(resolve));
    child.stdin.write(
      `eval return (async () => { ${pageHelpers} ${body} })();`.replace(
        /\s*\n\s*/g,
        " ",
      ) + "\n",
    );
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
  return {
    pid: child.pid,
    page,
    close,
    crash,
    exited,
    messages,
    ended: () => ended,
    kill: () => child.kill(),
  };
}

/**
 * Test steps that record each failure by name and stop the run at the first. `caught` records
 * an error thrown outside the steps (one a step threw is recorded already); `report` prints the
 * outcome under the test's name and ends the process with code 1 on any failure.
 */
export function stepRunner() {
  const failures = [];
  const step = async (what, body) => {
    try {
      await body();
    } catch (error) {
      failures.push(`${what}: ${error.message}`);
      throw error;
    }
  };
  const caught = (error) => {
    if (failures.length === 0) failures.push(error.message);
  };
  const report = (name) => {
    if (failures.length > 0) {
      console.error(failures.join("\n"));
      process.exit(1);
    }
    console.log(`${name}: all checks passed`);
  };
  return { failures, step, caught, report };
}
