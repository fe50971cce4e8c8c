import { describe, expect, it } from "vitest";
import { isTestFile, moduleImports, sourceFiles } from "../support/moduleGraph";

// Modules the build starts from: the page's script, the theme script that vite.config.ts
// bundles on its own, and the workers the page starts by URL.
const entryPoints = [
  "main.tsx",
  "shell/themeBoot.ts",
  "services/spelling.worker.ts",
  "services/thesaurus.worker.ts",
];

describe("source modules", () => {
  it("are each imported by another module or a browser test page, apart from the entry points", () => {
    const imported = new Set(moduleImports(true).map(({ to }) => to));
    // Declaration files (.d.ts) describe packages for the compiler; nothing imports them.
    const orphans = sourceFiles().filter(
      (path) =>
        !isTestFile(path) &&
        !path.endsWith(".d.ts") &&
        !entryPoints.includes(path) &&
        !imported.has(path),
    );
    expect(orphans).toEqual([]);
  });

  it("name entry points that exist", () => {
    const files = sourceFiles();
    expect(entryPoints.filter((entry) => !files.includes(entry))).toEqual([]);
  });
});
