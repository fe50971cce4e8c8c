import { describe, expect, it } from "vitest";
import { loadSharedFixture } from "../../tests/support/caseTable";
import { commandThreads } from "./commands";

interface SharedCommands {
  commands: { name: string; runs: string }[];
}

describe("the command table", () => {
  // The native dispatch table is held to the same list, so a command added on one side only
  // fails here or there.
  it("names the shared list's commands in its order, each on its thread", () => {
    const shared = loadSharedFixture<SharedCommands>("commands.json").commands;
    const table = Object.entries(commandThreads).map(([name, runs]) => ({ name, runs }));
    expect(table).toEqual(shared);
  });
});
