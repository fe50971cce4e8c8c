// A release as a writer gets it: packages made by packaging/make-package from this build with a
// throwaway key, installed into a scratch home by scripts/install, started under Xvfb, updated
// to the next version from a loopback HTTPS server (its own authority, made by openssl), and
// uninstalled. The program learns the server, the key and the authority from the
// BREVANE_TEST_* variables only test builds honour; it finds its install root by itself.
//
//   node release_e2e.mjs BUILD WORK NEXT
//
// NEXT is this build's program reporting the next version, the update's program.

import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import {
  existsSync,
  lstatSync,
  mkdirSync,
  readFileSync,
  readdirSync,
  readlinkSync,
  realpathSync,
  writeFileSync,
} from "node:fs";
import { createServer } from "node:https";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import {
  descendants,
  startHeldWindow,
  stepRunner,
  until,
} from "../../apps/desktop/host/tests/window_harness.mjs";
import { makeCertificates } from "../../tools/tests/loopback_https.mjs";

const [build, work, nextProgram] = process.argv.slice(2);
const source = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const install = join(source, "scripts", "install");
const { step, caught, report } = stepRunner();

// The scratch home: the install lands in its ~/.local/share, so no XDG folder is inherited.
execFileSync("rm", ["-rf", work]);
const home = join(work, "home");
mkdirSync(home, { recursive: true });
for (const name of ["XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"]) delete process.env[name];
process.env.HOME = home;
const data = join(home, ".local", "share");
const root = join(data, "brevane");
const launcher = join(data, "applications", "app.brevane.desktop");
const iconSizes = ["32x32", "128x128", "256x256"];
const icons = iconSizes.map((size) =>
  join(data, "icons", "hicolor", size, "apps", "app.brevane.desktop.png"),
);

const run = (program, args, env = {}) =>
  spawnSync(program, args, { encoding: "utf8", env: { ...process.env, ...env } });
const versionsOnDisk = () => readdirSync(join(root, "versions")).sort();
const current = () => readlinkSync(join(root, "current"));

// Every file below `folder` by name, with its size and digest: what uninstalling must not change.
function snapshot(folder) {
  const entries = {};
  for (const name of readdirSync(folder, { recursive: true }).map(String).sort()) {
    const path = join(folder, name);
    const status = lstatSync(path);
    entries[name] = status.isFile()
      ? `${status.size} ${createHash("sha256").update(readFileSync(path)).digest("hex")}`
      : status.isSymbolicLink()
        ? `-> ${readlinkSync(path)}`
        : "folder";
  }
  return entries;
}

const version = readFileSync(join(build, "packaging", "version"), "utf8").trim();
const [major, minor, patch] = version.split(".").map(Number);
const next = `${major}.${minor}.${patch + 1}`;
const packageName = (v) => `brevane-${v}-linux-x86_64.tar.gz`;

// The loopback server hands out whichever manifest the step sets.
let manifest = "";
const files = {};
let server;
const serve = (req, res) => {
  const body = req.url === "/latest.json" ? manifest : files[req.url.slice(1)];
  if (body === undefined) res.writeHead(404).end();
  else res.writeHead(200, { "Content-Length": String(Buffer.byteLength(body)) }).end(body);
};

