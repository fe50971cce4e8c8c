// Two figures of the writer's services in headless Chromium on the built page, each the median
// of many runs in milliseconds:
//   - one keystroke in a 2,000-character script note with its spelling overlay (the note field,
//     its React state and the transparent copy redrawn, with layout), beside the same keystroke
//     in the same note with spell checking off, and in a plain text area with the browser's own
//     handling only (the peer); the first difference is what the overlay adds;
//   - opening the Preferences dialog from the home screen until it is laid out.
//
//   node bench/preferences_bench.mjs [DIST]     DIST defaults to BREVANE_UI_DIST or dist/

import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBenchChromium } from "./benchBrowser.mjs";

const dist = resolve(
  process.argv[2] ??
    process.env.BREVANE_UI_DIST ??
    fileURLToPath(new URL("../dist/", import.meta.url)),
);

// A 2,000-character note with a misspelling every few words, so the copy holds many marks.
const words = "the storm rolls over teh quiet hills while mara waits by teh window".split(" ");
let noteText = "";
for (let i = 0; noteText.length < 2000; i++) noteText += `${words[i % words.length]} `;
noteText = noteText.slice(0, 2000);

const median = `const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];`;

// Types `count` characters at the end of `field`, each as the page's insert-text command, and
// answers the median time of one keystroke until the page is laid out again.
const typing = `
  ${median}
  const keystrokes = (field, count) => {
    const times = [];
    field.focus();
    for (let i = 0; i < count; i++) {
      field.setSelectionRange(field.value.length, field.value.length);
      const began = performance.now();
      document.execCommand("insertText", false, i % 6 === 5 ? " " : "a");
      void document.body.offsetHeight;
      times.push(performance.now() - began);
    }
    return median(times);
  };
`;

const browser = await launchBenchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
  // localhost is a secure context, which the page's random ids need.
  const origin = "http://localhost:4799";
  await context.route(`${origin}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    return route.fulfill({ path: join(dist, path === "/" ? "index.html" : path) });
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => console.error(`page error: ${error.message}`));
  await page.goto(`${origin}/`);
  await page.locator('button[aria-label="Preferences"]').waitFor();

  const opening = await page.evaluate(`(async () => {
    ${median}
    const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
    const times = [];
    for (let run = 0; run < 15; run++) {
      const button = document.querySelector('button[aria-label="Preferences"]');
      const began = performance.now();
      button.click();
      // React renders a click's update in a microtask after the event.
      for (let i = 0; i < 100 && !document.querySelector(".settings-dialog"); i++) {
        await Promise.resolve();
      }
      if (!document.querySelector(".settings-dialog")) await frame();
      void document.body.offsetHeight;
      times.push(performance.now() - began);
      document.querySelector(".settings-dialog .dialog__close").click();
      await frame();
    }
    return median(times);
  })()`);

  await page.getByRole("button", { name: "New Screenplay" }).click();
  await page.locator(".ProseMirror").click();
  await page.keyboard.type("INT. HOUSE - NIGHT");
  await page.keyboard.press("Control+Alt+n");
  const note = page.getByRole("textbox", { name: "Note" });
  await note.fill(noteText);
  await page.waitForFunction(
    () => document.querySelectorAll(".tovikcheck-field .tovikcheck-error").length > 10,
    undefined,
    { timeout: 30_000 },
  );
  const overlay = await page.evaluate(`(async () => {
    ${typing}
    return keystrokes(document.querySelector('textarea[aria-label="Note"]'), 200);
  })()`);
  // The same field with spell checking turned off in the ribbon: no copy, no checks.
  await page.getByRole("tab", { name: "Tools" }).click();
  await page.getByRole("button", { name: "TovikCheck", exact: true }).click();
  await page.waitForFunction(() => !document.querySelector(".tovikcheck-field"));
  const unmarked = await page.evaluate(`(async () => {
    ${typing}
    return keystrokes(document.querySelector('textarea[aria-label="Note"]'), 200);
  })()`);
  const plain = await page.evaluate(`(async () => {
    ${typing}
    const field = document.createElement("textarea");
    field.spellcheck = false;
    field.style.cssText = "position:fixed;left:0;top:0;width:300px;height:200px";
    field.value = ${JSON.stringify(noteText)};
    document.body.append(field);
    return keystrokes(field, 200);
  })()`);

  const ms = (value) => `${value.toFixed(2)} ms`;
  console.log(`Chromium: one keystroke in a 2,000-character note with the overlay ${ms(overlay)}`);
  console.log(`Chromium: the same note with spell checking off ${ms(unmarked)}`);
  console.log(`peer, a plain text area (browser only): the same keystroke ${ms(plain)}`);
  console.log(`Chromium: added by the overlay ${ms(overlay - unmarked)} (target 4 ms)`);
  console.log(`Chromium: opening Preferences ${ms(opening)} (target 100 ms)`);
} finally {
  await browser.close();
}
