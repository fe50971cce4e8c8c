// Flows a writer meets early, in the real window under a virtual X server:
//
//   xvfb-run node desktop_writer_flows_e2e.mjs BREVANE BREVANE_INVOKE WORK_FOLDER
//
// Runs `brevane --smoke-test --hold` with its own home folders in WORK_FOLDER.
// Enter in the New Project dialog, typed right after the title, creates the
// project. Send to Scheduling refuses a script without scene headings and one
// with an unnumbered heading while automatic numbering is off, each with its
// message; with the scene numbered (F2) it writes "<name> - Scheduling.fdx"
// into the exports folder, which `import_fdx` (through brevane-invoke) reads
// back with the heading and its number. Last, the Thesaurus opens on the word
// selected in the script.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { filesBelow, freshWorkFolder, startHeldWindow, stepRunner } from "./window_harness.mjs";

const [brevane, invoke, work] = process.argv.slice(2);
if (!work) throw new Error("usage: desktop_writer_flows_e2e.mjs BREVANE BREVANE_INVOKE WORK_FOLDER");
const home = freshWorkFolder(work);
const heading = "INT. VAULT - NIGHT";
const action = "Rain falls on the roof.";

// caretIn puts the caret (or, up to its last argument, the selection) into an element's text;
// setType sets the caret's element type with its key (Ctrl Alt 1 a scene heading, 2 an action);
// ribbonCommand presses a command of a ribbon tab, opening the folded groups of a narrow window;
// sendToScheduling keeps every status shown after the press, since autosave may write its own
// status soon after the answer.
const helpers = `
  const caretIn = async (element, from, to = from) => {
    const text = document.createTreeWalker(element, NodeFilter.SHOW_TEXT).nextNode();
    const range = document.createRange();
    range.setStart(text, from);
    range.setEnd(text, to);
    editor().focus();
    await frames();
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    await frames();
  };
  const setType = (digit) => keydown(editor(), digit, { ctrlKey: true, altKey: true });
  const ribbonCommand = async (tab, label) => {
    document.getElementById("ribbon-tab-" + tab).click();
    const panel = await wait("the tab", () => document.getElementById("ribbon-panel-" + tab));
    const find = () => [...document.querySelectorAll("button")].find((b) =>
      b.textContent.trim() === label && !b.disabled && !b.closest("[hidden]"));
    if (!find()) {
      for (const folded of panel.querySelectorAll(".ribbon-group-button")) {
        folded.click();
        await frames();
        if (find()) break;
        folded.click();
        await frames();
      }
    }
    const button = find();
    if (!button) throw new Error("no ribbon command " + label);
    button.click();
  };
  const sendToScheduling = async (answer) => {
    const shown = [];
    const line = document.querySelector(".status-message");
    const watch = new MutationObserver(() => shown.push(line.textContent));
    watch.observe(line, { childList: true, characterData: true, subtree: true });
    await ribbonCommand("production", "Send to Scheduling");
    try {
      return await wait("the answer", () => shown.find((text) => answer.test(text)));
    } finally {
      watch.disconnect();
    }
  };
`;

const { step, caught, report } = stepRunner();
let run;
try {
  run = await startHeldWindow(brevane, home);

  await step("Enter creates a new project", async () => {
    const shown = await run.page(`
      press("New Project");
      const dialog = await wait("the dialog", () => document.querySelector(".new-project-dialog"));
      const field = dialog.querySelector("#new-project-title");
      field.focus();
      document.execCommand("insertText", false, "Harbour Lights");
      keydown(field, "Enter");
      await wait("the new screenplay", () => !document.querySelector(".new-project-dialog") && editor());
      return document.title;`);
    assert.match(shown, /Brevane$/);
  });

  await step("no scene heading: the first refusal", async () => {
    const shown = await run.page(`${helpers}
      const view = editor();
      view.focus();
      document.execCommand("insertText", false, ${JSON.stringify(heading)});
      keydown(view, "Enter");
      document.execCommand("insertText", false, ${JSON.stringify(action)});
      await caretIn(view.querySelector(".screenplay-element--scene-heading"), 2);
      setType("2");
      await wait("no heading", () => !view.querySelector(".screenplay-element--scene-heading"));
      return sendToScheduling(/^Scheduling works/);`);
    assert.equal(shown, "Scheduling works scene by scene; the script has no scene headings yet.");
  });

  await step("an unnumbered heading: the second refusal", async () => {
    const shown = await run.page(`${helpers}
      setType("1");
      await wait("the heading", () => editor().querySelector(".screenplay-element--scene-heading"));
      return sendToScheduling(/^Number the scenes/);`);
    assert.equal(
      shown,
      "Number the scenes first (Document → Scene Numbers): scheduling apps sort and track scenes by number.",
    );
  });

  let exported;
  await step("a numbered scene: the FDX for scheduling", async () => {
    exported = await run.page(`${helpers}
      const view = editor();
      await caretIn(view.querySelector(".screenplay-element--scene-heading"), 2);
      keydown(view, "F2");
      const field = await wait("the scene number", () => document.querySelector(".scene-number-popover input"));
      await wait("the field placed", () => getComputedStyle(field).visibility === "visible");
      field.focus();
      await wait("the field focused", () => document.activeElement === field);
      document.execCommand("insertText", false, "1");
      keydown(field, "Enter");
      await wait("the number kept", () => !document.querySelector(".scene-number-popover"));
      return sendToScheduling(/^(Exported|Final Draft export failed|Export failed)/);`);
    assert.match(
      exported,
      /^Exported .+ - Scheduling\.fdx to Exports\..* In Movie Magic Scheduling, open it with File → Import Script\.$/,
    );
  });

  await step("import_fdx reads the file back", () => {
    const files = filesBelow(work, " - Scheduling.fdx");
    assert.equal(files.length, 1, `one scheduling FDX in ${JSON.stringify(files)}`);
    const [file] = files;
    assert.match(file, /\/Exports\/[^/]+ - Scheduling\.fdx$/);
    assert.ok(exported.includes(file.slice(file.lastIndexOf("/") + 1)), exported);
    const reply = execFileSync(invoke, ["import_fdx", JSON.stringify({ path: file })], {
      encoding: "utf8",
      env: { ...process.env, ...home },
    });
    const { elements } = JSON.parse(reply).document.project;
    const scenes = elements.filter((element) => element.type === "scene_heading");
    assert.deepEqual(
      scenes.map((scene) => [scene.text, scene.scene_number]),
      [[heading, "1"]],
    );
    assert.ok(elements.some((element) => element.text === action));
  });

  await step("the Thesaurus opens on the selected word", async () => {
    const word = await run.page(`${helpers}
      const line = editor().querySelector(".screenplay-element--action");
      const at = line.textContent.indexOf("roof");
      await caretIn(line, at, at + 4);
      await ribbonCommand("tools", "Thesaurus");
      const dialog = await wait("the Thesaurus", () => document.querySelector(".thesaurus-dialog"));
      return dialog.querySelector('input[aria-label="Word to look up"]').value;`);
    assert.equal(word, "roof");
  });
} catch (error) {
  caught(error);
}
await run?.crash().catch(() => {});
report("desktop writer flows");
