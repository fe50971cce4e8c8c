// A live session between two real windows whose host goes away, through the signaling service
// on 127.0.0.1, under a virtual X server:
//
//   xvfb-run node desktop_collab_host_gone_e2e.mjs BREVANE WORK_FOLDER
//
// First the host lets guests keep a copy; the service is stopped and comes back 10 s later: the
// host's status bar says there is no code meanwhile and the host gets a new code by itself, the
// guest staying in. Then the host's program is killed: the guest is told the host's session
// ended and keeps its copy with everything it typed. Then a second host keeps its screenplay
// private and is killed too: the guest is told the screenplay goes with the host, is offered
// what it typed that the host had not confirmed, and the copy closes only when the guest closes
// the notice. The windows are kept at 1440x900 and 920x640 in WORK_FOLDER (host-no-code-*,
// guest-kept-*, guest-private-*.png), and the seconds each wait took are printed.

import assert from "node:assert/strict";
import { join, resolve } from "node:path";
import {
  startSignaling,
  windowSignaling,
  windowTypingHelpers,
} from "./collab_peers.mjs";
import {
  freshWorkFolder,
  saveWindowShots,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, workArgument] = process.argv.slice(2);
const work = workArgument && resolve(workArgument);
if (!work)
  throw new Error(
    "usage: desktop_collab_host_gone_e2e.mjs BREVANE WORK_FOLDER",
  );
freshWorkFolder(work);

// Page-side: typing helpers, the Save changes? question answered with Don't Save, the
// Collaborate dialog opened from wherever the window is, and the status bar's live chip.
const helpers = `${windowTypingHelpers}
  const dismissQuestion = () => {
    if ([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Don't Save"))
      press("Don't Save");
  };
  const openCollaborate = async () => {
    if (document.querySelector(".collab-dialog")) return;
    if (document.querySelector(".home-actions")) press("Join a Session");
    else {
      press("Tools");
      await wait("Collaborate", () => [...document.querySelectorAll("button")]
        .some((b) => b.textContent.trim() === "Collaborate"));
      press("Collaborate");
    }
    await wait("the Collaborate dialog", () => document.querySelector(".collab-dialog"));
  };
  const chip = () => document.querySelector(".status-session");
`;

/** The window of `run` at each size, kept as WORK_FOLDER/`name`-WIDTHxHEIGHT.png. */
const keepWindow = (run, name) =>
  saveWindowShots(run, work, name, [
    [1440, 900],
    [920, 640],
  ]);

/** A new screenplay shared from `run`; answers the session code. */
async function hostStarts(run, guestCopies) {
  const code = await run.page(`${helpers}
    await newScreenplay("INT. BOATHOUSE - NIGHT", "Hana waits by the water.");
    await openCollaborate();
    const name = await wait("the name field", () => document.querySelector('input[placeholder="Your name"]'));
    fill(name, "Hana");
    press("Start Session");
    const code = await wait("the session code", () =>
      document.querySelector(".collab-code__value")?.textContent.trim());
    const copies = [...document.querySelectorAll(".collab-setting input[type=checkbox]")][0];
    if (copies.checked !== ${guestCopies}) copies.click();
    await wait("the copy policy", () => copies.checked === ${guestCopies});
    press("Back to Writing");
    return code;`);
  assert.match(code, /^BV-[0-9A-Z]{4}-[0-9A-Z]{4}$/);
  return code;
}

/** The guest window joins with `code` and the host lets it in. */
async function guestJoins(guest, host, code) {
  await guest.page(`${helpers}
    await openCollaborate();
    document.querySelector(".collab-notice__close")?.click();
    const name = await wait("the name field", () => document.querySelector('input[placeholder="Your name"]'));
    if (name.value !== "Ana") fill(name, "Ana");
    fill(document.querySelector('input[aria-label="Session code"]'), ${JSON.stringify(code.slice(3).replace("-", ""))});
    press("Join");
    /* Unsaved changes of a copy kept from an earlier session are asked about first. */
    await wait("the join under way", () => {
      dismissQuestion();
      return document.querySelector(".collab-dialog .collab-joining");
    });
    return true;`);
  await until("the host lets the guest in", () =>
    host.page(`${helpers}
      const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Let In");
      if (!button) return false;
      button.click();
      return true;`),
  );
  await until("the guest in the session", () =>
    guest.page(`${helpers}
      dismissQuestion();
      return (editor()?.textContent.includes("Hana waits") && chip()?.textContent.startsWith("Live")) ?? false;`),
  );
  await guest.page(`${helpers}
    if (document.querySelector(".collab-dialog")) press("Back to Writing");
    return true;`);
}

/** Types `text` in the guest and waits until the host's script holds it. */
async function guestTypesConfirmed(guest, host, text) {
  await guest.page(
    `${helpers} await typeAtEnd(${JSON.stringify(text)}); return true;`,
  );
  await until("the host has the guest's text", () =>
    host.page(
      `return editor()?.textContent.includes(${JSON.stringify(text.trim())}) ?? false;`,
    ),
  );
}

