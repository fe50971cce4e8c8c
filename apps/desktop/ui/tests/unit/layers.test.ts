import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import {
  isTestFile,
  moduleImports,
  sourceFiles,
  srcDir,
  type ModuleImport,
} from "../support/moduleGraph";

// The feature folders: each holds a feature's views (below the application state in app/), may
// hold its wiring in host/ folders (above app/), and shows the frame what it uses through its
// index.ts.
const features = [
  "library",
  "setup",
  "beatBoard",
  "planning",
  "services",
  "collab",
  "find",
  "settings",
  "update",
];

// The units under src/ from the bottom layer up. A module may import its own unit and any lower
// layer; units that share a layer (the feature folders, the feature hosts) may not import each
// other, except that a feature's host may take another feature through its index.ts when that
// feature imports nothing of the host's own (the Beat Board's host opens the outline editor so). A
// unit is a folder under src/, a feature's host folder ("planning/host", "setup/revisions/host"),
// a feature's index.ts ("planning/index") or the shell.
const layers: readonly (readonly string[])[] = [
  ["model", "styles"],
  ["pagination"],
  ["icons"],
  ["kit"],
  ["editor"],
  features,
  ["app"],
  ["host"],
  ["index"],
  ["shell"],
];

/** The folder under src/ a module belongs to, or shell for the entry files beside the folders. */
function folderOf(path: string): string {
  const slash = path.indexOf("/");
  return slash < 0 ? "shell" : path.slice(0, slash);
}

/** The unit a module belongs to (see `layers`). */
function unitOf(path: string): string {
  const folder = folderOf(path);
  if (!features.includes(folder)) return folder;
  if (path === `${folder}/index.ts`) return `${folder}/index`;
  const host = /^(.*?)\/host\//.exec(path);
  return host ? `${host[1]}/host` : folder;
}

function layerOf(unit: string): number {
  const exact = layers.findIndex((layer) => layer.includes(unit));
  if (exact >= 0) return exact;
  if (unit.endsWith("/host")) return layers.findIndex((layer) => layer.includes("host"));
  if (unit.endsWith("/index")) return layers.findIndex((layer) => layer.includes("index"));
  return -1;
}

/** The features each feature imports, by any of its modules. */
type FeatureGraph = ReadonlyMap<string, ReadonlySet<string>>;

function featureGraph(imports: readonly ModuleImport[]): FeatureGraph {
  const graph = new Map<string, Set<string>>();
  for (const { from, to } of imports) {
    const [source, target] = [folderOf(from), folderOf(to)];
    if (source === target || !features.includes(source) || !features.includes(target)) continue;
    graph.set(source, (graph.get(source) ?? new Set()).add(target));
  }
  return graph;
}

/** Whether feature `start` imports feature `goal`, directly or through other features. */
function reaches(graph: FeatureGraph, start: string, goal: string): boolean {
  const seen = new Set<string>();
  const walk = (feature: string): boolean =>
    [...(graph.get(feature) ?? [])].some(
      (next) => next === goal || (!seen.has(next) && (seen.add(next), walk(next))),
    );
  return walk(start);
}

/** Whether a feature's host takes, by its index.ts, a feature that takes nothing back. */
function frontDoor(from: string, to: string, graph: FeatureGraph): boolean {
  const [source, target] = [unitOf(from), unitOf(to)];
  if (!source.endsWith("/host") || !target.endsWith("/index")) return false;
  return folderOf(from) !== folderOf(to) && !reaches(graph, folderOf(to), folderOf(from));
}

/** The imports that break the layers, as readable lines. */
function layerViolations(
  imports: readonly ModuleImport[],
  graph: FeatureGraph = featureGraph(imports),
): string[] {
  const found: string[] = [];
  for (const { from, to } of imports) {
    const source = unitOf(from);
    const target = unitOf(to);
    if (source === target) continue;
    // A feature's index.ts shows its own feature, views and hosts alike.
    if (source.endsWith("/index") && folderOf(from) === folderOf(to)) continue;
    if (frontDoor(from, to, graph)) continue;
    const below = layerOf(target) < layerOf(source);
    if (!below) found.push(`src/${from} imports src/${to} (${source} may not import ${target})`);
  }
  return found;
}

/** The shell's imports of a feature that pass by its index.ts. */
function sideDoors(imports: readonly ModuleImport[]): string[] {
  return imports
    .filter(({ from, to }) => folderOf(from) === "shell" && features.includes(folderOf(to)))
    .filter(({ to }) => !to.endsWith(".css") && !unitOf(to).endsWith("/index"))
    .map(
      ({ from, to }) => `src/${from} imports src/${to} (the shell takes a feature by its index.ts)`,
    );
}

const sourceModules = () =>
  sourceFiles().filter((path) => !isTestFile(path) && !path.endsWith(".d.ts"));

