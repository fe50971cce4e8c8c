// Ribbon toggles clicked with the real pointer, then words typed on the real keyboard, in the
// real window under a virtual X server:
//
//   xvfb-run node desktop_ribbon_focus_e2e.mjs BREVANE WORK_FOLDER SIZES
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER. At each window
// size in SIZES ("1440x900,920x640") four toggles (Revision Mode, Scenes, Speed View, Bold)
// are each clicked through the X server (xdotool), opening first the folded group that
// holds one in a narrow window, and a few words are typed after each, as a writer does. The
// web view itself then decides where the keys go: every word must land in the script (in
// Revision Mode marked with the pass) and every toggle must have changed once, not again by the
// Space that starts the words. The screen after each size's typing is saved as
// WORK_FOLDER/<size>-ribbon-typing.png.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import {
  freshWorkFolder,
  startHeldWindow,
  stepRunner,
  until,
  windowOnScreen,
  windowSizes,
} from "./window_harness.mjs";

const [brevane, work, sizeList = "1440x900"] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_ribbon_focus_e2e.mjs BREVANE WORK_FOLDER [SIZES]");
const home = freshWorkFolder(work);
const sizes = windowSizes(sizeList);

const xdotool = (...args) => execFileSync("xdotool", args, { encoding: "utf8" }).trim();

// Each case: the tab, the toggle, the words typed after it.
const toggles = [
  ["Production", "Revision Mode", " Nobody"],
  ["View", "Scenes", " night"],
  ["View", "Speed View", " falls"],
  ["Home", "Bold", " again"],
];

// Page-side: the centre of the visible ribbon control named `text` (or of the folded group's
// button holding it) and whether it is folded; whether a toggle is on, read from what it shows
// where its control may be folded away.
const helpers = `
  const named = (root, text) => [...root.querySelectorAll("button")].find(
    (b) => (b.textContent.trim() === text || b.getAttribute("aria-label") === text) &&
      !b.closest("[hidden]"));
  const centre = (element) => {
    const box = element.getBoundingClientRect();
    return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
  };
  const locate = (text) => {
    const menu = document.querySelector(".ribbon-group-menu");
    const inMenu = menu && named(menu, text);
    if (inMenu) return { ...centre(inMenu), folded: false };
    const panel = document.querySelector(".ribbon-panel");
    const direct = named(panel, text);
    if (direct) return { ...centre(direct), folded: false };
    for (const group of panel.querySelectorAll(".ribbon-group--folded")) {
      const label = group.getAttribute("data-ribbon-group");
      if (group.querySelector(".ribbon-group-button")) {
        const names = window.foldedNames?.[label];
        if (names?.includes(text)) return { ...centre(group.querySelector(".ribbon-group-button")), folded: true };
      }
    }
    return null;
  };
  const probes = {
    "Revision Mode": () => String(document.querySelector(".revision-banner") !== null),
    Scenes: () => String(document.querySelector(".workspace--no-outline") === null),
  };
  const pressedState = (text) => {
    if (probes[text]) return probes[text]();
    const found = named(document.querySelector(".ribbon-panel"), text) ??
      named(document.querySelector(".ribbon-group-menu") ?? document.body, text);
    return found?.getAttribute("aria-pressed") ?? null;
  };
`;

