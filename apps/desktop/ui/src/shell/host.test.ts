import { describe, expect, it, vi } from "vitest";
import { hostAvailable, hostMissingMessage, invoke } from "./host";

describe("hostAvailable", () => {
  it.each([
    ["no host object", undefined, false],
    ["an object without invoke", {}, false],
    ["an invoke that is not a function", { invoke: "yes" }, false],
    ["a host with invoke", { invoke: () => Promise.resolve(null) }, true],
  ])("%s -> %s", (_, host, expected) => {
    (window as { __BREVANE_HOST__?: unknown }).__BREVANE_HOST__ = host;
    expect(hostAvailable()).toBe(expected);
  });
});

describe("invoke", () => {
  it("sends the name and arguments and resolves with the reply untouched", async () => {
    const reply = new ArrayBuffer(4);
    const hostInvoke = vi.fn(() => Promise.resolve(reply));
    window.__BREVANE_HOST__ = { invoke: hostInvoke };

    await expect(invoke("read_dictionary", { package: "en_US", file: "aff" })).resolves.toBe(reply);
    await invoke("installed_dictionaries");
    expect(hostInvoke.mock.calls).toEqual([
      ["read_dictionary", { package: "en_US", file: "aff" }],
      ["installed_dictionaries", {}],
    ]);
  });

  // Callers show the message as is, so it must arrive as the exact string whatever shape the
  // bridge rejected with, including a host that throws instead of rejecting.
  it.each([
    ["a string", () => Promise.reject('could not read "a.brevane": No such file')],
    ["an Error", () => Promise.reject(new Error('could not read "a.brevane": No such file'))],
    [
      "a DOMException",
      () => Promise.reject(new DOMException('could not read "a.brevane": No such file')),
    ],
    [
      "a synchronous throw",
      () => {
        throw 'could not read "a.brevane": No such file';
      },
    ],
  ])("rejects with the host's exact message when it fails with %s", async (_, fail) => {
    window.__BREVANE_HOST__ = { invoke: fail };
    const reason = await invoke("read_document", { path: "a.brevane" }).catch((e: unknown) => e);
    expect(reason).toBe('could not read "a.brevane": No such file');
  });

  it("rejects with a clear message when no host is present", async () => {
    await expect(invoke("installed_dictionaries")).rejects.toBe(hostMissingMessage);
  });
});
