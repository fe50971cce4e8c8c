import { describe, expect, it } from "vitest";
import { isTestFile, moduleImports, sourceFiles, type ModuleImport } from "../support/moduleGraph";

// The folders under src/ from the bottom layer up. A module may import its own folder and any
// lower layer; folders that share a layer (the feature folders) may not import each other.
const layers: readonly (readonly string[])[] = [
  ["model", "styles"],
  ["pagination"],
  ["icons"],
  ["kit"],
  ["editor"],
  ["library", "setup", "beatBoard", "planning", "services", "collab"],
  ["shell"],
];

/** The folder a module belongs to: its first folder under src/, or shell for the entry files. */
function folderOf(path: string): string {
  const slash = path.indexOf("/");
  return slash < 0 ? "shell" : path.slice(0, slash);
}

function layerOf(folder: string): number {
  return layers.findIndex((layer) => layer.includes(folder));
}

/** The imports that break the layers, as readable lines. */
function layerViolations(imports: readonly ModuleImport[]): string[] {
  const found: string[] = [];
  for (const { from, to } of imports) {
    const source = folderOf(from);
    const target = folderOf(to);
    if (source === target) continue;
    const below = layerOf(target) < layerOf(source);
    if (!below) found.push(`src/${from} imports src/${to} (${source} may not import ${target})`);
  }
  return found;
}

describe("source folder layers", () => {
  it("gives every folder under src/ a layer", () => {
    const folders = new Set(sourceFiles().map(folderOf));
    expect([...folders].filter((folder) => layerOf(folder) < 0)).toEqual([]);
  });

  it("has no module that imports a higher layer or a sibling feature folder", () => {
    const imports = moduleImports().filter(({ from }) => !isTestFile(from));
    expect(layerViolations(imports)).toEqual([]);
  });

  it.each([
    ["editor/a.ts", "model/b.ts", true],
    ["shell/a.tsx", "setup/b.tsx", true],
    ["App.tsx", "shell/a.ts", true],
    ["model/a.ts", "editor/b.ts", false],
    ["pagination/a.ts", "editor/b.ts", false],
    ["editor/a.ts", "shell/b.ts", false],
    ["kit/a.tsx", "editor/b.ts", false],
    ["setup/a.tsx", "library/b.tsx", false],
    ["services/a.ts", "App.tsx", false],
  ])("%s importing %s is allowed: %s", (from, to, allowed) => {
    expect(layerViolations([{ from, to }]).length === 0).toBe(allowed);
  });
});
