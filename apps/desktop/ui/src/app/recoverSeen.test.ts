import { afterEach, describe, expect, it, vi } from "vitest";
import { readRecoverSeen, writeRecoverSeen } from "./recoverSeen";

afterEach(() => {
  vi.restoreAllMocks();
  localStorage.clear();
});

describe("recover-seen", () => {
  it.each([
    ["1718000000000", 1718000000000],
    [" 42 ", 42],
    ["yesterday", 0],
    ["12abc", 0],
    ["", 0],
    ["Infinity", 0],
  ])("stored %j reads as %d", (text, expected) => {
    localStorage.setItem("brevane.recover-seen", text);
    expect(readRecoverSeen()).toBe(expected);
  });

  it("reads 0 when nothing is stored or storage throws, and writes decimal text", () => {
    expect(readRecoverSeen()).toBe(0);
    writeRecoverSeen(1718000000000);
    expect(localStorage.getItem("brevane.recover-seen")).toBe("1718000000000");
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect(readRecoverSeen()).toBe(0);
  });
});
