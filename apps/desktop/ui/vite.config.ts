import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { build, defineConfig, type Plugin } from "vite";
import type { InlineConfig } from "vitest/node";
import { checkSignalingEndpoint } from "./src/collab/signalingEndpointRule.js";
import { builtInData } from "./vite.builtInData.js";

// The unit tests' settings sit in the same file: vitest reads them from Vite's configuration.
declare module "vite" {
  interface UserConfig {
    test?: InlineConfig;
  }
}

// The native program compiles dist/ into its executable and serves it under a strict content
// security policy, so the build must be predictable and free of inline code:
// - file names are fixed (no content hashes): the native build lists them by name;
// - the module-preload polyfill is off because Vite would inline it as a script in index.html;
// - nothing is inlined as a data: URL, every asset stays a file under assets/;
// - all styles go into one sheet, assets/index.css, beside the one main script.
export default defineConfig(({ mode }) => ({
  base: "./",
  plugins: [themeBootScript(), builtInData()],
  define: {
    __BREVANE_SIGNALING_ENDPOINT__: JSON.stringify(signalingEndpoint(mode)),
    __BREVANE_VERSION__: JSON.stringify(projectVersion()),
  },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    target: "es2022",
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    cssCodeSplit: false,
    rolldownOptions: {
      output: {
        entryFileNames: "assets/[name].js",
        chunkFileNames: "assets/[name].js",
        // With one sheet Vite names the CSS "style.css"; it belongs to the index page.
        assetFileNames: (asset) =>
          asset.names.includes("style.css") ? "assets/index.css" : "assets/[name][extname]",
      },
    },
  },
  // The spelling and thesaurus workers are module workers with fixed names, like the main script.
  worker: {
    format: "es",
    rolldownOptions: {
      output: { entryFileNames: "assets/[name].js", chunkFileNames: "assets/[name].js" },
    },
  },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}", "tests/unit/**/*.test.{ts,tsx}"],
    setupFiles: ["tests/unit/setup.ts"],
    // Only a guard against a hung test: on a loaded machine a jsdom test of the whole editor can
    // take several seconds, and the default 5 s would fail it for being slow.
    testTimeout: 60_000,
  },
}));

/**
 * The co-writing service's address, shared with the desktop program's security policy:
 * BREVANE_SIGNALING_ENDPOINT when set, else apps/desktop/signaling-endpoint.json. Only test
 * builds (vitest, or BREVANE_TEST_BUILD=1) may name a plain ws:// loopback address.
 */
function signalingEndpoint(mode: string): string {
  const file = fileURLToPath(new URL("../signaling-endpoint.json", import.meta.url));
  const configured = (JSON.parse(readFileSync(file, "utf8")) as { endpoint: string }).endpoint;
  const testBuild = mode === "test" || process.env.BREVANE_TEST_BUILD === "1";
  return checkSignalingEndpoint(process.env.BREVANE_SIGNALING_ENDPOINT || configured, testBuild);
}

/**
 * The project's version, set once in the top CMakeLists.txt. The desktop program reports its own
 * (a release may be built with another); this is what the page shows without it.
 */
function projectVersion(): string {
  const file = fileURLToPath(new URL("../../../CMakeLists.txt", import.meta.url));
  const version = /^\s*set\(brevane_version (\d+\.\d+\.\d+)\)$/m.exec(readFileSync(file, "utf8"));
  if (!version?.[1]) throw new Error(`${file} sets no brevane_version`);
  return version[1];
}

/**
 * Emits src/shell/themeBoot.ts, bundled on its own as a classic script, as assets/theme.js.
 * index.html loads it synchronously in <head> so the stored theme is on the page before the first
 * paint; the security policy allows no inline script, and a module script would run too late.
 * The dev server answers the same path with the same bundle.
 */
function themeBootScript(): Plugin {
  const fileName = "assets/theme.js";
  const entry = fileURLToPath(new URL("./src/shell/themeBoot.ts", import.meta.url));
  const bundle = async (): Promise<string> => {
    const result = await build({
      configFile: false,
      logLevel: "warn",
      build: {
        write: false,
        target: "es2022",
        minify: true,
        lib: { entry, formats: ["iife"], name: "brevaneThemeBoot", fileName: "theme" },
      },
    });
    const outputs = Array.isArray(result) ? result : [result];
    for (const output of outputs) {
      if (!("output" in output)) continue;
      const chunk = output.output.find((item) => item.type === "chunk");
      if (chunk) return chunk.code;
    }
    throw new Error(`bundling ${entry} produced no script`);
  };
  return {
    name: "brevane-theme-boot",
    async generateBundle() {
      this.emitFile({ type: "asset", fileName, source: await bundle() });
    },
    configureServer(server) {
      server.middlewares.use(`/${fileName}`, (_request, response, next) => {
        bundle().then((code) => {
          response.setHeader("Content-Type", "text/javascript; charset=utf-8");
          response.end(code);
        }, next);
      });
    },
  };
}
