import { defineConfig } from "vitest/config";

// The native program compiles dist/ into its executable and serves it under a strict content
// security policy, so the build must be predictable and free of inline code:
// - file names are fixed (no content hashes): the native build lists them by name;
// - the module-preload polyfill is off because Vite would inline it as a script in index.html;
// - nothing is inlined as a data: URL, every asset stays a file under assets/;
// - all styles go into one sheet, assets/index.css, beside the one main script.
export default defineConfig({
  base: "./",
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
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}", "tests/unit/**/*.test.{ts,tsx}"],
    setupFiles: ["tests/unit/setup.ts"],
  },
});
