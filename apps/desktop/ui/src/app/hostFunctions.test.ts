import { describe, expect, it } from "vitest";
import { loadSharedFixture } from "../../tests/support/caseTable";
import { hostFunctionNames } from "./hostFunctions";

describe("the table of host functions", () => {
  // The native test holds the shell's permission grant to the same list, so a host function the
  // page starts to call without the host granting it fails here or there.
  it("names exactly the shared list's host functions", () => {
    const shared = loadSharedFixture<{ functions: string[] }>("host_functions.json").functions;
    expect([...hostFunctionNames].sort()).toEqual(shared);
  });
});