/** Kills the host's program and answers the guest's end notice and the seconds it took. */
async function hostDies(host, guest, typedAfter) {
  const killed = Date.now();
  await host.crash();
  // Typed after the host died: never confirmed.
  await guest.page(
    `${helpers} await typeAtEnd(${JSON.stringify(typedAfter)}); return true;`,
  );
  const notice = await until("the guest told the session ended", () =>
    guest.page(`${helpers}
      const notice = document.querySelector(".collab-dialog .collab-notice");
      return notice?.textContent.includes("The host's session has ended") ? notice.textContent : null;`),
  );
  return { notice, seconds: (Date.now() - killed) / 1000 };
}

const { step, caught, report } = stepRunner();
let signaling;
const windows = [];
try {
  signaling = await startSignaling(work);
  const env = windowSignaling(signaling.endpoint);
  const guest = await startHeldWindow(brevane, {
    ...freshWorkFolder(join(work, "guest")),
    ...env,
  });
  windows.push(guest);
  let host = await startHeldWindow(brevane, {
    ...freshWorkFolder(join(work, "host")),
    ...env,
  });
  windows.push(host);
  let code;

  await step(
    "a host that lets guests keep a copy lets the guest window in",
    async () => {
      code = await hostStarts(host, true);
      await guestJoins(guest, host, code);
      await guestTypesConfirmed(guest, host, " Ana rows out.");
    },
  );

  await step(
    "the service away for 10 s: no code in the status bar, then a new one by itself",
    async () => {
      const stopped = Date.now();
      const restarting = signaling.restart(10_000);
      const title = await until("the chip's no-code word", () =>
        host.page(
          `${helpers} return chip()?.textContent.includes("No code") ? chip().title : null;`,
        ),
      );
      assert.match(title, /There is no session code right now/);
      await keepWindow(host, "host-no-code");
      await restarting;
      const renewed = await until("a new code without a click", () =>
        host.page(`${helpers}
        const shown = chip() && !chip().textContent.includes("No code");
        return shown && status().startsWith("The session code is now") ? status() : null;`),
      );
      console.log(
        `the host had a new code ${(Date.now() - stopped) / 1000} s after the service stopped`,
      );
      assert.doesNotMatch(renewed, new RegExp(code));
      assert.equal(
        await guest.page(
          `${helpers} return chip()?.textContent.startsWith("Live") ?? false;`,
        ),
        true,
      );
      await guestTypesConfirmed(guest, host, " The oars creak.");
    },
  );

  await step(
    "the host's program killed: the guest is told and keeps its copy",
    async () => {
      const { notice, seconds } = await hostDies(host, guest, " Ana lands.");
      console.log(`the guest with a copy was told after ${seconds} s`);
      assert.match(
        notice,
        /Your copy stays open here with everything you wrote/,
      );
      const text = await guest.page(
        `${helpers} return editor()?.textContent ?? "";`,
      );
      for (const typed of ["Ana rows out.", "The oars creak.", "Ana lands."])
        assert.ok(text.includes(typed), `the copy holds "${typed}"`);
      await keepWindow(guest, "guest-kept");
    },
  );

  await step(
    "a private host killed: the guest is offered its unconfirmed text before the copy closes",
    async () => {
      host = await startHeldWindow(brevane, {
        ...freshWorkFolder(join(work, "host2")),
        ...env,
      });
      windows.push(host);
      code = await hostStarts(host, false);
      await guestJoins(guest, host, code);
      await guestTypesConfirmed(guest, host, " Ana swims.");
      const { notice, seconds } = await hostDies(
        host,
        guest,
        " Ana climbs the pier.",
      );
      console.log(`the private guest was told after ${seconds} s`);
      assert.match(
        notice,
        /it goes with the host: it closes here when you close this notice/,
      );
      const offered = await guest.page(`${helpers}
      return document.querySelector(".collab-unsent__text")?.value ?? null;`);
      assert.ok(
        offered?.includes("Ana climbs the pier."),
        `offered: ${offered}`,
      );
      assert.ok(
        !offered.includes("BOATHOUSE"),
        "an element the guest did not change is not offered",
      );
      assert.ok(
        (
          await guest.page(`${helpers} return editor()?.textContent ?? "";`)
        ).includes("Ana climbs the pier."),
        "the copy is still open",
      );
      await keepWindow(guest, "guest-private");
      const closed = await guest.page(`${helpers}
      press("Close the Screenplay");
      await wait("the home screen", () => document.querySelector(".home-actions"));
      return status();`);
      assert.equal(closed, "The live session's screenplay was closed.");
    },
  );
} catch (error) {
  caught(error);
} finally {
  for (const run of windows) if (!run.ended()) await run.crash();
  await signaling?.close();
}
report("desktop_collab_host_gone_e2e");
