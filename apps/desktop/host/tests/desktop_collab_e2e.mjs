// Co-writing between the real window and a headless Chromium page of the web build, through the
// signaling service on 127.0.0.1, under a virtual X server:
//
//   xvfb-run node desktop_collab_e2e.mjs BREVANE FEATURE_SCRIPT_TOOL WORK_FOLDER
//
// The window's page and its policy are pointed at the service with
// BREVANE_TEST_SIGNALING_ENDPOINT, which only test builds honour. First run: the window hosts a
// new screenplay, Chromium joins with the code and is let in, and text typed on either side
// appears on the other (the window with the co-writer's text is saved as
// WORK_FOLDER/collab-desktop.png); a sub-frame's calls to the peer functions are refused;
// closing the window asks "End the live session?" first, the guest is told the host ended the
// session, and the program exits 0. Second run: Chromium hosts the generated feature script and
// the window joins; both editors hold the same document; closing the window asks "Leave the live
// session?", the program exits 0 and the host sees nobody left in its session.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import {
  buildWebApp,
  launchPeerChromium,
  openWebApp,
  startSignaling,
  windowSignaling,
  windowTypingHelpers,
} from "./collab_peers.mjs";
import { fakeOpenHost } from "../../ui/tests/support/fakeOpenHost.mjs";
import {
  freshWorkFolder,
  limitMs,
  saveScreenshot,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, featureTool, workArgument] = process.argv.slice(2);
const work = workArgument && resolve(workArgument);
if (!work)
  throw new Error(
    "usage: desktop_collab_e2e.mjs BREVANE FEATURE_SCRIPT_TOOL WORK_FOLDER",
  );
const home = freshWorkFolder(work);
const featureFile = join(work, "feature.brevane");
const webDir = join(work, "web");
const screenshot = join(work, "collab-desktop.png");
const peerFunctions = [
  "open",
  "signal",
  "send",
  "close",
  "buffered_amount",
].map((name) => `plugin:peer|${name}`);

// Page-side, in the window: a React input given a value as typing does, the script's text
// without the co-writers' caret flags, text typed at the end of the script, the editor's
// document as JSON text (the view hangs on its element), and a click left for after the
// answer (the window may close on it).
const helpers = `${windowTypingHelpers}
  const scriptText = () => {
    const copy = editor()?.cloneNode(true);
    if (!copy) return "";
    copy.querySelectorAll(".bv-remote-caret").forEach((caret) => caret.remove());
    return copy.textContent;
  };
  const editorJson = () => JSON.stringify(editor().pmViewDesc.node.toJSON());
  const pressLater = (text, within) => setTimeout(() => press(text, within));
`;

const chromiumText = (page) =>
  page.evaluate(() => {
    const copy = document.querySelector(".ProseMirror")?.cloneNode(true);
    if (!copy) return "";
    copy
      .querySelectorAll(".bv-remote-caret")
      .forEach((caret) => caret.remove());
    return copy.textContent;
  });
const waitInChromium = (page, text) =>
  page.waitForFunction(
    (wanted) =>
      document.querySelector(".ProseMirror")?.textContent?.includes(wanted) ===
      true,
    text,
    { timeout: limitMs },
  );
const digest = (text) =>
  `${text.length} characters, ${createHash("sha256").update(text).digest("hex")}`;

/** Polls `body` (a page body answering a value) in the window until it answers something truthy. */
const windowUntil = (run, what, body) =>
  until(what, () => run.page(`${helpers} ${body}`));