/** The folders holding more than `cap` source modules (tests left out), with their counts. */
function crowdedFolders(paths: readonly string[], cap: number): string[] {
  const counts = new Map<string, number>();
  for (const path of paths) {
    const folder = path.includes("/") ? path.slice(0, path.lastIndexOf("/")) : ".";
    counts.set(folder, (counts.get(folder) ?? 0) + 1);
  }
  return [...counts].filter(([, count]) => count > cap).map(([folder, n]) => `${folder}: ${n}`);
}

const lineCount = (path: string): number =>
  readFileSync(join(srcDir, path), "utf8").split("\n").length - 1;

describe("source folder layers", () => {
  it("gives every module under src/ a layer", () => {
    const units = new Set(sourceFiles().map(unitOf));
    expect([...units].filter((unit) => layerOf(unit) < 0)).toEqual([]);
  });

  it("has no module that imports a higher layer or a sibling unit", () => {
    const imports = moduleImports().filter(({ from }) => !isTestFile(from));
    expect(layerViolations(imports)).toEqual([]);
  });

  it("lets the shell take a feature only through the feature's index.ts", () => {
    const imports = moduleImports().filter(({ from }) => !isTestFile(from));
    expect(sideDoors(imports)).toEqual([]);
  });

  // The cases run on this feature graph: collab imports planning (its host shows index cards).
  const collabTakesPlanning: FeatureGraph = new Map([["collab", new Set(["planning"])]]);

  it.each([
    ["editor/a.ts", "model/b.ts", true],
    ["shell/a.tsx", "setup/index.ts", true],
    ["shell/a.tsx", "app/appState.ts", true],
    ["App.tsx", "shell/a.ts", true],
    ["planning/host/a.ts", "app/appState.ts", true],
    ["planning/host/a.ts", "planning/b.ts", true],
    ["planning/host/a.ts", "collab/b.ts", true],
    ["planning/index.ts", "planning/host/a.ts", true],
    ["beatBoard/host/a.tsx", "planning/index.ts", true],
    ["beatBoard/host/a.tsx", "planning/host/b.ts", false],
    ["collab/host/a.tsx", "settings/host/b.tsx", false],
    ["settings/host/a.tsx", "services/index.ts", true],
    ["model/a.ts", "editor/b.ts", false],
    ["pagination/a.ts", "editor/b.ts", false],
    ["editor/a.ts", "shell/b.ts", false],
    ["kit/a.tsx", "editor/b.ts", false],
    ["setup/a.tsx", "library/b.tsx", false],
    ["services/a.ts", "App.tsx", false],
    ["planning/a.ts", "app/appState.ts", false],
    ["app/a.ts", "planning/host/b.ts", false],
    ["planning/host/a.ts", "shell/app/b.ts", false],
    ["planning/host/a.ts", "collab/host/b.ts", false],
    ["planning/host/a.ts", "beatBoard/host/b.ts", false],
    ["planning/a.ts", "beatBoard/index.ts", false],
    ["collab/host/a.tsx", "planning/index.ts", true],
    ["planning/host/a.ts", "collab/index.ts", false],
    ["setup/revisions/host/a.ts", "setup/titlePage/host/b.ts", false],
  ])("%s importing %s is allowed: %s", (from, to, allowed) => {
    expect(layerViolations([{ from, to }], collabTakesPlanning).length === 0).toBe(allowed);
  });

  it.each([
    ["shell/a.tsx", "planning/index.ts", true],
    ["shell/a.tsx", "planning/host/a.ts", false],
    ["App.tsx", "setup/print/PrintDialog.tsx", false],
    ["shell/a.tsx", "app/appState.ts", true],
    ["shell/a.tsx", "editor/b.ts", true],
  ])("the shell importing %s is by the front door: %s", (from, to, allowed) => {
    expect(sideDoors([{ from, to }]).length === 0).toBe(allowed);
  });
});

describe("source folder sizes", () => {
  it("holds no more than 40 source modules in one folder", () => {
    expect(crowdedFolders(sourceModules(), 40)).toEqual([]);
  });

  it("counts modules per folder, not per tree", () => {
    const paths = [...Array(41).keys()].map((n) => `planning/${n % 2 ? "notes/" : ""}m${n}.ts`);
    expect(crowdedFolders(paths, 40)).toEqual([]);
    expect(crowdedFolders([...paths, ...paths.map((p) => `${p}x`)], 40)).toEqual(["planning: 42"]);
  });

  it("keeps the shell, the frame around the features, within 8,000 lines", () => {
    const shell = sourceModules().filter((path) => folderOf(path) === "shell");
    const lines = shell.reduce((sum, path) => sum + lineCount(path), 0);
    expect(lines).toBeLessThanOrEqual(8000);
  });
});
