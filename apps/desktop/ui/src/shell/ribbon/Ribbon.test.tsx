import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { emptySelectionFormat } from "../../editor/commands/selectionFormat";
import { Ribbon, tabForKey } from "./Ribbon";
import type { RibbonCallbacks, RibbonState } from "./ribbonModel";
import { tips } from "./ribbonTooltips";

const baseState: RibbonState = {
  activeType: "action",
  format: { ...emptySelectionFormat },
  saving: false,
  exporting: false,
  pageSize: "letter",
  titlePageOpen: false,
  beatBoardOpen: false,
  indexCardsOpen: false,
  pageViewOpen: false,
  pageOverviewOpen: false,
  speedView: false,
  split: null,
  outlineOpen: true,
  notesOpen: false,
  navigatorOpen: false,
  outlineBarOpen: false,
  outlineFlags: true,
  taggerOpen: false,
  zoom: 1,
  theme: "system",
  spellcheck: true,
  spellLanguage: "en-US",
  spellLanguages: [],
  pageNumbers: false,
  headerFooter: false,
  customMargins: false,
  scenes: [],
  outlineLayers: [],
  targetPages: 30,
  watermark: "",
  revisionMode: false,
  hostOnly: null,
  revisionShown: "all",
  revisionPasses: [],
  issueLabel: null,
  pagesLocked: false,
  collaborating: false,
};

/** Every callback of the ribbon. */
const callbackNames = [
  "onHome",
  "onNew",
  "onOpen",
  "onImport",
  "onSave",
  "onSaveAs",
  "onSaveCopy",
  "onRevert",
  "onRecover",
  "onSampleScripts",
  "onExport",
  "onPrint",
  "onIssueRevision",
  "onBreakdownSheets",
  "onSendToScheduling",
  "onCollaborate",
  "onUndo",
  "onRedo",
  "onTheme",
  "onChangeCase",
  "onSetType",
  "onToggleStyle",
  "onSetColor",
  "onCut",
  "onCopy",
  "onPaste",
  "onSelectAll",
  "onInsertElement",
  "onTogglePageBreak",
  "onToggleDualDialogue",
  "onInsertImage",
  "onAddNote",
  "onPageSize",
  "onElementSettings",
  "onPageNumbers",
  "onHeaderFooter",
  "onMargins",
  "onWatermark",
  "onTargetLength",
  "onSceneNumbers",
  "onEditSceneNumber",
  "onOmitScene",
  "onToggleRevisionMode",
  "onRevisionColors",
  "onMarkRevised",
  "onClearRevisions",
  "onShowRevisions",
  "onLockPages",
  "onUnlockPages",
  "onRevisionHistory",
  "onSpellLanguage",
  "onToggleSpellcheck",
  "onShowSettings",
  "onMoreLanguages",
  "onCharacters",
  "onCastList",
  "onNamesDatabase",
  "onShowStatistics",
  "onReport",
  "onShowShortcuts",
  "onUserGuide",
  "onShowAbout",
  "onShowScript",
  "onToggleTitlePage",
  "onToggleBeatBoard",
  "onToggleIndexCards",
  "onTogglePageView",
  "onTogglePageOverview",
  "onToggleSpeedView",
  "onSplit",
  "onToggleOutline",
  "onToggleNotes",
  "onToggleNavigator",
  "onToggleOutlineBar",
  "onToggleOutlineFlags",
  "onToggleTagger",
  "onZoom",
  "onFind",
  "onReplace",
  "onGoToPage",
  "onJumpToScene",
  "onThesaurus",
  "onAddOutlineItem",
] as const;

/** Props whose every callback is a recording mock. */
function props(state: Partial<RibbonState> = {}) {
  const calls = Object.fromEntries(callbackNames.map((name) => [name, vi.fn()])) as Record<
    (typeof callbackNames)[number],
    ReturnType<typeof vi.fn>
  >;
  return { props: { ...baseState, ...state, ...(calls as unknown as RibbonCallbacks) }, calls };
}

const tab = (name: string) => screen.getByRole("tab", { name });
const ribbon = () => document.querySelector(".ribbon")!;

