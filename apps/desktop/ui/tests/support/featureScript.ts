import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

// The generated feature script comes from the native generator of the build folder
// (BREVANE_BUILD_DIR, default build/). A test that needs it fails when it is missing rather than
// skipping: a run without the tools built would otherwise pass without checking anything.

const repoRoot = resolve(import.meta.dirname, "../../../../..");

export const featureScriptGenerator = resolve(
  repoRoot,
  process.env.BREVANE_BUILD_DIR ?? "build",
  "bin/brevane-feature-script",
);

/** The generated feature script, parsed; throws "build the tools first" without the generator. */
export function generateFeatureScript(): unknown {
  if (!existsSync(featureScriptGenerator)) {
    throw new Error(
      `build the tools first: ${featureScriptGenerator} is missing ` +
        "(make build, or BREVANE_BUILD_DIR naming a build folder that has it)",
    );
  }
  const dir = mkdtempSync(join(tmpdir(), "brevane-feature-"));
  try {
    const file = join(dir, "feature.brevane");
    execFileSync(featureScriptGenerator, [file]);
    return JSON.parse(readFileSync(file, "utf8"));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
