import { defineConfig } from "vitest/config";

// Browser tests drive Debian's Chromium against the built dist/ (run `npm run build` first).
// They run in Node; the page itself runs in the browser.
export default defineConfig({
  test: {
    environment: "node",
    include: ["tests/browser/**/*.test.ts"],
    // Starting Chromium can take a few seconds on a cold machine.
    testTimeout: 30_000,
    hookTimeout: 30_000,
    // A polled state may take its time on a loaded machine: polls wait for it, not for a speed.
    expect: { poll: { timeout: 20_000 } },
  },
});
