import { describe, expect, it } from "vitest";
import { useServedApp } from "./harness";

const app = useServedApp();

// Stands in for the desktop shell's injected bridge: answers the probe with `reply`, or
// rejects with `error`, refuses every other command, and records every call on
// window.hostCalls.
function fakeHost(outcome: { reply: unknown } | { error: string }): string {
  return `
    window.hostCalls = [];
    window.__BREVANE_HOST__ = {
      invoke(name, args) {
        window.hostCalls.push([name, args]);
        const outcome = ${JSON.stringify(outcome)};
        if (name !== "installed_dictionaries") return Promise.reject("no " + name);
        return "error" in outcome ? Promise.reject(outcome.error) : Promise.resolve(outcome.reply);
      },
    };`;
}

describe("the built page in Chromium", () => {
  it("renders the product name without errors under the content security policy", async () => {
    const { page, errors, close } = await app.open();
    await page.getByRole("heading", { level: 1 }).waitFor();
    expect(await page.title()).toBe("Brevane");
    expect(await page.getByRole("status").textContent()).toMatch(/desktop host is not available/);
    expect(await page.evaluate(() => Object.keys(document.body.dataset))).toEqual([]);
    expect(errors).toEqual([]);
    await close();
  });

  it.each([
    ["hostReady", { reply: ["en_US"] }, '["en_US"]'],
    [
      "hostError",
      { error: 'dictionary folder "x" is unreadable' },
      'dictionary folder "x" is unreadable',
    ],
  ])(
    "an injected host makes the probe set body.dataset.%s",
    async (attribute, outcome, expected) => {
      const { page, errors, close } = await app.open(fakeHost(outcome));
      const value = await page.waitForFunction((key) => document.body.dataset[key], attribute);
      expect(await value.jsonValue()).toBe(expected);
      // The probe asks once; the home screen's own commands come after it.
      const calls = await page.evaluate(
        () => (window as unknown as { hostCalls: [string, unknown][] }).hostCalls,
      );
      expect(calls.filter(([name]) => name === "installed_dictionaries")).toEqual([
        ["installed_dictionaries", {}],
      ]);
      expect(errors).toEqual([]);
      await close();
    },
  );
});
