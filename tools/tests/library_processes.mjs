// Two processes sharing one library, and multi-file operations cut off at
// any point, through brevane-invoke with scratch HOME and XDG folders.
//
// - Two `--script` processes change library.json at the same time (60
//   favourites and 40 new projects each, five rounds): every change lands;
//   so do three at once whose lock file is a link to nothing.
// - duplicate_project and issue_revision are ended by SIGKILL at a random
//   step of their progress (BREVANE_TEST_KILL_AT, honoured by test builds),
//   60 times each: no partial copy is ever listed, an issue folder never
//   holds files of two issues, a library snapshot removes the partial
//   folders the killed runs left, and the next operation clears them too.
//
//   node library_processes.mjs BREVANE-INVOKE

import { execFile } from "node:child_process";
import {
  existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, finishChecks } from "./checks.mjs";

const invoke = process.argv[2];
const work = mkdtempSync(join(tmpdir(), "library-processes-"));
const kills = 60;

// A fixed seed, so a failing kill point can be found again.
let seed = 66;
const random = (n) => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed % n;
};

const document = (title) => ({
  format: "Brevane", format_version: 1,
  project: {
    id: "abcdef00-0000-4000-8000-00000000000a",
    metadata: { title, author: "", contact: "", notes: "" },
    title_page: { title: "", credit: "", authors: [], source: "", contact: "", date: "" },
    settings: { page_size: "letter", language: "en" },
    elements: [{ id: "10000000-0000-4000-8000-000000000001", type: "action", text: "Rain falls." }],
  },
});

function home(name) {
  const folder = join(work, name);
  rmSync(folder, { recursive: true, force: true });
  mkdirSync(folder, { recursive: true });
  return { HOME: folder, XDG_DATA_HOME: join(folder, "data"), XDG_CONFIG_HOME: join(folder, "config") };
}

function run(env, args, extra = {}) {
  return new Promise((resolve) => {
    execFile(invoke, args, { env: { ...process.env, ...env, ...extra }, maxBuffer: 1 << 26 },
      (error, stdout, stderr) => resolve({ status: error ? error.code : 0, signal: error?.signal ?? null, out: stdout, err: stderr }));
  });
}
let scripts = 0;
function script(env, lines, extra) {
  const path = join(work, `script-${(scripts += 1)}`);
  writeFileSync(path, lines.map(([name, args]) => `${name} ${JSON.stringify(args)}`).join("\n") + "\n");
  return run(env, ["--script", path], extra);
}
const library = (env) => JSON.parse(readFileSync(join(env.XDG_DATA_HOME, "app.brevane.desktop", "library.json"), "utf8"));

// --- two processes, one library -------------------------------------------------
async function concurrentChanges(round, { writers = ["A", "B"], damagedLock = false } = {}) {
  const env = home(`together-${round}`);
  // 120 screenplays already listed, written straight into the library file.
  const ids = [];
  const items = [];
  for (let i = 0; i < 120; i += 1) {
    ids.push(`abcdef00-0000-4000-8000-${String(i).padStart(12, "0")}`);
    items.push({ id: ids[i], kind: "screenplay", path: join(env.HOME, `S${i}.brevane`), added_at: 1 });
  }
  const app = join(env.XDG_DATA_HOME, "app.brevane.desktop");
  mkdirSync(app, { recursive: true });
  writeFileSync(join(app, "library.json"), JSON.stringify({ version: 1, storage: {}, items, recent: [] }));
  // A lock file left as a link to nothing: it is replaced, never skipped.
  if (damagedLock) symlinkSync(join(work, "nowhere"), join(app, "library.json.lock"));
  const share = 120 / writers.length;
  const lines = (who, from) => {
    const out = [];
    for (let i = 0; i < share; i += 1) {
      out.push(["set_favorite", { id: ids[from + i], favorite: true }]);
      if (i < 40) out.push(["create_project", { title: `${who} ${i}`, document: document(`${who} ${i}`) }]);
    }
    return out;
  };
  const runs = await Promise.all(writers.map((who, index) => script(env, lines(who, index * share))));
  check(`round ${round} every writer ran`, runs.every((r) => r.status === 0), runs.map((r) => r.err).join(""));
  const after = library(env);
  const favourites = after.items.filter((item) => item.favorite).length;
  const projects = after.items.filter((item) => item.kind === "project").length;
  check(`round ${round} all kept`, favourites === 120 && projects === 40 * writers.length,
    `${favourites} favourites, ${projects} projects`);
}

// --- duplicate_project cut off -------------------------------------------------
const listing = (folder) => (existsSync(folder) ? readdirSync(folder).sort() : []);

