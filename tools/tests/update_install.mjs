// Checking for, downloading and installing a release through brevane-invoke
// against a loopback HTTPS server with an authority made here by openssl,
// and a minisign key pair made here with Node's Ed25519 and BLAKE2b. The
// program reads the endpoint, key, running version, install root and
// authority from the BREVANE_TEST_* variables its test builds honour. An
// install cut off by SIGKILL at a chosen step (BREVANE_TEST_KILL_AT) leaves
// `current` on a whole release and nothing that the next start keeps.
//
//   node update_install.mjs BREVANE-INVOKE

import { execFile } from "node:child_process";
import { createHash, generateKeyPairSync, randomBytes, sign } from "node:crypto";
import {
  existsSync, lstatSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, readlinkSync, rmSync,
  symlinkSync, writeFileSync,
} from "node:fs";
import { createServer } from "node:https";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { makeCertificates } from "./loopback_https.mjs";
import { check, finishChecks } from "./checks.mjs";

const invoke = process.argv[2];
const work = mkdtempSync(join(tmpdir(), "update-install-"));

// --- minisign keys and signatures ---------------------------------------------
function makeKey() {
  const { publicKey, privateKey } = generateKeyPairSync("ed25519");
  const raw = Buffer.from(publicKey.export({ format: "jwk" }).x, "base64url");
  const id = randomBytes(8);
  const file = "untrusted comment: minisign public key\n" +
    Buffer.concat([Buffer.from("Ed"), id, raw]).toString("base64") + "\n";
  return { id, privateKey, encoded: Buffer.from(file).toString("base64") };
}

function signFile(key, bytes, { comment = "timestamp:1700000000\tfile:brevane.tar.gz", editComment } = {}) {
  const hash = createHash("blake2b512").update(bytes).digest();
  const signature = sign(null, hash, key.privateKey);
  const global = sign(null, Buffer.concat([signature, Buffer.from(comment)]), key.privateKey);
  const file = "untrusted comment: signature from minisign secret key\n" +
    Buffer.concat([Buffer.from("ED"), key.id, signature]).toString("base64") + "\n" +
    `trusted comment: ${editComment ?? comment}\n` + global.toString("base64") + "\n";
  return Buffer.from(file).toString("base64");
}

// --- packages: a small ustar writer, so hostile names can be written too -------
function tarHeader(name, { size = 0, type = "0", mode = 0o644, link = "" }) {
  const header = Buffer.alloc(512);
  const put = (text, at, length) => header.write(text, at, length, "utf8");
  const octal = (value, length) => put(value.toString(8).padStart(length - 1, "0") + "\0", 0, 0);
  put(name, 0, 100);
  put(mode.toString(8).padStart(7, "0") + "\0", 100, 8);
  put("0000000\0", 108, 8);
  put("0000000\0", 116, 8);
  put(size.toString(8).padStart(11, "0") + "\0", 124, 12);
  put("00000000000\0", 136, 12);
  put("        ", 148, 8);
  put(type, 156, 1);
  put(link, 157, 100);
  put("ustar\0" + "00", 257, 8);
  void octal;
  let sum = 0;
  for (const byte of header) sum += byte;
  put(sum.toString(8).padStart(6, "0") + "\0 ", 148, 8);
  return header;
}

function tarGz(entries) {
  const parts = [];
  for (const entry of entries) {
    const data = Buffer.from(entry.data ?? "");
    parts.push(tarHeader(entry.name, { ...entry, size: entry.type ? 0 : data.length }));
    if (!entry.type) parts.push(data, Buffer.alloc((512 - (data.length % 512)) % 512));
  }
  parts.push(Buffer.alloc(1024));
  return gzipSync(Buffer.concat(parts));
}

const fakeProgram = '#!/bin/sh\nprintf "%s\\n" "$0" "$@" > "$UPDATE_MARKER"\nexit 0\n';
const release = (extra = []) => tarGz([
  { name: "bin/", type: "5", mode: 0o755 },
  { name: "bin/brevane", data: fakeProgram, mode: 0o755 },
  { name: "share/brevane/notes.txt", data: "0.2.0\n" },
  { name: "share/brevane/latest", type: "2", link: "notes.txt" },
  ...extra,
]);

