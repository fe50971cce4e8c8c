import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  documentFileName,
  exportBaseName,
  isSamePath,
  joinPath,
  parentFolder,
  pathKey,
  rebasePath,
  stripDocumentExtension,
  withDocumentExtension,
  withExtension,
} from "./paths";

describe("file names", () => {
  it.each([
    ["windows path", "C:\\Scripts\\Pilot.brevane", "Pilot.brevane"],
    ["posix path", "/home/ann/Scripts/Pilot.brevane", "Pilot.brevane"],
    ["mixed separators", "C:\\Scripts/Drafts\\Pilot.brevane", "Pilot.brevane"],
    ["bare name", "Pilot.brevane", "Pilot.brevane"],
    ["null", null, "Untitled Screenplay"],
    ["empty text", "", "Untitled Screenplay"],
  ])("documentFileName of a %s", (_, path, expected) => {
    expect(documentFileName(path)).toBe(expected);
  });

  it.each([
    ["Pilot", "Pilot.brevane"],
    ["Pilot.BREVANE", "Pilot.BREVANE"],
    ["Pilot.brevane.bak", "Pilot.brevane.bak.brevane"],
    ["/home/ann/Pilot.Brevane", "/home/ann/Pilot.Brevane"],
  ])("withDocumentExtension(%j) = %j", (path, expected) => {
    expect(withDocumentExtension(path)).toBe(expected);
  });

  it("withExtension compares the extension case-blind and adds it as given", () => {
    expect(withExtension("Pilot.PDF", "pdf")).toBe("Pilot.PDF");
    expect(withExtension("Pilot", "fdx")).toBe("Pilot.fdx");
  });

  it("stripDocumentExtension removes only a final .brevane", () => {
    expect(stripDocumentExtension("Pilot.BREVANE")).toBe("Pilot");
    expect(stripDocumentExtension("Pilot.brevane.bak")).toBe("Pilot.brevane.bak");
  });

  it.each([
    ["a path wins over the title", "C:\\Scripts\\Pilot.Brevane", "The Pilot", "Pilot"],
    ["no path: the trimmed title", null, "  The Pilot ", "The Pilot"],
    ["no path and a blank title", null, "  ", "Untitled Screenplay"],
    ["an empty path counts as none", "", "Draft", "Draft"],
  ])("exportBaseName: %s", (_, path, title, expected) => {
    expect(exportBaseName(path, title)).toBe(expected);
  });
});

describe("path comparison", () => {
  it.each([
    ["C:\\Scripts\\Pilot.brevane", "c:/scripts/pilot.brevane"],
    ["C:\\Scripts\\", "c:/scripts"],
    ["\\\\server\\Share\\A.brevane", "//server/share/a.brevane"],
    ["/home/ann/Pilot.brevane/", "/home/ann/Pilot.brevane"],
  ])("pathKey(%j) = %j", (path, expected) => {
    expect(pathKey(path)).toBe(expected);
  });

  // The one rule for every comparison of paths (open file, copy onto itself, the home screen's
  // open screenplay), shared with the native side's `same_path`: Linux file names are
  // case-sensitive; only Windows-style paths compare case-blind; separators, trailing separators
  // and "." components never count.
  const table = loadCaseTable<{
    same_paths: { id: string; a: string; b: string; same: boolean }[];
  }>("same_paths.json");
  it.each(table.same_paths)("isSamePath: $id", ({ a, b, same }) => {
    expect(isSamePath(a, b)).toBe(same);
    expect(isSamePath(b, a)).toBe(same);
  });
});

describe("joinPath", () => {
  it.each([
    ["C:\\Projects", "Pilot.brevane", "C:\\Projects\\Pilot.brevane"],
    ["C:\\Projects\\", "Pilot.brevane", "C:\\Projects\\Pilot.brevane"],
    ["/home/ann/", "Pilot.brevane", "/home/ann/Pilot.brevane"],
    ["/home/ann", "Drafts/Pilot.brevane", "/home/ann/Drafts/Pilot.brevane"],
  ])("joinPath(%j, %j) = %j", (folder, name, expected) => {
    expect(joinPath(folder, name)).toBe(expected);
  });
});

describe("parentFolder", () => {
  it.each([
    ["/home/ann/Pilot.brevane", "/home/ann"],
    ["/Pilot.brevane", "/"],
    ["C:\\Scripts\\Pilot.brevane", "C:\\Scripts"],
    ["C:\\Pilot.brevane", "C:\\"],
    ["Pilot.brevane", null],
  ])("parentFolder(%j) = %j", (path, expected) => {
    expect(parentFolder(path)).toBe(expected);
  });
});

describe("rebasePath", () => {
  it.each([
    [
      "a file below the base",
      ["C:\\Projects\\Old\\Pilot.brevane", "C:\\Projects\\Old", "C:\\Projects\\New"],
      "C:\\Projects\\New\\Pilot.brevane",
    ],
    [
      "a base in another letter case",
      ["C:\\Projects\\Old\\Pilot.brevane", "c:/projects/old", "C:\\Projects\\New"],
      "C:\\Projects\\New\\Pilot.brevane",
    ],
    ["the base itself", ["C:\\Projects\\Old\\", "C:\\Projects\\Old", "D:\\New"], "D:\\New"],
    ["another folder", ["C:\\Projects\\Old\\Pilot.brevane", "C:\\Projects\\Other", "X"], null],
    [
      "a sibling sharing the prefix",
      ["C:\\Projects\\Older\\A.brevane", "C:\\Projects\\Old", "X"],
      null,
    ],
    [
      "a base written with a trailing separator",
      ["/home/ann/Old/Act 1/Pilot.brevane", "/home/ann/Old/", "/home/ann/New"],
      "/home/ann/New/Act 1/Pilot.brevane",
    ],
    [
      "the root as base",
      ["/home/ann/Pilot.brevane", "/", "/mnt/backup"],
      "/mnt/backup/home/ann/Pilot.brevane",
    ],
    ["posix paths in another case", ["/home/ann/old/Pilot.brevane", "/home/ann/Old", "/x"], null],
  ] as const)("%s", (_, [path, base, replacement], expected) => {
    expect(rebasePath(path, base, replacement)).toBe(expected);
  });
});