// The controls of each folded group (window.foldedNames, by the group's label) are read from
// its menu, opened and closed by script, before a control in it is clicked.
const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);
  const id = await windowOnScreen(run);

  /** Clicks the point of the page at `x`, `y` (CSS pixels) with the real pointer. */
  const click = ({ x, y }) => {
    xdotool("mousemove", "--window", id, String(x), String(y));
    xdotool("click", "1");
  };

  /** Clicks ribbon control `text` with the pointer, through its folded group when folded. */
  const clickRibbon = async (text) => {
    const at = await run.page(`${helpers} return locate(${JSON.stringify(text)});`);
    assert.ok(at, `no ribbon control ${text}`);
    click(at);
    if (!at.folded) return;
    const inside = await run.page(`${helpers}
      await wait("the folded menu", () => document.querySelector(".ribbon-group-menu"));
      return locate(${JSON.stringify(text)});`);
    click(inside);
  };

  await step("a new screenplay with the caret in the script", async () => {
    await run.page(`
      await newScreenplay("INT. LIGHTHOUSE - DAWN", "The lamp turns");
      window.foldedNames = {};
      return true;`);
  });

  let typed = "The lamp turns";
  for (const [width, height] of sizes) {
    const size = `${width}x${height}`;
    await step(`the window at ${size}, focused`, async () => {
      xdotool("windowsize", id, String(width), String(height));
      await until(`the page at ${size}`, () =>
        run.page(`return innerWidth === ${width} && innerHeight === ${height};`),
      );
      xdotool("windowfocus", id);
      await until("the window focused with the caret in the script", () =>
        run.page(`window.foldedNames = {}; editor().focus();
          return document.hasFocus() && document.activeElement === editor();`),
      );
    });

    for (const [tab, toggle, words] of toggles) {
      await step(`${toggle} clicked, then "${words}" typed, at ${size}`, async () => {
        const before = await run.page(`${helpers}
          press(${JSON.stringify(tab)});
          await wait("the tab", () => document.getElementById("ribbon-panel-${tab.toLowerCase()}"));
          await frames();
          for (const fold of document.querySelectorAll(".ribbon-panel .ribbon-group--folded")) {
            const label = fold.getAttribute("data-ribbon-group");
            if (window.foldedNames[label]) continue;
            const button = fold.querySelector(".ribbon-group-button");
            button.click();
            const menu = await wait("the menu", () => document.querySelector(".ribbon-group-menu"));
            window.foldedNames[label] = [...menu.querySelectorAll("button")].map((b) => b.textContent.trim());
            button.click();
            await wait("the menu closed", () => !document.querySelector(".ribbon-group-menu"));
          }
          editor().focus();
          return pressedState(${JSON.stringify(toggle)});`);
        await clickRibbon(toggle);
        await run.page(`${helpers}
          await wait("the toggle changed", () => {
            const now = pressedState(${JSON.stringify(toggle)});
            return now !== null && now !== ${JSON.stringify(before)};
          });
          await frames();
          return true;`);
        xdotool("type", "--delay", "40", words);
        const shown = await run.page(`${helpers}
          const typed = ${JSON.stringify(words.trim())};
          await wait("the words in the script", () => editor().textContent.includes(typed));
          await frames();
          const marked = [...editor().querySelectorAll(".bv-revision")].some(
            (span) => span.textContent.includes(typed));
          return {
            pressed: pressedState(${JSON.stringify(toggle)}),
            inScript: document.activeElement === editor(),
            marked,
            revisionMode: document.querySelector(".revision-banner") !== null,
          };`);
        assert.notEqual(shown.pressed, before, `${toggle} went back`);
        assert.equal(shown.inScript, true, "the focus is in the script");
        if (shown.revisionMode) assert.ok(shown.marked, "words typed in Revision Mode are marked");
        typed += words;
      });
    }
    // A drop-down chosen from with the pointer and the toolkit's own list (keys in the list go
    // to the toolkit, not the page): the words after it go to the script, not to the drop-down.
    await step(`the zoom chosen from its drop-down, then " tide" typed, at ${size}`, async () => {
      const at = await run.page(`
        press("View");
        await wait("the tab", () => document.getElementById("ribbon-panel-view"));
        await frames();
        editor().focus();
        const zoom = document.querySelector(".ribbon-panel [aria-label='Zoom level']");
        if (!zoom || zoom.closest(".ribbon-group--folded")) return null;
        const box = zoom.getBoundingClientRect();
        window.zoomBefore = zoom.value;
        return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };`);
      if (!at) return;
      click(at);
      xdotool("key", "--delay", "200", "Down", "Return");
      await run.page(`
        await wait("the zoom changed", () =>
          document.querySelector("[aria-label='Zoom level']").value !== window.zoomBefore);
        await frames();
        window.zoomChosen = document.querySelector("[aria-label='Zoom level']").value;
        return true;`);
      xdotool("type", "--delay", "40", " tide");
      const shown = await run.page(`
        await wait("the words in the script", () => editor().textContent.includes("tide"));
        return { zoom: document.querySelector("[aria-label='Zoom level']").value === window.zoomChosen,
          inScript: document.activeElement === editor() };`);
      assert.deepEqual(shown, { zoom: true, inScript: true });
      typed += " tide";
    });

    await step(`the screen at ${size}`, async () => {
      await run.page("await frames(); return true;");
      execFileSync("import", ["-window", id, join(work, `${size}-ribbon-typing.png`)]);
      const text = await run.page(`return editor().textContent;`);
      assert.ok(text.endsWith(typed), `the script ends "${text.slice(-80)}"`);
    });
  }
} catch (error) {
  caught(error);
}
// The new screenplay is unsaved, so closing would ask about it: the window is ended instead.
await run?.crash().catch(() => {});
report("desktop ribbon focus");
