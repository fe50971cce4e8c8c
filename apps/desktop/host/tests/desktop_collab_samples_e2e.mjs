// Co-writing on the seven sample scripts between two real windows and a headless Chromium page
// of the web build, through the signaling service on 127.0.0.1, under a virtual X server:
//
//   xvfb-run node desktop_collab_samples_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER
//
// For each sample the host window opens it and starts a session; the guest window joins with
// the code typed as it reads ("BV-…") and Chromium joins too; the host lets both in; all three
// type; all three end with the same editor document, the host's Save As writes a file that
// validates, and the host ends the session. On the last sample: a guest step inserting U+0000
// and one repeating an element id (sent by Chromium as they stand) are refused, the guest is
// given the host's script again and the host still saves; then the service restarts, the host
// is told the new code (the window with its notice is kept as collab-new-code.png in the work
// folder), and a new Chromium guest joins with it, pasted into the code field of a 920x640 page
// (kept as collab-code-field.png), while the others stay in.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import {
  buildWebApp,
  launchPeerChromium,
  openWebApp,
  startSignaling,
  windowSignaling,
  windowTypingHelpers,
} from "./collab_peers.mjs";
import {
  freshWorkFolder,
  limitMs,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, brevaneDev, workArgument] = process.argv.slice(2);
const work = workArgument && resolve(workArgument);
if (!work)
  throw new Error(
    "usage: desktop_collab_samples_e2e.mjs BREVANE BREVANE_DEV WORK_FOLDER",
  );
freshWorkFolder(work);
const samples = [
  "Welcome to Brevane",
  "The Production Draft",
  "The Key (Short Film)",
  "One-Hour Drama",
  "Half-Hour Comedy",
  "Multi-Camera Sitcom",
  "Stage Play",
];
const saved = join(work, "host.brevane");

// Page-side in the windows: a React input given a value as typing does, text typed at the end
// of the script, and the editor's document as JSON text (the view hangs on its element).
const helpers = `${windowTypingHelpers}
  const editorJson = () => JSON.stringify(editor()?.pmViewDesc.node.toJSON() ?? null);
  const dismissQuestion = () => {
    if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Don't Save"))
      press("Don't Save");
  };
`;

// In Chromium, before the page's scripts: the next `steps` message the page sends carries
// `window.spoil` in place of its own steps, as a faulty or hostile guest would send them.
function spoilNextSteps() {
  const send = RTCDataChannel.prototype.send;
  window.spoil = null;
  window.spoiled = 0;
  RTCDataChannel.prototype.send = function (data) {
    if (
      window.spoil &&
      typeof data === "string" &&
      data.startsWith('{"type":"steps"')
    ) {
      const message = JSON.parse(data);
      message.steps = window.spoil;
      window.spoil = null;
      window.spoiled++;
      data = JSON.stringify(message);
    }
    return send.call(this, data);
  };
}

const chromiumJson = (page) =>
  page.evaluate(() =>
    JSON.stringify(
      document.querySelector(".ProseMirror")?.pmViewDesc.node.toJSON() ?? null,
    ),
  );
const windowJson = (run) => run.page(`${helpers} return editorJson();`);

/**
 * Waits until every writer's editor holds the host's document and answers it; on giving up,
 * says which writers differ and what each holds of the typed texts.
 */
async function allEqual(what, host, windows, pages, holds = () => true) {
  let seen = [];
  try {
    await until(what, async () => {
      seen = [
        await windowJson(host),
        ...(await Promise.all(windows.map(windowJson))),
        ...(await Promise.all(pages.map(chromiumJson))),
      ];
      return (
        seen[0] !== "null" &&
        holds(seen[0]) &&
        seen.every((json) => json === seen[0])
      );
    });
  } catch (error) {
    const typed = (json) =>
      (json.match(/(Ana|Hana|Ben|Cleo) \d+\./gi) ?? []).join(" ");
    const shown = seen.map(
      (json, i) => `#${i}: ${json.length} characters, ${typed(json)}`,
    );
    throw new Error(`${error.message} (${shown.join("; ")})`);
  }
  return seen[0];
}

/** The host's Save As to `saved`, and the file held to the save rules by brevane-dev. */
async function hostSaves(host) {
  const shown = await host.page(`
    await fromFileTab("Save As");
    await wait("the save", () => status().startsWith("Saved") || status().includes("failed"));
    return status();`);
  assert.equal(shown, "Saved host.brevane");
  assert.equal(
    execFileSync(brevaneDev, ["validate", saved], { encoding: "utf8" }).trim(),
    '{"valid":true}',
  );
}

