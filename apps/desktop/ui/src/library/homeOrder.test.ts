import { describe, expect, it } from "vitest";
import { greeting, parseHomePrefs, sortHomeEntries, visibleHomeEntries } from "./homeOrder";
import type { LibraryEntry } from "./libraryRecords";

const entry = (title: string, extra: Partial<LibraryEntry> = {}): LibraryEntry => ({
  id: title,
  kind: "screenplay",
  path: `/p/${title || "Nameless"}.brevane`,
  title,
  favorite: false,
  missing: false,
  addedAt: 1,
  openedAt: null,
  modifiedAt: null,
  screenplays: [],
  openPath: null,
  ...extra,
});

describe("home ordering", () => {
  it("sorts titles numerically without case, favourites first, untitled by file name", () => {
    const sorted = sortHomeEntries(
      [entry("Draft 10"), entry("draft 2"), entry("Zed", { favorite: true }), entry("")],
      "title",
    );
    expect(sorted.map((found) => found.title || found.path)).toEqual([
      "Zed",
      "draft 2",
      "Draft 10",
      "/p/Nameless.brevane",
    ]);
  });

  it("sorts never-opened entries by when they were added, ties by title", () => {
    const sorted = sortHomeEntries(
      [entry("B", { addedAt: 5 }), entry("A", { addedAt: 5 }), entry("C", { openedAt: 9 })],
      "opened",
    );
    expect(sorted.map((found) => found.title)).toEqual(["C", "A", "B"]);
  });

  it("matches every search word in titles and screenplay summaries; blanks match all", () => {
    const summary = { title: "The Act Two Problem" } as never;
    const project = entry("Pilot", {
      kind: "project",
      screenplays: [
        { path: "/x", name: "v1", modifiedAt: null, openedAt: null, summary, error: null },
      ],
    });
    const shown = (search: string) =>
      visibleHomeEntries([project, entry("Other")], "all", search, "title").others.map(
        (e) => e.title,
      );
    expect(shown("two act")).toEqual(["Pilot"]);
    expect(shown("   ")).toEqual(["Other", "Pilot"]);
  });

  it.each([
    [4, 59, "Writing late tonight"],
    [5, 0, "Good morning"],
    [12, 0, "Good afternoon"],
    [18, 0, "Good evening"],
  ])("greets at %i:%i with %s", (hour, minute, expected) => {
    expect(greeting(new Date(2026, 0, 5, hour, minute))).toBe(expected);
  });

  it.each([[null], [{}], [{ sort: "size" }], [{ sort: "modified" }]])(
    "reads stored prefs %j",
    (stored) => {
      const sort = (stored as { sort?: string } | null)?.sort;
      expect(parseHomePrefs(stored).sort).toBe(sort === "modified" ? "modified" : "opened");
    },
  );
});
