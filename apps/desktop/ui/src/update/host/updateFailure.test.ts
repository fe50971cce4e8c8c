import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";

import { updateFailureKind, updateFailureText, type UpdateFailureKind } from "./updateFailure";

const table = JSON.parse(
  readFileSync(
    resolve(import.meta.dirname, "../../../../../../tests/fixtures/shared/update_failures.json"),
    "utf8",
  ),
) as { cases: { message: string; kind: UpdateFailureKind }[] };

describe("update failures", () => {
  it.each(table.cases)("$message is $kind", ({ message, kind }) => {
    expect(updateFailureKind(message)).toBe(kind);
  });

  it("offers Try Again only where trying again can help, each kind in words of its own", () => {
    const shown = table.cases.map(({ message, kind }) => ({
      kind,
      ...updateFailureText(message, "2.0.0"),
    }));
    const retried = new Set(shown.filter((text) => text.retry).map((text) => text.kind));
    expect([...retried].sort()).toEqual(["network", "other", "space"]);
    const titles = new Map(shown.map((text) => [text.kind, text.title]));
    expect(new Set(titles.values()).size).toBe(titles.size);
    for (const text of shown) expect(text.text).toContain("Brevane");
  });
});
