import { afterEach, describe, expect, it, vi } from "vitest";

// Each case loads the module afresh: it asks the program once per page.
async function freshModule() {
  vi.resetModules();
  return import("./appVersion");
}

afterEach(() => {
  delete window.__BREVANE_HOST__;
});

describe("the version shown", () => {
  it("is the running program's, asked once", async () => {
    const invoke = vi.fn(() => Promise.resolve("4.5.6"));
    window.__BREVANE_HOST__ = { invoke };
    const { loadAppVersion } = await freshModule();
    expect(await loadAppVersion()).toBe("4.5.6");
    expect(await loadAppVersion()).toBe("4.5.6");
    expect(invoke).toHaveBeenCalledTimes(1);
    expect(invoke).toHaveBeenCalledWith("plugin:app|version", {});
  });

  it.each([
    ["no program", undefined],
    ["a program that fails", () => Promise.reject("Command version not found")],
    ["a program without an answer", () => Promise.resolve("")],
  ])("is the built project's with %s", async (_what, invoke) => {
    if (invoke) window.__BREVANE_HOST__ = { invoke };
    const { loadAppVersion, builtVersion } = await freshModule();
    expect(builtVersion).toMatch(/^\d+\.\d+\.\d+$/);
    expect(await loadAppVersion()).toBe(builtVersion);
  });
});
