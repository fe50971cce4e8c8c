import { describe, expect, it } from "vitest";
import { emptySelectionFormat } from "../../../editor/commands/selectionFormat";
import { createEmptyDocument } from "../../../model/document";
import { ribbonStateOf } from "../../../shell/ribbon/ribbonState";
import { goToPageView } from "../../../shell/workspace/GoToPageDialog";
import { initialWorkspace, type WorkspaceState } from "../../../app/workspaceState";
import { toggleSplit } from "./splitView";

const on = (changes: Partial<WorkspaceState>): WorkspaceState => ({
  ...initialWorkspace,
  ...changes,
});

const ribbonOf = (workspace: WorkspaceState) =>
  ribbonStateOf({
    document: createEmptyDocument(),
    workspace,
    activeType: "action",
    format: emptySelectionFormat,
    saving: false,
    exporting: false,
    theme: "light",
    spellLanguages: [],
    hostOnly: null,
    collaborating: false,
  });

describe("the split buttons", () => {
  const kept = { ratio: 0.3, pane: "pages" } as const;
  it.each<[string, Partial<WorkspaceState>, "vertical" | "horizontal", Partial<WorkspaceState>]>([
    [
      "open a split",
      {},
      "vertical",
      { split: { direction: "vertical", ratio: 0.5, pane: "script" } },
    ],
    [
      "close it with the same direction",
      { split: { direction: "vertical", ...kept } },
      "vertical",
      { split: null },
    ],
    [
      "turn it, keeping pane and ratio",
      { split: { direction: "vertical", ...kept } },
      "horizontal",
      { split: { direction: "horizontal", ...kept } },
    ],
    [
      "show the script from another view, keeping the split",
      { view: "indexCards", split: { direction: "vertical", ...kept } },
      "vertical",
      { view: "script", focusOnArrival: true, split: { direction: "vertical", ...kept } },
    ],
  ])("%s", (_case, before, direction, after) => {
    expect(toggleSplit(on(before), direction)).toMatchObject(after);
  });

  it("shows as pressed only in the script view", () => {
    const split = { direction: "horizontal", ratio: 0.5, pane: "script" } as const;
    expect(ribbonOf(on({ split })).split).toBe("horizontal");
    expect(ribbonOf(on({ split, view: "pageView" })).split).toBeNull();
    expect(ribbonOf(initialWorkspace).split).toBeNull();
  });
});

describe("panel buttons and Go to Page", () => {
  it.each<[Partial<WorkspaceState>, { notesOpen: boolean; navigatorOpen: boolean }]>([
    [{ notesOpen: true }, { notesOpen: true, navigatorOpen: false }],
    [{ navigatorOpen: true }, { notesOpen: false, navigatorOpen: true }],
    // The notes panel takes the Navigator's place; other views hide it.
    [
      { navigatorOpen: true, notesOpen: true },
      { notesOpen: true, navigatorOpen: false },
    ],
    [
      { navigatorOpen: true, view: "beatBoard" },
      { notesOpen: false, navigatorOpen: false },
    ],
  ])("pressed states of %j", (workspace, pressed) => {
    expect(ribbonOf(on(workspace))).toMatchObject(pressed);
  });

  it.each<[WorkspaceState["view"], WorkspaceState["view"]]>([
    ["script", "script"],
    ["pageView", "pageView"],
    ["pageOverview", "pageOverview"],
    ["beatBoard", "script"],
    ["titlePage", "script"],
  ])("Go to Page from %s works in %s", (view, target) => {
    expect(goToPageView(on({ view })).view).toBe(target);
  });
});
