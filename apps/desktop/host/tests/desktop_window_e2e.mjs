// The real desktop window end to end, under a virtual X server:
//
//   xvfb-run node desktop_window_e2e.mjs BREVANE UI_DIST SCREENSHOT.png
//
// Starts `brevane --smoke-test --hold`, reads its report of the running page
// (served files, call answers and refusals, a sub-frame's call, the held
// close request, a native peer link), inspects the window with xwininfo and xprop (x11-utils),
// then asks it to close as the system does and expects exit code 0. The
// expected policy is assembled here from the UI build itself, not from the
// program's code. Prints the start-up time the page reported.

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, readdirSync, readFileSync, statSync, unlinkSync } from "node:fs";
import { join } from "node:path";
import { createInterface } from "node:readline";

const [brevane, dist, screenshot] = process.argv.slice(2);
if (!screenshot) throw new Error("usage: desktop_window_e2e.mjs BREVANE UI_DIST SCREENSHOT.png");
const limitMs = 60_000;

// --- expectations from the UI build -------------------------------------------
function scriptsUnder(folder) {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.name.startsWith(".")) return [];
    if (entry.isDirectory()) return scriptsUnder(path);
    return entry.name.endsWith(".js") ? [path] : [];
  });
}
const hashSources = scriptsUnder(dist)
  .map((path) => `'sha256-${createHash("sha256").update(readFileSync(path)).digest("base64")}'`)
  .sort();
const expectedPolicy = [
  "default-src 'self'",
  ["script-src 'self' 'wasm-unsafe-eval'", ...hashSources].join(" "),
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' asset: data:",
  "connect-src 'self' ipc: http://ipc.brevane.localhost wss://signal.brevane.app",
  "frame-src 'self' blob:",
  "object-src 'self' blob:",
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");

// --- start the window and wait for its report ---------------------------------
if (existsSync(screenshot)) unlinkSync(screenshot);
const child = spawn(brevane, ["--smoke-test", "--hold", "--screenshot", screenshot], {
  stdio: ["pipe", "pipe", "inherit"],
});
const exited = new Promise((resolve) =>
  child.on("exit", (code, signal) => resolve({ code, signal })),
);
const lines = {};
const reported = new Promise((resolve, reject) => {
  const timer = setTimeout(() => reject(new Error("no smoke report within 60 s")), limitMs);
  createInterface({ input: child.stdout }).on("line", (line) => {
    const colon = line.indexOf(": ");
    if (colon > 0) lines[line.slice(0, colon)] = line.slice(colon + 2);
    if (line.startsWith("smoke-report: ")) {
      clearTimeout(timer);
      resolve(JSON.parse(line.slice("smoke-report: ".length)));
    }
  });
  exited.then(({ code }) => reject(new Error(`brevane ended early with code ${code}`)));
});

let report;
try {
  report = await reported;
} catch (error) {
  child.kill();
  throw error;
}

const failures = [];
function check(what, body) {
  try {
    body();
  } catch (error) {
    failures.push(`${what}: ${error.message}`);
  }
}

// --- the window as X sees it -------------------------------------------------
const x = (tool, ...args) => execFileSync(tool, args, { encoding: "utf8" });
const viewable = x("xwininfo", "-root", "-tree")
  .split("\n")
  .filter((line) => line.includes('"Brevane"'))
  .map((line) => line.trim().split(/\s+/)[0])
  .filter((id) => x("xwininfo", "-id", id).includes("Map State: IsViewable"));
check("one viewable window titled Brevane", () => assert.equal(viewable.length, 1));
const id = viewable[0];
if (id) {
  const info = x("xwininfo", "-id", id);
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)?.[1]);
  check("size 1440x900", () => assert.deepEqual([field("Width"), field("Height")], [1440, 900]));
  check("centred on the 1920x1200 screen", () =>
    assert.deepEqual([field("Absolute upper-left X"), field("Absolute upper-left Y")], [240, 150]),
  );

  const props = x("xprop", "-id", id);
  check("native title", () => {
    assert.match(props, /^WM_NAME\(STRING\) = "Brevane"$/m);
    assert.match(props, /^_NET_WM_NAME\(UTF8_STRING\) = "Brevane"$/m);
  });
  // Motif hints: flags 0x2 (decorations given), decorations 0 (none).
  check("undecorated", () =>
    assert.match(props, /^_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = 0x2, 0x0,/m),
  );
  check("minimum size 920x640, no maximum", () => {
    assert.match(props, /program specified minimum size: 920 by 640/);
    assert.doesNotMatch(props, /maximum size/);
  });
}

