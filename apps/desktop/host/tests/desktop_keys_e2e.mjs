// Real key presses and the system clipboard in the real window, under a virtual X server:
//
//   xvfb-run node desktop_keys_e2e.mjs BREVANE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in
// WORK_FOLDER and types through the X server (xdotool), as a keyboard does,
// so the web view itself decides where each key goes: a heading, Enter, an
// action, then Tab, "c" and "MARA" must leave the action followed by a
// character cue MARA, with the keyboard focus in the editor throughout.
// Then a text copied in another program (xclip) must arrive in the script
// through the ribbon's Paste button clicked on the X server, as Ctrl V would
// bring it, while page script reading the clipboard by itself is refused.

import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import {
  freshWorkFolder,
  startHeldWindow,
  stepRunner,
  until,
} from "./window_harness.mjs";

const [brevane, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_keys_e2e.mjs BREVANE WORK_FOLDER");
const home = freshWorkFolder(work);
const heading = "INT. HARBOUR OFFICE - NIGHT";
const action = "Rain on the glass.";
const copied = "Copied in another program.";

const xdotool = (...args) =>
  execFileSync("xdotool", args, { encoding: "utf8" }).trim();

// Page-side: the script's elements as "type:text", and whether the focus ever left the editor;
// `ownRead` is page script asking the host for the clipboard without the writer's asking.
const helpers = `
  const elements = () => [...editor().querySelectorAll(":scope > [data-element-type]")]
    .map((node) => node.getAttribute("data-element-type") + ":" + node.textContent);
  const ownRead = () => window.__BREVANE_HOST__.invoke("plugin:clipboard|read_text", {})
    .then((text) => ({ text }), (error) => ({ error: String(error) }));
`;
const refused = {
  error: "the clipboard is read only when the writer asks to paste",
};

const { step, caught, report } = stepRunner();
let run;
let clipboardOwner;
let windowId;
try {
  run = await startHeldWindow(brevane, home);

  await step(
    "a new screenplay with the keyboard focus in the editor",
    async () => {
      await run.page(`
      const view = await newScreenplay();
      window.focusLeft = [];
      view.addEventListener("focusout", (event) =>
        window.focusLeft.push(event.relatedTarget?.outerHTML?.slice(0, 80) ?? "nothing"));
      view.focus();
      return true;`);
      const [id] = await until("the window on the X server", () => {
        try {
          return xdotool(
            "search",
            "--onlyvisible",
            "--pid",
            String(run.pid),
          ).split("\n");
        } catch {
          return null;
        }
      });
      windowId = id;
      xdotool("windowfocus", id);
      await until("the window focused", () =>
        run.page(
          `return document.hasFocus() && document.activeElement === editor();`,
        ),
      );
    },
  );

  await step(
    "page script cannot read the clipboard before the writer pressed anything",
    async () => {
      assert.deepEqual(
        await run.page(`${helpers} return await ownRead();`),
        refused,
      );
    },
  );

  await step(
    "heading, Enter, action, Tab, c, MARA typed on the keyboard",
    async () => {
      xdotool("type", "--delay", "30", heading);
      xdotool("key", "Return");
      xdotool("type", "--delay", "30", action);
      xdotool("key", "Tab");
      await run.page(`
      await wait("the element popup", () => document.querySelector(".element-menu-popup"));
      return true;`);
      xdotool("type", "--delay", "30", "cMARA");
      const shown = await run.page(`${helpers}
      await wait("the cue", () => elements().includes("character:MARA"));
      return { elements: elements(), left: window.focusLeft,
        focused: document.activeElement === editor() };`);
      assert.deepEqual(shown, {
        elements: [
          `scene_heading:${heading}`,
          `action:${action}`,
          "character:MARA",
        ],
        left: [],
        focused: true,
      });
    },
  );

  await step(
    "the Paste button pastes what another program copied",
    async () => {
      clipboardOwner = spawn(
        "xclip",
        ["-quiet", "-selection", "clipboard", "-i"],
        {
          stdio: ["pipe", "ignore", "ignore"],
        },
      );
      clipboardOwner.stdin.end(copied);
      await until("the clipboard filled", () => {
        try {
          const pasted = execFileSync(
            "xclip",
            ["-selection", "clipboard", "-o"],
            {
              encoding: "utf8",
              stdio: ["ignore", "pipe", "ignore"],
            },
          );
          return pasted === copied;
        } catch {
          return false;
        }
      });
      xdotool("key", "Return");
      const paste = await run.page(`${helpers}
      await wait("the dialogue", () => elements().at(-1) === "dialogue:");
      press("Home");
      await frames();
      const paste = () => [...document.querySelectorAll(".ribbon-panel button, .ribbon-group-menu button")]
        .find((b) => b.textContent.trim() === "Paste" && !b.disabled && !b.closest("[hidden]"));
      for (const fold of document.querySelectorAll(".ribbon-group--folded .ribbon-group-button")) {
        if (paste()) break;
        fold.click();
        await frames();
        if (!paste()) {
          fold.click();
          await frames();
        }
      }
      const button = paste();
      const box = button.getBoundingClientRect();
      return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };`);
      // A real click: the host reads the clipboard for the page once, right after it.
      xdotool(
        "mousemove",
        "--window",
        windowId,
        String(paste.x),
        String(paste.y),
        "click",
        "1",
      );
      const shown = await run.page(`${helpers}
      await wait("the pasted text", () => elements().at(-1) !== "dialogue:");
      return { last: elements().at(-1), status: status(), again: await ownRead() };`);
      assert.deepEqual(shown, {
        last: `dialogue:${copied}`,
        status: shown.status,
        again: refused,
      });
      assert.doesNotMatch(shown.status, /unavailable|failed/i);
    },
  );
} catch (error) {
  caught(error);
}
clipboardOwner?.kill();
await run?.crash().catch(() => {});
report("desktop keys");