async function chromiumJoins(page, name, typedCode) {
  const dialog = page.locator(".collab-dialog");
  if (!(await dialog.isVisible()))
    await page.getByRole("button", { name: "Join a Session" }).click();
  const nameField = page.getByPlaceholder("Your name");
  if ((await nameField.inputValue()) !== name) await nameField.fill(name);
  await page.getByLabel("Session code").fill(typedCode);
  await page.getByRole("button", { name: "Join", exact: true }).click();
}

async function letIn(host, count) {
  for (let i = 0; i < count; i++)
    await until("a join request", () =>
      host.page(`
        const popup = document.querySelector('[aria-label="Someone wants to join your session"]')
          ?? document.querySelector(".collab-requests");
        const button = popup && [...popup.querySelectorAll("button")].find((b) => b.textContent.trim() === "Let In");
        if (!button) return false;
        button.click();
        return true;`),
    );
}

const { step, caught, report } = stepRunner();
let host;
let guest;
let browser;
let signaling;
try {
  signaling = await startSignaling(work);
  const webDir = join(work, "web");
  buildWebApp(webDir, signaling.endpoint);
  browser = await launchPeerChromium();
  const signalingEnv = windowSignaling(signaling.endpoint);
  // The host's window opens last, so that it lies on top for the screenshot.
  guest = await startHeldWindow(brevane, {
    ...freshWorkFolder(join(work, "guest")),
    ...signalingEnv,
  });
  host = await startHeldWindow(brevane, {
    ...freshWorkFolder(join(work, "host")),
    ...signalingEnv,
    BREVANE_TEST_DIALOG_PATH: saved,
  });
  const web = await openWebApp(browser, webDir, spoilNextSteps);

  for (const [index, sample] of samples.entries()) {
    const last = index === samples.length - 1;
    let code;
    await step(
      `${sample}: the host window opens it and starts a session`,
      async () => {
        code = await host.page(`${helpers}
        if (!document.querySelector(".home-actions")) {
          document.querySelector('.quick-access button[aria-label="Home Screen"]').click();
          await wait("the home screen", () => { dismissQuestion(); return document.querySelector(".home-actions"); });
        }
        await openSample(${JSON.stringify(sample)});
        /* Opening it may ask first about the last sample's unsaved changes. */
        await wait("the sample in the editor", () => {
          dismissQuestion();
          return !document.querySelector(".home-actions") && [...document.querySelectorAll("button")]
            .some((b) => b.textContent.trim() === "Tools" && !b.closest("[hidden]"));
        });
        press("Tools");
        await wait("Collaborate", () => [...document.querySelectorAll("button")]
          .some((b) => b.textContent.trim() === "Collaborate"));
        press("Collaborate");
        const name = await wait("the name field", () => {
          dismissQuestion();
          return document.querySelector('input[placeholder="Your name"]');
        });
        fill(name, "Hana");
        press("Start Session");
        const code = await wait("the session code", () =>
          document.querySelector(".collab-code__value")?.textContent.trim());
        press("Back to Writing");
        return code;`);
        assert.match(code, /^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
      },
    );

    await step(
      `${sample}: the guest window and Chromium join and see the host's script`,
      async () => {
        // The code as it reads, prefix and all, typed into the field that shows "BV-" already.
        await guest.page(`${helpers}
        if (!document.querySelector(".collab-dialog")) press("Join a Session");
        const name = await wait("the name field", () => document.querySelector('input[placeholder="Your name"]'));
        if (name.value !== "Ana") fill(name, "Ana");
        const field = document.querySelector('input[aria-label="Session code"]');
        fill(field, "");
        for (const char of ${JSON.stringify(code)}) fill(field, field.value + char);
        press("Join");
        return true;`);
        await letIn(host, 1);
        await chromiumJoins(
          web,
          "Ben",
          code.slice(3).toLowerCase().replace("-", " "),
        );
        await letIn(host, 1);
        await allEqual(
          "the host's script in both guests",
          host,
          [guest],
          [web],
        );
      },
    );

    await step(
      `${sample}: all three type and end with the same document`,
      async () => {
        await guest.page(`${helpers}
        if (document.querySelector(".collab-dialog")) press("Back to Writing");
        await typeAtEnd(" Ana ${index}.");
        return true;`);
        await host.page(
          `${helpers} await typeAtEnd(" Hana ${index}."); return true;`,
        );
        await web.keyboard.press("Escape");
        await web.locator(".ProseMirror").first().click();
        await web.keyboard.press("Control+End");
        await web.keyboard.type(` Ben ${index}.`);
        const json = await allEqual(
          "the same document everywhere",
          host,
          [guest],
          [web],
          // Some last elements show their text in capitals.
          (text) =>
            [`ana ${index}.`, `hana ${index}.`, `ben ${index}.`].every(
              (typed) => text.toLowerCase().includes(typed),
            ),
        );
        assert.ok(json.length > 2);
        await hostSaves(host);
      },
    );

    if (last) {
      await step(
        "a guest step inserting U+0000, and one repeating an element id, are refused",
        async () => {
          const before = await windowJson(host);
          // The guest window's editor takes a NUL typed into its page as it stands.
          await guest.page(`${helpers}
          const walker = document.createTreeWalker(editor(), NodeFilter.SHOW_TEXT);
          for (let node = walker.nextNode(); node; node = walker.nextNode())
            if (!node.parentElement.closest('[contenteditable="false"]')) { node.data += "\\u0000"; break; }
          return true;`);
          for (const spoil of ["nul", "id"]) {
            await web.evaluate((kind) => {
              const doc =
                document.querySelector(".ProseMirror").pmViewDesc.node;
              window.spoil =
                kind === "nul"
                  ? [
                      {
                        stepType: "replace",
                        from: 1,
                        to: 1,
                        slice: { content: [{ type: "text", text: "\u0000" }] },
                      },
                    ]
                  : [
                      {
                        stepType: "attr",
                        pos: doc.child(0).nodeSize,
                        attr: "id",
                        value: doc.child(0).attrs.id,
                      },
                    ];
            }, spoil);
            const sent = await web.evaluate(() => window.spoiled);
            await web.keyboard.type("x");
            await web.waitForFunction((count) => window.spoiled > count, sent, {
              timeout: limitMs,
            });
            await allEqual(
              `the host's script back in every guest after the ${spoil} step`,
              host,
              [guest],
              [web],
              (json) => json === before,
            );
          }
          await hostSaves(host);
        },
      );

      await step(
        "the service restarts: the host is told the new code, and a new guest joins with it",
        async () => {
          await signaling.restart();
          const renewed = await host.page(`
          const text = await wait("the new code", () => {
            const shown = status();
            return shown.startsWith("The session code is now") && shown;
          });
          return /BV-[0-9A-Z]{4}-[0-9A-Z]{4}/.exec(text)[0];`);
          assert.notEqual(renewed, code);
          const notice = await host.page(`
            press("Tools");
            await wait("Collaborate", () => [...document.querySelectorAll("button")]
              .some((b) => b.textContent.trim() === "Collaborate"));
            press("Collaborate");
            return wait("the notice", () => document.querySelector(".collab-live .collab-notice")?.textContent);`);
          assert.ok(notice.includes(renewed), notice);
          await saveScreenshot(host, join(work, "collab-new-code.png"));
          await host.page(`press("Back to Writing"); return true;`);
          // The new guest in a small window, the code pasted as a message holds it.
          const late = await openWebApp(browser, webDir);
          await late.setViewportSize({ width: 920, height: 640 });
          await late.getByRole("button", { name: "Join a Session" }).click();
          await late.getByPlaceholder("Your name").fill("Cleo");
          const field = late.getByLabel("Session code");
          await field.focus();
          await late.evaluate((text) => {
            const data = new DataTransfer();
            data.setData("text", text);
            document.activeElement.dispatchEvent(
              new ClipboardEvent("paste", {
                clipboardData: data,
                bubbles: true,
                cancelable: true,
              }),
            );
          }, `The new code: ${renewed.toLowerCase()}`);
          assert.equal(await field.inputValue(), renewed.slice(3));
          await late.screenshot({ path: join(work, "collab-code-field.png") });
          await late.getByRole("button", { name: "Join", exact: true }).click();
          await letIn(host, 1);
          await allEqual(
            "the host's script in the new guest",
            host,
            [guest],
            [web, late],
          );
          const title = await host.page(
            `return document.querySelector(".status-session")?.title ?? "";`,
          );
          for (const name of ["Ana", "Ben", "Cleo"])
            assert.ok(title.includes(name), title);
          await late.context().close();
        },
      );
    }

    await step(
      `${sample}: the host ends the session and the guests are told`,
      async () => {
        await host.page(`
        press("Tools");
        await wait("Collaborate", () => [...document.querySelectorAll("button")]
          .some((b) => b.textContent.trim() === "Collaborate"));
        press("Collaborate");
        await wait("the session's dialog", () => document.querySelector(".collab-live"));
        press("End Session");
        await wait("the session's end", () => !document.querySelector(".status-session"));
        return true;`);
        await guest.page(`
        await wait("the end", () => document.querySelector(".collab-notice")?.textContent
          .includes("The host ended the session."));
        return true;`);
        await web
          .getByText("The host ended the session.")
          .first()
          .waitFor({ timeout: limitMs });
      },
    );
  }
} catch (error) {
  caught(error);
}
for (const run of [host, guest])
  if (run && run.ended() === null) await run.crash().catch(() => {});
await browser?.close().catch(() => {});
await signaling?.close().catch(() => {});
report("desktop co-writing on the samples");