describe("the ribbon frame", () => {
  it.each([
    ["ArrowLeft", "file", "help"],
    ["ArrowRight", "help", "file"],
    ["Home", "view", "file"],
    ["End", "view", "help"],
    ["Enter", "view", null],
  ] as const)("%s on %s moves to %s", (key, from, to) => {
    expect(tabForKey(key, from)).toBe(to);
  });

  it("moves the focus with the arrow keys and keeps a collapsed ribbon collapsed", () => {
    render(<Ribbon {...props().props} />);
    expect(tab("Home").getAttribute("aria-selected")).toBe("true");
    fireEvent.click(tab("File"));
    fireEvent.keyDown(tab("File"), { key: "ArrowLeft" });
    expect(document.activeElement).toBe(tab("Help"));
    expect(tab("Help").getAttribute("aria-selected")).toBe("true");
    expect(screen.getByRole("tabpanel").id).toBe("ribbon-panel-help");

    fireEvent.keyDown(window, { key: "F1", ctrlKey: true });
    expect(ribbon().classList.contains("ribbon--collapsed")).toBe(true);
    expect(screen.queryByRole("tabpanel")).toBeNull();
    fireEvent.keyDown(tab("Help"), { key: "ArrowRight" });
    expect(tab("File").getAttribute("aria-selected")).toBe("true");
    expect(ribbon().classList.contains("ribbon--collapsed")).toBe(true);
    fireEvent.keyDown(window, { key: "F1" });
    expect(ribbon().classList.contains("ribbon--collapsed")).toBe(true);
    fireEvent.click(tab("File"));
    expect(ribbon().classList.contains("ribbon--collapsed")).toBe(false);

    const collapse = screen.getByRole("button", { name: "Collapse ribbon" });
    expect(collapse.title).toBe("Collapse ribbon (Ctrl+F1)");
    fireEvent.click(collapse);
    expect(
      screen.getByRole("button", { name: "Expand ribbon" }).getAttribute("aria-expanded"),
    ).toBe("false");
  });
});