async function main() {
  makeCertificates(work);
  server = createServer(
    { key: readFileSync(join(work, "server.key")), cert: readFileSync(join(work, "server.pem")) },
    serve,
  );
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const base = `https://127.0.0.1:${server.address().port}`;
  const key = join(work, "signing.key");
  const publicKey = join(work, "signing.pub");
  const release = (v, out) => {
    const program = v === version ? [] : ["--program", nextProgram];
    const made = run(
      join(source, "packaging", "make-package"),
      [build, join(work, out), ...program],
      {
        BREVANE_SIGNING_KEY: key,
        BREVANE_RELEASE_URL: base,
      },
    );
    assert.equal(made.status, 0, made.stderr);
    return join(work, out, packageName(v));
  };
  const manifestOf = (out) => readFileSync(join(work, out, "latest.json"), "utf8");

  await step("packages of this version and the next, signed", () => {
    execFileSync(join(build, "packaging", "brevane-release"), ["keygen", key, publicKey]);
    const first = release(version, "first");
    release(next, "next");
    files[packageName(next)] = readFileSync(join(work, "next", packageName(next)));
    // Everything lies in one folder named after the release.
    const members = execFileSync("tar", ["-tzf", first], { encoding: "utf8" })
      .split("\n")
      .filter(Boolean);
    const folder = `brevane-${version}/`;
    assert.deepEqual(
      members.filter((member) => !member.startsWith(folder)),
      [],
    );
    for (const member of [
      "bin/brevane",
      "install",
      "share/brevane/version",
      "share/applications/app.brevane.desktop",
      "share/metainfo/app.brevane.desktop.metainfo.xml",
      "share/mime/packages/app.brevane.desktop.xml",
      ...iconSizes.map((size) => `share/icons/hicolor/${size}/apps/app.brevane.desktop.png`),
    ]) {
      assert.ok(members.includes(folder + member), `the package lacks ${member}`);
    }
    // The next release is named after what its program reports, inside and out.
    assert.equal(run(nextProgram, ["--version"]).stdout, `Brevane ${next}\n`);
    const nextFolder = `brevane-${next}`;
    assert.equal(
      execFileSync(
        "tar",
        ["-xzOf", join(work, "next", packageName(next)), `${nextFolder}/share/brevane/version`],
        {
          encoding: "utf8",
        },
      ),
      `${next}\n`,
    );
    const offered = JSON.parse(manifestOf("next"));
    assert.equal(offered.version, next);
    assert.match(offered.pub_date, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
    assert.equal(offered.platforms["linux-x86_64"].url, `${base}/${packageName(next)}`);
  });

  await step("the metainfo passes appstreamcli", () => {
    const checked = run("appstreamcli", [
      "validate",
      "--no-net",
      join(build, "packaging", "app.brevane.desktop.metainfo.xml"),
    ]);
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
  });

  // The writer's own files, which neither the program's runs nor uninstalling may touch.
  const documents = join(home, "Documents", "Brevane");
  mkdirSync(documents, { recursive: true });
  writeFileSync(join(documents, "Pilot.brevane"), "a screenplay\n");

  await step("scripts/install lays out the release, the launcher and the icons", () => {
    const installed = run(install, ["--key", publicKey, join(work, "first", packageName(version))]);
    assert.equal(installed.status, 0, installed.stderr);
    assert.equal(current(), `versions/${version}`);
    assert.deepEqual(versionsOnDisk(), [version]);
    const entry = readFileSync(launcher, "utf8");
    assert.match(entry, new RegExp(`^Exec="${join(root, "current", "bin", "brevane")}" %F$`, "m"));
    assert.match(entry, /^MimeType=application\/x-brevane;$/m);
    assert.match(entry, /^Icon=app\.brevane\.desktop$/m);
    assert.match(entry, /^Categories=Office;TextTools;$/m);
    const checked = run("desktop-file-validate", [launcher]);
    assert.equal(checked.status, 0, checked.stdout + checked.stderr);
    for (const icon of icons) assert.ok(existsSync(icon), icon);
  });

  // Faulty installs: one message, nothing else on standard error, the installed copy unchanged.
  const damaged = join(work, "damaged.tar.gz");
  writeFileSync(damaged, readFileSync(join(work, "first", packageName(version))).subarray(0, 4096));
  const blocked = join(work, "blocked-home");
  mkdirSync(blocked);
  writeFileSync(join(blocked, ".local"), "a file where a folder should be\n");
  // The next release with one byte changed, beside its own valid signature.
  const tampered = join(work, "tampered", packageName(next));
  mkdirSync(dirname(tampered));
  const changed = readFileSync(join(work, "next", packageName(next)));
  changed[changed.length >> 1] ^= 0xff;
  writeFileSync(tampered, changed);
  writeFileSync(
    `${tampered}.minisig`,
    readFileSync(join(work, "next", `${packageName(next)}.minisig`)),
  );
  const signed = (path) => ["--key", publicKey, path];
  const faulty = [
    [
      "the same version again",
      signed(join(work, "first", packageName(version))),
      {},
      `Brevane cannot be installed: Brevane ${version} is already installed in ${root}.`,
    ],
    [
      "a damaged package",
      [damaged],
      {},
      `Brevane cannot be installed: ${damaged} is damaged or not a Brevane package.`,
    ],
    [
      "a package that does not match its signature",
      signed(tampered),
      {},
      `Brevane cannot be installed: ${tampered} does not match its signature ${tampered}.minisig.`,
    ],
    [
      "a package signed with another key than the publisher's",
      [join(work, "next", packageName(next))],
      {},
      `Brevane cannot be installed: ${join(work, "next", packageName(next))} does not match its signature ${join(work, "next", packageName(next))}.minisig.`,
    ],
    [
      "a root that cannot be written",
      signed(join(work, "first", packageName(version))),
      { HOME: blocked },
      `Brevane cannot be installed: ${join(blocked, ".local", "share", "brevane")} cannot be written.`,
    ],
  ];
  await step("the package's own install script installs the tree it lies in", () => {
    const unpacked = join(work, "unpacked");
    const otherHome = join(work, "other-home");
    mkdirSync(unpacked);
    execFileSync("tar", ["-xzf", join(work, "first", packageName(version)), "-C", unpacked]);
    const installed = run(join(unpacked, `brevane-${version}`, "install"), [], { HOME: otherHome });
    assert.equal(installed.status, 0, installed.stderr);
    const otherRoot = join(otherHome, ".local", "share", "brevane");
    assert.equal(readlinkSync(join(otherRoot, "current")), `versions/${version}`);
    assert.ok(existsSync(join(otherRoot, "current", "bin", "brevane")));
    assert.ok(
      existsSync(join(otherHome, ".local", "share", "applications", "app.brevane.desktop")),
    );
  });

  for (const [what, args, env, message] of faulty) {
    await step(`refused: ${what}`, () => {
      const refused = run(install, args, env);
      assert.equal(refused.status, 1);
      assert.equal(refused.stderr, `${message}\n`);
      assert.equal(current(), `versions/${version}`);
      assert.deepEqual(readdirSync(join(root, "versions")), [version]);
    });
  }

  await step("a package without a signature file is installed as an unsigned one", () => {
    const unsigned = join(work, "unsigned", packageName(version));
    mkdirSync(dirname(unsigned));
    writeFileSync(unsigned, readFileSync(join(work, "first", packageName(version))));
    const otherHome = join(work, "unsigned-home");
    const installed = run(install, [unsigned], { HOME: otherHome });
    assert.equal(installed.status, 0, installed.stderr);
    assert.match(
      installed.stdout,
      new RegExp(
        `^Installing ${unsigned} without a signature: where it comes from is not checked\\.$`,
        "m",
      ),
    );
  });

  const x = (...args) =>
    execFileSync(args[0], args.slice(1), { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  // A window can go away between the listing and its own query, as one does on the restart.
  const viewableWindows = (title = "Brevane") => {
    try {
      return x("xwininfo", "-root", "-tree")
        .split("\n")
        .filter((line) => line.includes(JSON.stringify(title)))
        .map((line) => line.trim().split(/\s+/)[0])
        .filter((candidate) => x("xwininfo", "-id", candidate).includes("IsViewable"));
    } catch {
      return [];
    }
  };

  // A double-click in the file manager: the file type the install registered, and the launcher
  // that opens it, found the way the desktop finds them (GNOME's answers come from gio).
  await step("a screenplay opens from the file manager", async () => {
    const screenplay = join(work, "Opened Script.brevane");
    writeFileSync(
      screenplay,
      readFileSync(
        join(source, "tests", "fixtures", "shared", "text", "fountain-features.brevane"),
      ),
    );
    const desktop = { XDG_CURRENT_DESKTOP: "GNOME" };
    const type = run("xdg-mime", ["query", "filetype", screenplay], desktop);
    assert.equal(type.stdout.trim(), "application/x-brevane", type.stderr);
    // The program started inherits gio's output, so no pipe is waited on.
    const opened = spawnSync("gio", ["open", screenplay], {
      env: { ...process.env, ...desktop },
      stdio: "ignore",
    });
    assert.equal(opened.status, 0);
    const title = "Opened Script — Brevane";
    await until("the opened screenplay's window", () => viewableWindows(title).length === 1);
    const [id] = viewableWindows(title);
    const pid = Number(/= (\d+)$/m.exec(x("xprop", "-id", id, "_NET_WM_PID"))[1]);
    try {
      assert.equal(
        realpathSync(`/proc/${pid}/exe`),
        join(realpathSync(root), "versions", version, "bin", "brevane"),
      );
      // For the eye: the whole screen with the window.
      spawnSync("import", ["-window", "root", join(work, "opened-from-file-manager.png")]);
    } finally {
      process.kill(pid);
    }
    await until("the opened window's end", () => viewableWindows(title).length === 0);
  });

  const program = join(root, "current", "bin", "brevane");
  await step("the installed program passes its smoke test", () => {
    const smoke = run(program, ["--smoke-test"]);
    assert.equal(smoke.status, 0, smoke.stderr);
    assert.match(smoke.stdout, /^smoke-report: /m);
  });

  const updateEnv = {
    BREVANE_TEST_UPDATE_ENDPOINT: `${base}/latest.json`,
    BREVANE_TEST_UPDATE_PUBKEY: readFileSync(publicKey).toString("base64"),
    BREVANE_TEST_CA_FILE: join(work, "ca.pem"),
  };
  const invoke = (name, args = {}) => `
    try { return { ok: await window.__BREVANE_HOST__.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)}) }; }
    catch (error) { return { error: typeof error === "string" ? error : String(error?.message) }; }`;

  await step("a copy outside an install root leaves updating to the system", async () => {
    const system = join(work, "system");
    mkdirSync(system);
    execFileSync("tar", ["-xzf", join(work, "first", packageName(version)), "-C", system]);
    manifest = manifestOf("next");
    const copy = await startHeldWindow(
      join(system, `brevane-${version}`, "bin", "brevane"),
      updateEnv,
    );
    const systemMessage =
      "This copy of Brevane is installed by the system's package manager; update it there.";
    try {
      // What About shows is what --version prints.
      assert.deepEqual(await copy.page(invoke("plugin:app|version")), { ok: version });
      const offered = (await copy.page(invoke("update_check"))).ok;
      assert.equal(offered?.version, next);
      assert.equal(offered?.systemPackage, true);
      // Its prompt, from the first check, names the package manager and offers no download.
      await until("the system copy's prompt", async () =>
        (
          await copy.page(
            `return document.querySelector('[aria-label="Brevane update"]')?.textContent ?? "";`,
          )
        ).includes(systemMessage),
      );
      assert.deepEqual(
        await copy.page(
          `return [...document.querySelectorAll('[aria-label="Brevane update"] button')].map((b) => b.textContent);`,
        ),
        ["OK"],
      );
      assert.deepEqual(await copy.page(invoke("update_download")), { error: systemMessage });
      assert.deepEqual(await copy.page(invoke("update_install", { reopen: true })), {
        error: "The update has not been downloaded.",
      });
    } finally {
      await copy.close();
    }
  });

  // The prompt's buttons, pressed as the writer does. The first check comes a while after the
  // start, so the wait for a button is the test's own (not the page helpers' shorter one).
  const promptButton = (label) => `
    const button = [...document.querySelectorAll('[aria-label="Brevane update"] button')]
      .find((candidate) => candidate.textContent.trim() === ${JSON.stringify(label)});
    if (button) button.click();
    return Boolean(button);`;
  const pressPromptButton = (run, label) =>
    until(`the update prompt's ${label}`, () => run.page(promptButton(label)));
  const promptTitle = (run) =>
    run.page(`return document.querySelector(".update-prompt__title")?.textContent ?? null;`);

  const promptButtons = (run) =>
    run.page(
      `return [...document.querySelectorAll('[aria-label="Brevane update"] button')].map((b) => b.textContent);`,
    );
  // A run of the installed program for one offer: its first check finds the manifest served now.
  const withWindow = async (offered, body) => {
    manifest = offered;
    const run = await startHeldWindow(program, updateEnv);
    try {
      await body(run);
    } finally {
      if (!run.ended()) await run.crash();
    }
  };
  const offerWith = (package_, signatureFile) => {
    const offered = JSON.parse(manifestOf("next"));
    offered.platforms["linux-x86_64"].signature = readFileSync(signatureFile).toString("base64");
    offered.platforms["linux-x86_64"].url = `${base}/${package_}`;
    return JSON.stringify(offered);
  };
  // A failure trying again cannot mend: its own words, an OK and no Try Again, nothing installed.
  const refusedUpdate = async (run, title, error) => {
    await pressPromptButton(run, "Restart and Update");
    await until("the failed update's prompt", async () => (await promptTitle(run)) === title);
    assert.deepEqual(await promptButtons(run), ["OK"]);
    assert.deepEqual(await run.page(invoke("update_download")), { error });
    assert.equal(current(), `versions/${version}`);
    assert.deepEqual(versionsOnDisk(), [version]);
  };

  await step("a package whose signature does not match is refused", () =>
    // The next package offered with the signature of another file.
    withWindow(
      offerWith(packageName(next), join(work, "first", `${packageName(version)}.minisig`)),
      (run) =>
        refusedUpdate(
          run,
          "The update could not be verified",
          "the update's signature does not match the package",
        ),
    ),
  );

  await step("a damaged package, signed as it is, is refused", () => {
    // Cut short and then signed: the signature holds, the archive does not.
    const damagedName = `damaged-${packageName(next)}`;
    const damagedPackage = join(work, "next", damagedName);
    const whole = readFileSync(join(work, "next", packageName(next)));
    writeFileSync(damagedPackage, whole.subarray(0, whole.length >> 1));
    execFileSync(join(build, "packaging", "brevane-release"), ["sign", key, damagedPackage]);
    files[damagedName] = readFileSync(damagedPackage);
    return withWindow(offerWith(damagedName, `${damagedPackage}.minisig`), async (run) => {
      await pressPromptButton(run, "Restart and Update");
      await until(
        "the damaged package's prompt",
        async () => (await promptTitle(run)) === "The update package is damaged",
      );
      assert.deepEqual(await promptButtons(run), ["OK"]);
      assert.equal(current(), `versions/${version}`);
      assert.deepEqual(versionsOnDisk(), [version]);
    });
  });

  await step("Install When I Quit installs when the writer quits from Home", () =>
    withWindow(manifestOf("next"), async (run) => {
      assert.equal(await run.page(`return document.title;`), "Brevane");
      await pressPromptButton(run, "Install When I Quit");
      await until(
        "the downloaded update",
        async () => (await promptTitle(run)) === `Brevane ${next} is ready`,
      );
      const outcome = await run.close();
      assert.equal(outcome.code, 0);
      assert.equal(current(), `versions/${next}`);
      assert.deepEqual(versionsOnDisk(), [version, next].sort());
      // Back to the first release for the restart below.
      execFileSync("rm", ["-rf", join(root, "versions", next)]);
      execFileSync("ln", ["-sfn", `versions/${version}`, join(root, "current")]);
    }),
  );

  await withWindow(manifestOf("next"), async (window) => {
    await step("the window carries the launcher's class and the icon", () => {
      const [id] = viewableWindows();
      assert.ok(id, "no viewable window titled Brevane");
      const wmClass = /^StartupWMClass=(.*)$/m.exec(readFileSync(launcher, "utf8"))[1];
      assert.match(x("xprop", "-id", id, "WM_CLASS"), new RegExp(`, "${wmClass}"$`, "m"));
      assert.match(x("xprop", "-id", id, "_NET_WM_ICON"), /_NET_WM_ICON\(CARDINAL\) =/);
    });

    await step("the next version is installed and the program restarts into it", async () => {
      const before = descendants(window.pid);
      await pressPromptButton(window, "Restart and Update");
      // The kernel points `exe` at the new program before it has laid out the arguments, so
      // the restart is over only once the command line reads back too.
      await until("the restart into the new version", () => {
        try {
          return (
            realpathSync(`/proc/${window.pid}/exe`) ===
              join(realpathSync(root), "versions", next, "bin", "brevane") &&
            readFileSync(`/proc/${window.pid}/cmdline`, "utf8") !== ""
          );
        } catch {
          return false;
        }
      });
      assert.equal(current(), `versions/${next}`);
      assert.deepEqual(versionsOnDisk(), [version, next].sort());
      // The new program starts its own web processes and shows its window; it was started
      // without the smoke test's arguments.
      assert.equal(
        readFileSync(`/proc/${window.pid}/cmdline`, "utf8"),
        `${join(realpathSync(root), "current", "bin", "brevane")}\0`,
      );
      await until(
        "the new version's window",
        () =>
          descendants(window.pid).some((pid) => !before.includes(pid)) &&
          viewableWindows().length === 1,
      );
    });
  });

  await step("uninstalling removes the program and keeps the writer's files", () => {
    const appData = join(data, "app.brevane.desktop");
    assert.ok(existsSync(appData), "the program made no data folder");
    const before = [snapshot(documents), snapshot(appData)];
    const removed = run(install, ["--uninstall"]);
    assert.equal(removed.status, 0, removed.stderr);
    assert.deepEqual([snapshot(documents), snapshot(appData)], before);
    for (const gone of [root, launcher, ...icons]) assert.ok(!existsSync(gone), `${gone} is left`);
  });
}

try {
  await main();
} catch (error) {
  caught(error);
} finally {
  server?.close();
  server?.closeAllConnections();
}
report("release_e2e");