// --- the page's view ---------------------------------------------------------
for (const path of ["/", "/index", "/index.html", "/assets/missing.js"]) {
  check(`served ${path}`, () =>
    assert.deepEqual(report.files[path], {
      status: 200,
      type: "text/html",
      policy: expectedPolicy,
      page: true,
    }),
  );
}

const refused = (name) => ({ error: `Command ${name} not allowed by ACL` });
const expectedCalls = {
  installed_dictionaries: { ok: report.calls.installed_dictionaries?.ok },
  nope: { error: "Command nope not found" },
  "plugin:updater|check": refused("plugin:updater|check"),
  "plugin:nosuch|x": refused("plugin:nosuch|x"),
  "plugin:dialog|message": refused("plugin:dialog|message"),
  "plugin:window|maximize": refused("plugin:window|maximize"),
  "plugin:window|set_title": refused("plugin:window|set_title"),
  "plugin:window|is_maximized": { ok: false },
  "plugin:window|title": { error: "Command title not found" },
  "plugin:app|version": { ok: "0.1.6" },
};
check("calls", () => {
  assert.ok(Array.isArray(report.calls.installed_dictionaries?.ok), "a program command answers");
  assert.deepEqual(report.calls, expectedCalls);
});
check("a sub-frame cannot call", () =>
  assert.deepEqual(report.subFrame, {
    hostInjected: false,
    call: refused("installed_dictionaries"),
    peer: refused("plugin:peer|open"),
  }),
);
check("a message without the top frame's token is refused", () =>
  assert.deepEqual(report.untokened, refused("installed_dictionaries")),
);
check("injected inline code is refused by the policy and has no effect", () =>
  assert.deepEqual(report.injected, {
    violations: ["script-src", "script-src"],
    ran: [],
  }),
);
check("a close request is held while the page listens", () => {
  const { listen, close, heard, afterClose, unlisten } = report.closeHold;
  assert.equal(typeof listen.ok, "number");
  assert.deepEqual(close, { ok: null });
  assert.deepEqual(heard, [{ event: "window:close-requested", id: listen.ok, payload: null }]);
  assert.deepEqual(afterClose, { ok: false }, "the window still answers");
  assert.deepEqual(unlisten, { ok: null });
});

check("native peer links answer the page, which has no WebRTC of its own", () =>
  assert.deepEqual(report.peer, {
    rtc: "undefined",
    link: true,
    offer: true,
    buffered: { ok: 0 },
    notOpen: { error: "the peer link is not open yet" },
    badSignal: { error: "the session description does not parse" },
    close: { ok: null },
    closedSend: { error: "the peer link is unknown or closed" },
  }),
);

// --- close as the system does ------------------------------------------------
child.stdin.end("close\n");
let timer;
const { code, signal } = await Promise.race([
  exited,
  new Promise((resolve) => {
    timer = setTimeout(() => resolve({ code: "still running" }), limitMs);
  }),
]);
clearTimeout(timer);
if (code === "still running") child.kill();
check("closing ends the process with code 0", () =>
  assert.deepEqual({ code, signal }, { code: 0, signal: null }),
);
check("screenshot saved", () => assert.ok(statSync(screenshot).size > 0));

console.log(`startup-ms: ${lines["startup-ms"] ?? "not reported"}`);
if (failures.length > 0) {
  console.error(failures.join("\n"));
  process.exit(1);
}
console.log("desktop window: all checks passed");
