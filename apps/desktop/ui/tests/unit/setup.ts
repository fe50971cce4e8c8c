import { cleanup } from "@testing-library/react";
import { afterEach } from "vitest";

// Every unit test starts from an empty page without a native host.
afterEach(() => {
  cleanup();
  delete window.__BREVANE_HOST__;
  for (const key of Object.keys(document.body.dataset)) delete document.body.dataset[key];
});
