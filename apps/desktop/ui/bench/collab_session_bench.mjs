#!/usr/bin/env node
// The live session in Node, on a feature-length screenplay: a host and three guests (real
// editors with the script editor's plug-ins, in-memory signaling and peer links from
// tests/support/collabFakes) type 1,000 single characters in turn, each applied by the host and
// confirmed to every copy (once with the editor's plug-ins, once without them, which leaves the
// session's own share); and `diffDocument` after one change of the metadata. Beside them, the
// peer figures: the same 1,000 steps (at the same elements) through plain prosemirror-collab
// states without the session or the editor's plug-ins, once with every caret left at the start
// and once with each writer's caret where it types, as the session's writers have it (a caret
// deep in the script is looked up again in every new document); and one JSON.stringify of the
// document (a whole-document comparison's least work).
//
//   node bench/collab_session_bench.mjs FILE.brevane [RUNS]    (from apps/desktop/ui; default 5)
//
// FILE.brevane is the generated feature script (build/bin/brevane-feature-script OUT.brevane).
// Figures are medians in milliseconds (a `_mean` key: the mean), and the session's over the
// peer's as plain ratios (`_ratio` keys); nothing here passes or fails.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { build } from "vite";

const [file, runsText = "5"] = process.argv.slice(2);
if (!file) {
  console.error("usage: node bench/collab_session_bench.mjs FILE.brevane [RUNS]");
  process.exit(2);
}
const runs = Math.max(1, Number.parseInt(runsText, 10) || 5);
const document = JSON.parse(readFileSync(file, "utf8"));
const uiDir = resolve(dirname(fileURLToPath(import.meta.url)), "..");

const dir = mkdtempSync(join(tmpdir(), "brevane-collab-bench-"));
try {
  const entry = join(dir, "entry.ts");
  const at = (path) => JSON.stringify(join(uiDir, path));
  writeFileSync(
    entry,
    [
      `export { FakeNetwork, Writer } from ${at("tests/support/collabFakes")};`,
      `export { diffDocument } from ${at("src/collab/documentPatches")};`,
      `export { scriptToEditorDoc } from ${at("src/editor/convert/toEditor")};`,
      `export { collab, receiveTransaction, sendableSteps } from ${at("node_modules/prosemirror-collab/dist/index.js")};`,
      `export { EditorState, TextSelection } from ${at("node_modules/prosemirror-state/dist/index.js")};`,
    ].join("\n"),
  );
  await build({
    configFile: false,
    root: uiDir,
    logLevel: "silent",
    build: {
      outDir: join(dir, "out"),
      emptyOutDir: true,
      minify: false,
      target: "node20",
      lib: { entry, formats: ["es"], fileName: () => "collab.mjs" },
    },
  });
  const C = await import(pathToFileURL(join(dir, "out/collab.mjs")).href);
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const mean = (list) => list.reduce((sum, value) => sum + value, 0) / list.length;

  async function sessionRun(plugins) {
    const net = new C.FakeNetwork();
    const host = new C.Writer(net, structuredClone(document), "Host", plugins);
    host.session.start();
    await net.settle();
    const writers = [host];
    for (let i = 0; i < 3; i++) {
      const guest = new C.Writer(net, structuredClone(document), `Guest ${i + 1}`, plugins);
      guest.session.join(host.session.getSnapshot().code);
      await net.settle();
      host.session.allow(host.session.getSnapshot().requests[0].id);
      await net.settle();
      writers.push(guest);
    }
    const start = performance.now();
    for (let i = 0; i < 1000; i++) {
      const writer = writers[i % writers.length];
      writer.type("x", (i * 7) % writer.state.doc.childCount);
      await net.settle();
    }
    const time = performance.now() - start;
    const same = writers.every((w) => w.state.doc.eq(host.state.doc));
    if (!same) throw new Error("the copies differ");
    return time;
  }

  /** The peer's run; with `carets`, each writer's caret is placed where it types. */
  function plainRun(carets) {
    const doc = C.scriptToEditorDoc(document.project);
    const states = ["h", "a", "b", "c"].map((clientID) =>
      C.EditorState.create({ doc, plugins: [C.collab({ clientID })] }),
    );
    const start = performance.now();
    for (let i = 0; i < 1000; i++) {
      const who = i % 4;
      // The end of the same element the session's writer types into, found the same way.
      const index = (i * 7) % states[who].doc.childCount;
      let pos = 0;
      for (let e = 0; e <= index; e++) pos += states[who].doc.child(e).nodeSize;
      const tr = states[who].tr;
      if (carets) tr.setSelection(C.TextSelection.create(tr.doc, pos - 1));
      states[who] = states[who].apply(tr.insertText("x", pos - 1));
      const sent = C.sendableSteps(states[who]);
      const ids = sent.steps.map(() => sent.clientID);
      for (let k = 0; k < 4; k++)
        states[k] = states[k].apply(C.receiveTransaction(states[k], sent.steps, ids));
    }
    return performance.now() - start;
  }

  const session = [];
  const bare = [];
  const plain = [];
  const plainCarets = [];
  for (let i = 0; i < runs; i++) {
    session.push(await sessionRun());
    bare.push(await sessionRun([]));
    plain.push(plainRun(false));
    plainCarets.push(plainRun(true));
  }
  const changed = {
    ...document,
    project: { ...document.project, metadata: { ...document.project.metadata, title: "Changed" } },
  };
  const diffs = [];
  const stringify = [];
  for (let i = 0; i < 200; i++) {
    let start = performance.now();
    C.diffDocument(document, changed);
    diffs.push(performance.now() - start);
    start = performance.now();
    JSON.stringify(changed);
    stringify.push(performance.now() - start);
  }
  console.log(
    JSON.stringify(
      {
        session_1000_steps_host_and_3_guests: median(session),
        session_1000_steps_host_and_3_guests_mean: mean(session),
        session_1000_steps_editors_without_plugins: median(bare),
        peer_plain_prosemirror_collab_1000_steps: median(plain),
        peer_plain_prosemirror_collab_1000_steps_carets_where_typed: median(plainCarets),
        peer_plain_prosemirror_collab_1000_steps_carets_where_typed_mean: mean(plainCarets),
        // The session over the peer with its carets where typed, of the medians and the means.
        session_over_peer_ratio: median(session) / median(plainCarets),
        session_over_peer_ratio_of_means: mean(session) / mean(plainCarets),
        diff_document_one_change: median(diffs),
        peer_json_stringify_document: median(stringify),
      },
      null,
      2,
    ),
  );
} finally {
  rmSync(dir, { recursive: true, force: true });
}
// The sessions' keep-alive timers would hold the process open after the figures are printed.
process.exit(0);