async function killedDuplicates() {
  const env = home("duplicate");
  const projects = join(env.HOME, "Documents", "Brevane", "Projects");
  let r = await script(env, [["create_project", { title: "Heist", document: document("Heist") }]]);
  const heist = join(projects, "Heist");
  const scenes = [];
  for (let i = 1; i < 10; i += 1) {
    scenes.push(["create_screenplay_in_project", { folder: heist, name: `Part ${i}`, document: document(`Part ${i}`) }]);
  }
  r = await script(env, scenes);
  check("duplicate setup", r.status === 0, r.err);
  const whole = listing(heist);
  // One step per file copied, one when the copy is complete, one once it is in place.
  const steps = whole.length + 2;
  let killed = 0;
  let partials = 0;
  for (let i = 0; i < kills; i += 1) {
    const at = 1 + random(steps);
    r = await run(env, ["duplicate_project", JSON.stringify({ folder: heist })], { BREVANE_TEST_KILL_AT: String(at) });
    killed += r.signal === "SIGKILL" ? 1 : 0;
    partials += listing(projects).some((name) => name.startsWith(".brevane-partial-")) ? 1 : 0;
    // Whatever the library lists, and whatever a fresh snapshot adopts, is a whole copy.
    const snapshot = await run(env, ["library_snapshot", "{}"]);
    const listed = JSON.parse(snapshot.out || "{}").entries ?? [];
    const partial = listed.filter((entry) => entry.kind === "project" &&
      JSON.stringify(listing(entry.path)) !== JSON.stringify(whole));
    const hidden = listed.filter((entry) => entry.path.split("/").pop().startsWith("."));
    check(`duplicate killed at ${at}: only whole copies listed`, snapshot.status === 0 &&
      partial.length === 0 && hidden.length === 0, JSON.stringify(partial.concat(hidden)));
    check(`duplicate killed at ${at}: the snapshot removed the partial copy`,
      listing(projects).every((name) => !name.startsWith(".brevane-partial-")), JSON.stringify(listing(projects)));
  }
  check("every duplicate run was killed, some leaving a partial copy", killed === kills && partials > 0,
    `${killed} of ${kills}, ${partials}`);
  r = await run(env, ["duplicate_project", JSON.stringify({ folder: heist })]);
  check("the next duplicate clears the partial copies", r.status === 0 &&
    listing(projects).every((name) => !name.startsWith(".")), JSON.stringify(listing(projects)));
}

// --- issue_revision cut off ----------------------------------------------------
async function killedIssues() {
  const env = home("issue");
  const parent = join(env.HOME, "Documents", "Brevane", "Exports", "Pilot Issues");
  const folder = join(parent, "Blue");
  const names = ["script.pdf", "pages.pdf", "title.pdf"];
  const issue = (title) => ({ folder, files: names.map((name) => ({ name, document: document(title), options: { content: "script" } })) });
  let r = await run(env, ["issue_revision", JSON.stringify(issue("Issue 0"))]);
  check("first issue", r.status === 0, r.err);
  writeFileSync(join(folder, "notes.txt"), "the writer's own file");
  const titles = () => names.map((name) => {
    const text = readFileSync(join(folder, name), "latin1");
    return /\/Title \(([^)]*)\)/.exec(text)?.[1];
  });
  // One step per file written, one once the folder is in place.
  const steps = names.length + 1;
  let current = "Issue 0";
  let killed = 0;
  let partials = 0;
  for (let i = 1; i <= kills; i += 1) {
    const at = 1 + random(steps);
    r = await run(env, ["issue_revision", JSON.stringify(issue(`Issue ${i}`))], { BREVANE_TEST_KILL_AT: String(at) });
    killed += r.signal === "SIGKILL" ? 1 : 0;
    partials += listing(parent).length > 1 ? 1 : 0;
    const found = titles();
    const one = found.every((title) => title === found[0]);
    check(`issue killed at ${at}: one issue only`, one && (found[0] === current || found[0] === `Issue ${i}`),
      JSON.stringify(found));
    current = found[0];
    check(`issue killed at ${at}: the writer's file stays`, existsSync(join(folder, "notes.txt")));
  }
  check("every issue run was killed, some leaving a partial folder", killed === kills && partials > 0,
    `${killed} of ${kills}, ${partials}`);
  r = await run(env, ["library_snapshot", "{}"]);
  check("a snapshot removes the partial folders of the killed issues", r.status === 0 &&
    JSON.stringify(listing(parent)) === '["Blue"]', JSON.stringify(listing(parent)));
  r = await run(env, ["issue_revision", JSON.stringify(issue("Last"))]);
  check("the next issue is whole and clears what was left", r.status === 0 &&
    titles().every((title) => title === "Last") &&
    JSON.stringify(listing(parent)) === '["Blue"]' &&
    JSON.stringify(listing(folder)) === JSON.stringify([...names, "notes.txt"].sort()),
    JSON.stringify(listing(parent)));
}

for (let round = 1; round <= 5; round += 1) await concurrentChanges(round);
await concurrentChanges(6, { writers: ["A", "B", "C"], damagedLock: true });
await killedDuplicates();
await killedIssues();
rmSync(work, { recursive: true, force: true });
finishChecks();
