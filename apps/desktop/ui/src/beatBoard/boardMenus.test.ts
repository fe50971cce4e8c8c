import { describe, expect, it, vi } from "vitest";
import type { MenuEntry, MenuItemEntry } from "../kit/ContextMenu";
import { normalizeBeatBoard } from "../model/boardRecords";
import { boardMenu, type BoardCommands } from "./boardMenus";
import { defaultBoardPrefs } from "./boardPrefs";

const beat = (id: string, x: number, color?: string) => ({
  id,
  title: id,
  x,
  y: 0,
  width: 200,
  height: 92,
  ...(color && { color }),
});
const board = normalizeBeatBoard({
  beats: [beat("a", 0, "red"), beat("b", 300, "red"), beat("c", 600)],
  groups: [{ id: "g", name: "ACT I", kind: "act", x: -50, y: -50, width: 1000, height: 400 }],
  connections: [{ id: "ab", from: "a", to: "b" }],
});

function menuFor(ids: string[]) {
  const commands = new Proxy({}, { get: () => vi.fn() }) as BoardCommands;
  return boardMenu({
    board,
    ids,
    point: { x: 0, y: 0 },
    prefs: defaultBoardPrefs,
    scenesById: new Map(),
    commands,
  });
}
const labels = (entries: MenuEntry[]) =>
  entries.filter((e): e is MenuItemEntry => e.type === "item").map((e) => e.label);

describe("board context menus", () => {
  it.each([
    [[], "Beat Board", ["New Beat Here", "Select All Beats", "Show Grid"], []],
    [
      ["a"],
      "a",
      ["Edit Title", "Add Picture…", "Send to Script…", "Delete Beat"],
      ["Open Linked Scene", "Remove Picture"],
    ],
    [
      ["g"],
      "ACT I",
      ["Rename", "Select Its 3 Beats", "Zoom to Group", "Delete Group"],
      ["Tidy Up Structure"],
    ],
    [["ab"], "Connection", ["Delete Connection"], []],
    [["a", "b", "ab"], "3 selected", ["Align", "Duplicate", "Delete 3 Items"], ["Space Evenly"]],
    [["a", "b", "c"], "3 selected", ["Align", "Space Evenly", "Delete 3 Items"], []],
  ])("for %j is titled %s", (ids, title, present, absent) => {
    const menu = menuFor(ids);
    expect(menu.title).toBe(title);
    expect(labels(menu.entries)).toEqual(expect.arrayContaining(present));
    for (const label of absent) expect(labels(menu.entries)).not.toContain(label);
  });

  it("marks the colour row with the common colour of beats only", () => {
    const colours = (ids: string[]) => menuFor(ids).entries.find((e) => e.type === "colors");
    expect(colours(["a", "b"])).toMatchObject({ value: "red" });
    expect(colours(["a", "c"])).toMatchObject({ value: undefined });
    expect(colours(["a", "g"])).toMatchObject({ value: undefined });
  });
});