/** The window's own close control, then `answer` pressed in the question it brings up. */
async function closeWindowAnswering(run, question, answer) {
  await run.page(
    `document.querySelector('button[aria-label="Close window"]').click(); return true;`,
  );
  const asked = await windowUntil(
    run,
    `the question ${question}`,
    `return document.querySelector(".confirm-dialog h2")?.textContent ?? null;`,
  );
  assert.equal(asked, question);
  // The page answers from here on: the window may go at any moment, and the copy may still ask
  // about unsaved changes before it does. The answer is pressed in the question itself: a
  // guest's Collaborate dialog, still open behind it, has a "Leave Session" of its own.
  await run.page(`${helpers}
    pressLater(${JSON.stringify(answer)}, document.querySelector(".confirm-dialog"));
    setInterval(() => {
      if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Don't Save"))
        press("Don't Save");
    }, 100);
    return true;`);
  let timer;
  const outcome = await Promise.race([
    run.exited,
    new Promise(
      (done) =>
        (timer = setTimeout(() => done({ code: "still running" }), limitMs)),
    ),
  ]);
  clearTimeout(timer);
  return outcome;
}

const { step, caught, report } = stepRunner();
let run;
let browser;
let signaling;
try {
  signaling = await startSignaling(work);
  buildWebApp(webDir, signaling.endpoint);
  execFileSync(featureTool, [featureFile]);
  browser = await launchPeerChromium();
  const windowEnv = { ...home, ...windowSignaling(signaling.endpoint) };

  // --- the window hosts ----------------------------------------------------------------------
  run = await startHeldWindow(brevane, windowEnv);
  const guest = await openWebApp(browser, webDir);

  let code;
  await step(
    "the window starts a live session on a new screenplay",
    async () => {
      code = await run.page(`${helpers}
      await newScreenplay("INT. KITCHEN - NIGHT");
      press("Tools");
      await wait("Collaborate", () => [...document.querySelectorAll("button")]
        .some((b) => b.textContent.trim() === "Collaborate"));
      press("Collaborate");
      /* Sharing keeps the unsaved scene heading: no Save changes? question. */
      const field = await wait("the name field", () =>
        document.querySelector('input[placeholder="Your name"]'));
      if (document.querySelector(".confirm-dialog")) throw new Error("asked about saving");
      fill(field, "Hana");
      press("Start Session");
      return wait("the session code", () =>
        document.querySelector(".collab-code__value")?.textContent.trim());`);
      assert.match(code, /^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
      await run.page(`press("Back to Writing"); return true;`);
    },
  );

  await step(
    "Chromium joins with the code and the window lets it in",
    async () => {
      await guest.getByRole("button", { name: "Join a Session" }).click();
      await guest.getByPlaceholder("Your name").fill("Ana");
      await guest.getByLabel("Session code").fill(code.slice(3));
      await guest.getByRole("button", { name: "Join", exact: true }).click();
      await windowUntil(
        run,
        "the join request",
        `const popup = document.querySelector('[aria-label="Someone wants to join your session"]');
       if (!popup) return false;
       press("Let In", popup);
       return true;`,
      );
      await waitInChromium(guest, "INT. KITCHEN - NIGHT");
    },
  );

  await step(
    "text typed in Chromium appears in the window, and the reverse",
    async () => {
      await guest.keyboard.press("Escape");
      await guest.locator(".ProseMirror").first().click();
      await guest.keyboard.press("Control+End");
      await guest.keyboard.press("Enter");
      await guest.keyboard.type("Ana waits.");
      await windowUntil(
        run,
        "the guest's text",
        `return scriptText().includes("Ana waits.");`,
      );
      await run.page(`${helpers} await typeAtEnd(" Hana too."); return true;`);
      await waitInChromium(guest, "Hana too.");
      await windowUntil(
        run,
        "the guest's caret",
        `return document.querySelector(".bv-remote-caret") !== null;`,
      );
      await until("the same text on both sides", async () => {
        const [here, there] = [
          await run.page(`${helpers} return scriptText();`),
          await chromiumText(guest),
        ];
        return here === there && here.includes("Ana waits. Hana too.");
      });
    },
  );

  await step("a screenshot of the window with the co-writer's text", () =>
    saveScreenshot(run, screenshot),
  );

  await step(
    "a sub-frame's calls to the peer functions are refused",
    async () => {
      const answers = await run.page(`
      const frame = document.createElement("iframe");
      document.body.append(frame);
      const channel = frame.contentWindow.webkit.messageHandlers.brevane;
      const answers = {};
      for (const name of ${JSON.stringify(peerFunctions)}) {
        try {
          answers[name] = { ok: await channel.postMessage({ name, args: '{"link":"x"}' }) };
        } catch (error) {
          answers[name] = { error: typeof error === "string" ? error : String(error?.message) };
        }
      }
      frame.remove();
      return answers;`);
      assert.deepEqual(
        answers,
        Object.fromEntries(
          peerFunctions.map((name) => [
            name,
            { error: `Command ${name} not allowed by ACL` },
          ]),
        ),
      );
    },
  );

  await step(
    "closing the window asks to end the session, the guest is told, exit 0",
    async () => {
      const outcome = await closeWindowAnswering(
        run,
        "End the live session?",
        "End Session",
      );
      assert.deepEqual(outcome, { code: 0, signal: null });
      await guest
        .getByText("The host ended the session.")
        .first()
        .waitFor({ timeout: limitMs });
    },
  );
  await guest.context().close();

  // --- Chromium hosts the feature script --------------------------------------------------------
  const feature = JSON.parse(readFileSync(featureFile, "utf8"));
  const host = await openWebApp(browser, webDir, fakeOpenHost, feature);
  run = await startHeldWindow(brevane, windowEnv);

  await step("Chromium hosts the feature script", async () => {
    await host.getByRole("button", { name: "Open Existing" }).click();
    await host.locator(".ProseMirror").first().waitFor({ timeout: limitMs });
    // From here on the page is the plain browser it is: its own signaling and peer links.
    await host.evaluate(() => delete window.__BREVANE_HOST__);
    await host.getByRole("tab", { name: "Tools" }).click();
    await host.getByRole("button", { name: "Collaborate" }).click();
    const leave = host.getByRole("button", { name: "Don't Save" });
    const name = host.getByPlaceholder("Your name");
    await leave.or(name).first().waitFor({ timeout: limitMs });
    if (await leave.isVisible()) await leave.click();
    await name.fill("Ana");
    await host.getByRole("button", { name: "Start Session" }).click();
    code = await host
      .locator(".collab-code__value")
      .innerText({ timeout: limitMs });
    assert.match(code, /^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
    await host.getByRole("button", { name: "Back to Writing" }).click();
  });

  await step("the window joins and holds the whole script", async () => {
    await run.page(`${helpers}
      press("Join a Session");
      fill(await wait("the name field", () =>
        document.querySelector('input[placeholder="Your name"]')), "Hana");
      fill(document.querySelector('input[aria-label="Session code"]'), ${JSON.stringify(code.slice(3))});
      press("Join");
      return true;`);
    const popup = host.getByRole("alertdialog", {
      name: "Someone wants to join your session",
    });
    await popup
      .getByRole("button", { name: "Let In" })
      .click({ timeout: limitMs });
    const last = feature.project.elements.at(-1).text;
    await windowUntil(
      run,
      "the welcome",
      `return scriptText().includes(${JSON.stringify(last)});`,
    );
    const there = await host.evaluate(() =>
      JSON.stringify(
        document.querySelector(".ProseMirror").pmViewDesc.node.toJSON(),
      ),
    );
    const here = await until("the window's editor document", () =>
      run
        .page(`${helpers} return editorJson();`)
        .then((json) => json === there && json),
    ).catch(async () => run.page(`${helpers} return editorJson();`));
    assert.equal(digest(here), digest(there));
    assert.equal(
      JSON.parse(here).content.length,
      feature.project.elements.length,
    );
  });

  await step(
    "closing the window asks to leave the session, the host sees the guest gone, exit 0",
    async () => {
      const outcome = await closeWindowAnswering(
        run,
        "Leave the live session?",
        "Leave Session",
      );
      assert.deepEqual(outcome, { code: 0, signal: null });
      await host
        .getByTitle("Live session: waiting for people to join")
        .first()
        .waitFor({ timeout: limitMs });
    },
  );
} catch (error) {
  caught(error);
}
if (run && run.ended() === null) await run.crash().catch(() => {});
await browser?.close().catch(() => {});
await signaling?.close().catch(() => {});
report("desktop co-writing");