// --- the server ------------------------------------------------------------------
let manifest = {};
const files = {};
function startServer() {
  const server = createServer(
    { key: readFileSync(join(work, "server.key")), cert: readFileSync(join(work, "server.pem")) },
    (req, res) => {
      if (req.url === "/latest.json") {
        res.writeHead(200).end(typeof manifest === "string" ? manifest : JSON.stringify(manifest));
      } else if (req.url === "/huge.tar.gz") {
        // Announces more than a package may be; never sends it.
        res.writeHead(200, { "Content-Length": String(600 * 1024 * 1024) });
        res.write(Buffer.alloc(10));
      } else if (req.url.startsWith("/chunked/") && files[req.url.slice(9)]) {
        // No Content-Length: the body goes out in chunks.
        const body = files[req.url.slice(9)];
        res.writeHead(200);
        for (let at = 0; at < body.length; at += 65536) res.write(body.subarray(at, at + 65536));
        res.end();
      } else if (files[req.url.slice(1)]) {
        res.writeHead(200, { "Content-Length": String(files[req.url.slice(1)].length) });
        res.end(files[req.url.slice(1)]);
      } else {
        res.writeHead(404).end();
      }
    },
  );
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let baseEnv = {};
function run(args, env = {}) {
  return new Promise((resolve) => {
    execFile(invoke, args, { encoding: "buffer", env: { ...process.env, ...baseEnv, ...env }, maxBuffer: 1 << 26 },
      (error, stdout, stderr) =>
        resolve({ status: error ? error.code : 0, out: stdout.toString(), err: stderr.toString() }));
  });
}
let scripts = 0;
function script(lines, env, events) {
  const path = join(work, `script-${(scripts += 1)}`);
  writeFileSync(path, lines.map(([name, args]) => `${name} ${JSON.stringify(args ?? {})}`).join("\n") + "\n");
  return run(["--script", path, ...(events ? ["--events", events] : [])], env);
}

// A scratch install root running 0.1.6.
const root = join(work, "root");
function freshRoot() {
  rmSync(root, { recursive: true, force: true });
  mkdirSync(join(root, "versions", "0.1.6", "bin"), { recursive: true });
  writeFileSync(join(root, "versions", "0.1.6", "bin", "brevane"), "old program\n", { mode: 0o755 });
  symlinkSync("versions/0.1.6", join(root, "current"));
}
const rootUnchanged = () =>
  readlinkSync(join(root, "current")) === "versions/0.1.6" &&
  JSON.stringify(readdirSync(join(root, "versions"))) === '["0.1.6"]' &&
  readFileSync(join(root, "versions", "0.1.6", "bin", "brevane"), "utf8") === "old program\n";

async function main() {
  makeCertificates(work);
  const key = makeKey();
  const other = makeKey();
  const server = await startServer();
  const base = `https://127.0.0.1:${server.address().port}`;
  baseEnv = {
    BREVANE_TEST_UPDATE_ENDPOINT: `${base}/latest.json`, BREVANE_TEST_UPDATE_PUBKEY: key.encoded,
    BREVANE_TEST_CURRENT_VERSION: "0.1.6", BREVANE_TEST_UPDATE_ROOT: root,
    BREVANE_TEST_CA_FILE: join(work, "ca.pem"), UPDATE_MARKER: join(work, "marker"),
  };
  freshRoot();
  files["good.tar.gz"] = release();
  const good = { url: `${base}/good.tar.gz`, signature: signFile(key, files["good.tar.gz"]) };
  const at = (version, entry = good) => ({
    version, notes: "Faster saving.", pub_date: "2025-03-04T23:30:00-05:00",
    platforms: { "linux-x86_64": entry, "windows-x86_64": { url: "https://x/", signature: "" } },
  });

  // Before a check, nothing to download or install; after one, the package comes.
  manifest = at("0.2.0");
  let r = await script([["update_download"], ["update_install", { reopen: false }], ["update_check"],
    ["update_install", { reopen: false }], ["update_download"], ["update_check"]]);
  const info = (downloaded) => JSON.stringify({
    version: "0.2.0", currentVersion: "0.1.6", notes: "Faster saving.", date: "2025-03-04", downloaded,
    systemPackage: false });
  check("check, download, recheck", r.out === `${info(false)}\nnull\n${info(true)}\n`, r.out);
  check("messages before check and download", r.err ===
    "There is no update to download.\nThe update has not been downloaded.\nThe update has not been downloaded.\n", r.err);

  // Only a strictly newer version is an update; versions compare by number.
  for (const [current, offered, newer] of [["0.1.6", "0.1.6", false], ["0.1.6", "0.1.5", false],
    ["0.1.9", "0.1.10", true], ["0.1.6", "1.0.0", true]]) {
    manifest = { version: offered, url: good.url, signature: good.signature };
    r = await script([["update_check"]], { BREVANE_TEST_CURRENT_VERSION: current });
    const expected = newer
      ? JSON.stringify({ version: offered, currentVersion: current, notes: null, date: null, downloaded: false,
        systemPackage: false })
      : "null";
    check(`${offered} over ${current}`, r.status === 0 && r.out === expected + "\n", r.out + r.err);
  }

  // Bad manifests: one message each.
  const badManifests = [
    ["not JSON", "{version", "the release manifest is not JSON: "],
    ["over the cap", JSON.stringify({ ...at("0.2.0"), notes: "x".repeat(1024 * 1024) }),
      `could not download ${base}/latest.json: the answer is larger than 1048576 bytes`],
    ["http package", at("0.2.0", { ...good, url: good.url.replace("https:", "http:") }),
      "the release manifest's package address is not https: http://"],
    ...["0.2", "v0.2.0", "0.2.0-beta", "0.2.x"].map((version) =>
      [`version ${version}`, at(version), `the release manifest's version "${version}" is not three numbers`]),
  ];
  for (const [what, body, message] of badManifests) {
    manifest = body;
    r = await script([["update_check"]]);
    check(what, r.status === 1 && r.err.startsWith(message) && r.err.split("\n").length === 2, r.err);
  }

  // Progress: one event per hundredth of the announced length, or every 262,144 bytes without one.
  // A real package (the download checks it whole) of about 10 MB that gzip cannot shrink.
  files["big.tar.gz"] = release([{ name: "share/brevane/noise", data: randomBytes(10_000_000) }]);
  const bigSize = files["big.tar.gz"].length;
  const bigSignature = signFile(key, files["big.tar.gz"]);
  for (const [what, url, step, total] of [["announced", `${base}/big.tar.gz`, Math.floor(bigSize / 100), bigSize],
    ["unannounced", `${base}/chunked/big.tar.gz`, 262_144, null]]) {
    manifest = at("0.2.0", { url, signature: bigSignature });
    const events = join(work, `events-${what}`);
    r = await script([["update_check"], ["update_download"]], {}, events);
    const list = readFileSync(events, "utf8").trim().split("\n").map((line) => JSON.parse(line));
    // The event at the announced length comes whatever the step.
    const steady = list.every((event, i) => event.total === total &&
      (event.downloaded - (i ? list[i - 1].downloaded : 0) >= step || event.downloaded === total));
    const last = list.at(-1).downloaded;
    // Chunks do not fall on step boundaries, so an event can come a chunk late.
    const count = list.length <= Math.floor(bigSize / step) && list.length >= Math.floor(bigSize / step / 2);
    check(`progress ${what}`, r.status === 0 && steady && count &&
      (total === null || last === total), JSON.stringify(list.slice(-2)) + ` ${list.length}`);
  }

  // Packages that fail their signature: one message, nothing kept, nothing unpacked.
  const changed = Buffer.from(files["good.tar.gz"]);
  changed[100] ^= 1;
  files["changed.tar.gz"] = changed;
  const refused = [
    ["one byte changed", { url: `${base}/changed.tar.gz`, signature: good.signature },
      "the update's signature does not match the package"],
    ["another key", { url: good.url, signature: signFile(other, files["good.tar.gz"]) },
      "the update was signed with another key"],
    ["edited trusted comment", { url: good.url, signature: signFile(key, files["good.tar.gz"], { editComment: "file:other" }) },
      "the update's signature does not match the package"],
    ["over 512 MiB", { url: `${base}/huge.tar.gz`, signature: good.signature },
      `could not download ${base}/huge.tar.gz: the answer is larger than 536870912 bytes`],
  ];
  for (const [what, entry, message] of refused) {
    manifest = at("0.2.0", entry);
    r = await script([["update_check"], ["update_download"], ["update_check"], ["update_install", { reopen: false }]]);
    check(what, r.out === `${info(false)}\n${info(false)}\n` &&
      r.err === `${message}\nThe update has not been downloaded.\n`, r.out + r.err);
    check(`${what} leaves the root`, rootUnchanged());
  }

  // Hostile members: a good signature, but the download's check of the whole package refuses
  // it, so nothing is kept to install and no staging folder is made.
  const hostile = [
    ["dot-dot", [{ name: "bin/../../evil", data: "x" }], "the update package holds a member with an unsafe name: bin/../../evil"],
    ["absolute", [{ name: "/tmp/evil", data: "x" }], "the update package holds a member with an unsafe name: /tmp/evil"],
    ["link outside", [{ name: "share/out", type: "2", link: "../../x" }], "the update package's link share/out points outside its folder"],
    ["absolute link", [{ name: "share/abs", type: "2", link: "/etc" }], "the update package's link share/abs points outside its folder"],
    ["through a link", [{ name: "up", type: "2", link: "share" }, { name: "up/x", data: "x" }],
      "the update package places a member through a link or a file"],
  ];
  for (const [what, extra, message] of hostile) {
    const name = `${what.replaceAll(" ", "-")}.tar.gz`;
    files[name] = release(extra);
    manifest = at("0.2.0", { url: `${base}/${name}`, signature: signFile(key, files[name]) });
    r = await script([["update_check"], ["update_download"], ["update_install", { reopen: false }],
      ["update_install", { reopen: false }]]);
    check(what, r.err === `${message}\nThe update has not been downloaded.\nThe update has not been downloaded.\n`, r.err);
    check(`${what} leaves the root`, rootUnchanged() && !existsSync(join(work, "evil")));
  }

  // Not in a root of its own: the system's package manager updates it, so nothing is downloaded.
  manifest = at("0.2.0");
  r = await script([["update_check"], ["update_download"], ["update_install", { reopen: true }]],
    { BREVANE_TEST_UPDATE_ROOT: "" });
  check("system package", r.status === 1 && r.err ===
    "This copy of Brevane is installed by the system's package manager; update it there.\n" +
    "The update has not been downloaded.\n", r.err);
  check("system package offers no install", r.out.includes('"systemPackage":true'), r.out);

  // Installed on quitting: the new version beside the old, current switched, exit code 0.
  r = await script([["update_check"], ["update_download"], ["update_install", { reopen: false }]]);
  check("install exits 0", r.status === 0 && r.out === `${info(false)}\nnull\n` && r.err === "", JSON.stringify(r));
  check("current switched", readlinkSync(join(root, "current")) === "versions/0.2.0" &&
    lstatSync(join(root, "current")).isSymbolicLink() &&
    readFileSync(join(root, "current", "share", "brevane", "latest"), "utf8") === "0.2.0\n");
  check("old version kept", readFileSync(join(root, "versions", "0.1.6", "bin", "brevane"), "utf8") === "old program\n");
  check("no staging left", JSON.stringify(readdirSync(join(root, "versions")).sort()) === '["0.1.6","0.2.0"]' &&
    readdirSync(root).every((name) => !name.startsWith(".")));
  check("not started", !existsSync(join(work, "marker")));

  // Restart and update: the new program replaces the old process.
  freshRoot();
  r = await script([["update_check"], ["update_download"], ["update_install", { reopen: true }]]);
  const marker = existsSync(join(work, "marker")) ? readFileSync(join(work, "marker"), "utf8") : "";
  check("reopen exits 0", r.status === 0 && r.err === "", JSON.stringify(r));
  check("reopen starts the new program", marker === `${join(root, "current", "bin", "brevane")}\n`, marker);
  check("reopen switched", readlinkSync(join(root, "current")) === "versions/0.2.0");

  // Cut off at any step (BREVANE_TEST_KILL_AT ends the process by SIGKILL at the Nth step):
  // current always names a whole release, and the next start leaves no staging behind.
  const many = Array.from({ length: 20 }, (_, i) => ({ name: `share/brevane/part-${i}.txt`, data: `${i}\n` }));
  files["many.tar.gz"] = release(many);
  manifest = at("0.2.0", { url: `${base}/many.tar.gz`, signature: signFile(key, files["many.tar.gz"]) });
  // One step per member, one when unpacked, one before the link is made, one before it replaces current.
  const steps = 4 + many.length + 3;
  let seed = 66;
  let killed = 0;
  let leftBehind = 0;
  for (let i = 0; i < 60; i += 1) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const step = 1 + (seed % steps);
    freshRoot();
    r = await script([["update_check"], ["update_download"], ["update_install", { reopen: false }]],
      { BREVANE_TEST_KILL_AT: String(step) });
    killed += r.status === null ? 1 : 0;
    const target = readlinkSync(join(root, "current"));
    const complete = (folder) => many.every((entry) => existsSync(join(root, folder, entry.name)));
    const releases = readdirSync(join(root, "versions")).filter((name) => !name.startsWith("."));
    const whole = target === "versions/0.2.0" ? complete(target)
      : target === "versions/0.1.6" &&
        readFileSync(join(root, "versions", "0.1.6", "bin", "brevane"), "utf8") === "old program\n" &&
        (!releases.includes("0.2.0") || complete("versions/0.2.0"));
    check(`killed at step ${step}: current is whole`, whole, target);
    const hidden = () => [...readdirSync(root), ...readdirSync(join(root, "versions"))].filter((name) => name.startsWith("."));
    leftBehind += hidden().length > 0 ? 1 : 0;
    await script([["update_check"]]);  // the next start
    const left = hidden();
    check(`killed at step ${step}: nothing left after the next start`, left.length === 0, JSON.stringify(left));
  }
  check("every install was killed", killed === 60 && leftBehind > 0, `${killed} of 60, ${leftBehind} left staging`);

  server.close();
  server.closeAllConnections();
  rmSync(work, { recursive: true, force: true });
  finishChecks();
}

await main();
