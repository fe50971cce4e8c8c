/// <reference types="node" />
/**
 * The static imports between the UI's source modules, read from the files themselves, for the
 * tests that hold the folder layers and find modules nothing imports.
 */

import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";

/** The UI's src/ folder. */
export const srcDir = resolve(import.meta.dirname, "../../src");

/** The pages the browser tests build around parts of src/. */
const browserPagesDir = resolve(import.meta.dirname, "../browser");

/** One import: the importing module and the imported file, both relative to src/. */
export interface ModuleImport {
  from: string;
  to: string;
}

const sourceFile = /\.(ts|tsx)$/;
const pageFile = /\.(js|jsx)$/;
const testFile = /\.test\.(ts|tsx)$/;

/** Whether `path` (relative to src/) is a test file. */
export const isTestFile = (path: string): boolean => testFile.test(path);

/** The files under `root` whose names match `pattern`, relative to src/ with "/" separators. */
function filesUnder(root: string, pattern: RegExp): string[] {
  const found: string[] = [];
  const walk = (dir: string) => {
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else if (pattern.test(name)) found.push(relative(srcDir, path).split("\\").join("/"));
    }
  };
  walk(root);
  return found;
}

/** Every TypeScript file under src/, test files included. */
export const sourceFiles = (): string[] => filesUnder(srcDir, sourceFile);

// `import … from "x"`, `import type … from "x"`, `export … from "x"` and `import "x"` at the
// start of a line, and `import("x")` anywhere. The character classes stop at quotes and semicolons, so a match never runs
// across a string or a statement.
const importPatterns = [
  /^import\s[^;"]*?\bfrom\s*"([^"]+)"/gm,
  /^export\s+(?:type\s+)?(?:\*(?:\s+as\s+\w+)?|\{[^}]*\})\s*from\s*"([^"]+)"/gm,
  /^import\s*"([^"]+)"/gm,
  // A module loaded when first used is imported all the same.
  /\bimport\(\s*"([^"]+)"\s*\)/g,
];

const candidates = ["", ".ts", ".tsx", "/index.ts", "/index.tsx"];

/** The file a relative specifier names, relative to src/, or the resolved path when none. */
function resolveSpecifier(importer: string, specifier: string): string {
  const base = resolve(srcDir, dirname(importer), specifier);
  const hit = candidates.find((ending) => {
    const path = base + ending;
    return existsSync(path) && statSync(path).isFile();
  });
  return relative(srcDir, base + (hit ?? ""))
    .split("\\")
    .join("/");
}

/**
 * The relative imports of every file under src/ (package imports are left out); with
 * `browserPages`, also those of the browser tests' pages (their paths then start with "../").
 */
export function moduleImports(browserPages = false): ModuleImport[] {
  const imports: ModuleImport[] = [];
  const importers = sourceFiles();
  if (browserPages) importers.push(...filesUnder(browserPagesDir, pageFile));
  for (const from of importers) {
    const text = readFileSync(join(srcDir, from), "utf8");
    for (const pattern of importPatterns) {
      for (const match of text.matchAll(pattern)) {
        const specifier = match[1]!;
        if (specifier.startsWith("."))
          imports.push({ from, to: resolveSpecifier(from, specifier) });
      }
    }
  }
  return imports;
}
