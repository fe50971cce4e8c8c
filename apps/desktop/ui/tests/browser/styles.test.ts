import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

const app = useServedApp();

describe("the built style sheet in Chromium", () => {
  it("loads the bundled screenplay face under the content security policy", async () => {
    const { page, errors, close } = await app.open();
    const faces = await page.evaluate(async () => {
      const loaded = await document.fonts.load('italic 700 12pt "Courier Prime"', "INT. Ä");
      return loaded.map((face) => `${face.family} ${face.style} ${face.weight} ${face.status}`);
    });
    // One face per script range the sample text touches (latin, latin-ext).
    expect(new Set(faces)).toEqual(new Set(["Courier Prime italic 700 loaded"]));
    expect(errors).toEqual([]);
    await close();
  });

  it("lays out elements from the fallbacks, and from --bv-* properties when set", async () => {
    const { page, close } = await app.open();
    const layout = await page.evaluate(() => {
      const sheet = document.createElement("div");
      sheet.className = "screenplay-page";
      sheet.style.cssText =
        "position: fixed; left: 0; top: 0; width: 6in; font: 12pt/12pt monospace";
      sheet.innerHTML = `
        <div class="screenplay-element screenplay-element--transition">cut to:</div>
        <div class="screenplay-element screenplay-element--character">ann</div>
        <div class="screenplay-element screenplay-element--dialogue" style="--bv-dialogue-left: 1.5in">Hi.</div>`;
      document.body.append(sheet);
      const [transition, character, dialogue] = Array.from(sheet.children).map((element) => {
        const box = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
          left: Math.round(box.left),
          right: Math.round(box.right),
          align: style.textAlign,
          transform: style.textTransform,
        };
      });
      return { transition, character, dialogue };
    });
    // 1in = 96 CSS pixels; the transition's box ends at the 6in content width.
    expect(layout.transition).toMatchObject({ right: 576, align: "right", transform: "uppercase" });
    expect(layout.character).toMatchObject({ left: 192, align: "left", transform: "uppercase" });
    expect(layout.dialogue).toMatchObject({ left: 144, transform: "none" });
    await close();
  });
});
