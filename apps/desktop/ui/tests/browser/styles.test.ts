import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

const app = useServedApp();

describe("the built style sheet in Chromium", () => {
  it("loads the bundled faces under the content security policy", async () => {
    const { page, errors, close } = await app.open();
    const faces = await page.evaluate(async () => {
      const loaded = [
        ...(await document.fonts.load('italic 700 12pt "Courier Prime"', "INT. Ä")),
        ...(await document.fonts.load('italic 650 12px "Inter Variable"', "Open Ä")),
      ];
      return loaded.map((face) => `${face.family} ${face.style} ${face.status}`);
    });
    // One face per script range the sample text touches (latin, latin-ext).
    expect(new Set(faces)).toEqual(
      new Set(["Courier Prime italic loaded", "Inter Variable italic loaded"]),
    );
    expect(errors).toEqual([]);
    await close();
  });

  it("draws the home screen and a script's window in the bundled faces", async () => {
    // A face the system has to find costs the desktop web view a font lookup per family of the
    // stack for every new size and weight it draws. Only two stacks start with system faces on
    // purpose: the small labels' system font and the serif glyphs of the Font group.
    const { page, close } = await app.open();
    const firstFamilies = () =>
      page.evaluate(() => {
        const families = new Set<string>();
        for (const element of document.querySelectorAll("body *")) {
          const drawsText = [...element.childNodes].some(
            (node) => node.nodeType === Node.TEXT_NODE && node.textContent!.trim() !== "",
          );
          if (!drawsText || element.getClientRects().length === 0) continue;
          families.add(getComputedStyle(element).fontFamily.split(",")[0]!.replace(/"/g, ""));
        }
        return [...families];
      });
    await page.getByRole("button", { name: /^Sample Scripts/ }).waitFor();
    const home = await firstFamilies();
    await page.getByRole("button", { name: /^Sample Scripts/ }).click();
    await page.getByRole("button", { name: "Open Sample" }).click();
    await page.locator(".ProseMirror .bv-page-gap").first().waitFor();
    const script = await firstFamilies();
    const bundled = ["Inter Variable", "Courier Prime", "system-ui", "Georgia"];
    expect(home).toContain("Inter Variable");
    expect(script).toEqual(expect.arrayContaining(["Inter Variable", "Courier Prime"]));
    expect([...home, ...script].filter((family) => !bundled.includes(family))).toEqual([]);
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

  it("has no rule for the ::before or ::after of every element", async () => {
    // Such a rule makes the engine work out two pseudo-element styles for each of a long
    // script's elements every time the editor is styled.
    const { page, close } = await app.open();
    const everyElement = await page.evaluate(() => {
      const found: string[] = [];
      const visit = (rules: CSSRuleList) => {
        for (const rule of rules) {
          if (rule instanceof CSSStyleRule) {
            // Each selector of the list, split at the commas outside parentheses.
            const selectors = rule.selectorText.split(/,(?![^(]*\))/);
            for (const selector of selectors) {
              // What precedes the pseudo-element: nothing, a combinator or `*` names every element.
              const subject = /(^|[\s>+~]|\*)::?(before|after)\b/;
              if (subject.test(selector.trim())) found.push(selector.trim());
            }
          }
          if ("cssRules" in rule) visit((rule as CSSGroupingRule).cssRules);
        }
      };
      for (const sheet of document.styleSheets) visit(sheet.cssRules);
      return found;
    });
    expect(everyElement).toEqual([]);
    await close();
  });
});