describe("the tab panels", () => {
  const controlTitle = (tabName: string, label: string) => {
    fireEvent.click(tab(tabName));
    return screen.getAllByRole("button", { name: label });
  };

  it("locks page layout and the Beat Board in Revision Mode, with the reason as tooltip", () => {
    render(<Ribbon {...props({ revisionMode: true }).props} />);
    const locked = [
      ["Home", "Elements Settings", tips.revisionModeLock],
      ["Home", "Beat Board", tips.beatBoardLock],
      ["View", "Beat Board", tips.beatBoardLock],
      ["Format", "Elements Settings", tips.revisionModeLock],
      ["Document", "Elements Settings", tips.revisionModeLock],
      ["Document", "US Letter", tips.revisionModeLock],
      ["Document", "A4", tips.revisionModeLock],
      ["Document", "Margins", tips.revisionModeLock],
    ];
    for (const [tabName, label, tip] of locked) {
      const [button] = controlTitle(tabName!, label!) as HTMLButtonElement[];
      expect([tabName, label, button!.disabled, button!.title]).toEqual([
        tabName,
        label,
        true,
        tip,
      ]);
      expect(tip!.startsWith("Off in Revision Mode: ")).toBe(true);
    }
    expect((controlTitle("Document", "Header & Footer")[0] as HTMLButtonElement).disabled).toBe(
      false,
    );
  });

  it("names the element at the caret and sets the chosen type", () => {
    const { props: p, calls } = props({ activeType: "dialogue" });
    const { rerender } = render(<Ribbon {...p} />);
    const picker = screen.getByRole("combobox", { name: "Active screenplay element type" });
    expect((picker as HTMLSelectElement).value).toBe("dialogue");
    expect(screen.getByRole("button", { name: "Dialogue" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    fireEvent.change(picker, { target: { value: "shot" } });
    fireEvent.click(screen.getByRole("button", { name: "Paren" }));
    expect(calls.onSetType!.mock.calls).toEqual([["shot"], ["parenthetical"]]);
    // The caret moving into another element reaches the picker although the panel is kept.
    rerender(<Ribbon {...p} activeType="character" />);
    expect((picker as HTMLSelectElement).value).toBe("character");
    expect(screen.getByRole("button", { name: "Character" }).getAttribute("aria-pressed")).toBe(
      "true",
    );
    expect(screen.getByRole("button", { name: "Dialogue" }).getAttribute("aria-pressed")).toBe(
      "false",
    );
  });

  it("applies, removes and picks colours with the split button", () => {
    const { props: p, calls } = props({
      format: { ...emptySelectionFormat, highlight: "#FFF176" },
    });
    render(<Ribbon {...p} />);
    const apply = screen.getByRole("button", { name: "Highlight: Yellow" });
    expect(apply.title).toBe("Remove highlight");
    fireEvent.click(apply);
    fireEvent.click(screen.getByRole("button", { name: "Choose highlight" }));
    const menu = screen.getByRole("menu", { name: "Highlight" });
    expect(document.activeElement).toBe(within(menu).getAllByRole("menuitemradio")[0]);
    fireEvent.click(within(menu).getByRole("menuitem", { name: "No highlight" }));
    expect(screen.queryByRole("menu")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Choose text color" }));
    fireEvent.click(screen.getByRole("menuitemradio", { name: "Blue" }));
    fireEvent.click(screen.getByRole("button", { name: "Choose text color" }));
    fireEvent(window, new Event("resize"));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(calls.onSetColor!.mock.calls).toEqual([
      ["highlight", null],
      ["highlight", null],
      ["color", "#1565c0"],
    ]);
    expect(screen.getByRole("button", { name: "Text color: Blue" })).toBeTruthy();
  });

  it("offers the passes and reads the chosen one back as a number", () => {
    const { props: p, calls } = props({
      revisionShown: "pass",
      revisionShownPass: 3,
      revisionPasses: [{ id: 3, name: "Blue" }],
      issueLabel: null,
    });
    render(<Ribbon {...p} />);
    fireEvent.click(tab("Production"));
    const select = screen.getByRole("combobox", { name: "Show revisions" }) as HTMLSelectElement;
    expect(select.value).toBe("pass-3");
    expect([...select.options].map((option) => option.text)).toEqual([
      "Show: Current pass",
      "Show: All passes",
      "Show: Collated",
      "Show: Hide",
      "Show: Blue",
    ]);
    fireEvent.change(select, { target: { value: "collated" } });
    fireEvent.change(select, { target: { value: "pass-3" } });
    expect(calls.onShowRevisions!.mock.calls).toEqual([["collated"], ["pass", 3]]);
    const issue = screen.getByRole("button", { name: "Issue Revision" }) as HTMLButtonElement;
    expect([issue.disabled, issue.title]).toEqual([
      true,
      "Add a revision pass first (Revision Colors)",
    ]);
  });

  it("lists the dictionary of the screenplay first when it is not installed", () => {
    const { props: p, calls } = props({ spellLanguage: "fr" });
    render(<Ribbon {...p} />);
    fireEvent.click(tab("Tools"));
    const select = screen.getByRole("combobox", {
      name: "TovikCheck dictionary",
    }) as HTMLSelectElement;
    expect([...select.options].map((option) => option.text)).toEqual([
      "French (Français): not installed",
      "─".repeat(10),
      "More languages…",
    ]);
    fireEvent.change(select, { target: { value: "more-languages" } });
    expect(calls.onMoreLanguages).toHaveBeenCalledTimes(1);
    expect(select.value).toBe("fr");
  });

  it("steps the zoom within its limits", () => {
    const { props: p, calls } = props({ zoom: 0.33 });
    render(<Ribbon {...p} />);
    fireEvent.click(tab("View"));
    const level = screen.getByRole("combobox", { name: "Zoom level" }) as HTMLSelectElement;
    expect(level.selectedOptions[0]!.text).toBe("33%");
    fireEvent.click(screen.getByRole("button", { name: "Zoom In" }));
    fireEvent.click(screen.getByRole("button", { name: "Zoom Out" }));
    expect(calls.onZoom!.mock.calls).toEqual([[0.5], [0.25]]);
  });
});
