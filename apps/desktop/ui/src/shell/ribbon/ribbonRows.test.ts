import { describe, expect, it } from "vitest";
import { editTabGroups, fileTabGroups, homeTabGroups } from "./panelsWriting";
import { formatTabGroups, insertTabGroups, viewTabGroups } from "./panelsLayout";
import {
  documentTabGroups,
  helpTabGroups,
  productionTabGroups,
  toolsTabGroups,
} from "./panelsProduction";
import { groupIcons } from "./ribbonFit";
import type { RibbonTab } from "./ribbonModel";
import type { ControlRow, GroupRow } from "./ribbonRows";
import { controlTips } from "./ribbonTooltips";

const tabGroups: Readonly<Record<RibbonTab, readonly GroupRow[]>> = {
  file: fileTabGroups,
  home: homeTabGroups,
  edit: editTabGroups,
  view: viewTabGroups,
  format: formatTabGroups,
  insert: insertTabGroups,
  document: documentTabGroups,
  tools: toolsTabGroups,
  production: productionTabGroups,
  help: helpTabGroups,
};

/** Every control of `rows`, those in stacks and beside pickers included. */
function allControls(rows: readonly ControlRow[]): ControlRow[] {
  return rows.flatMap((row) => {
    if (row.kind === "stack") return [row, ...allControls(row.controls)];
    if (row.kind === "picker" && row.beside) return [row, row.beside];
    return [row];
  });
}

const groups = Object.values(tabGroups).flat();
const controls = allControls(groups.flatMap((group) => group.controls));

describe("the tabs' rows", () => {
  it("name each group once in a tab, since folding finds a group by its caption", () => {
    for (const [tab, rows] of Object.entries(tabGroups)) {
      const labels = rows.map((group) => group.label);
      expect([tab, labels]).toEqual([tab, [...new Set(labels)]]);
    }
  });

  it("give every group a folded icon and keep no icon of a group gone", () => {
    const labels = new Set(groups.map((group) => group.label));
    expect([...labels].filter((label) => !(label in groupIcons))).toEqual([]);
    expect(Object.keys(groupIcons).filter((label) => !labels.has(label))).toEqual([]);
  });

  it("use every control tooltip", () => {
    const used = new Set<string>();
    for (const control of controls) {
      const tip = (control as { tip?: unknown }).tip;
      if (typeof tip === "string") used.add(tip);
    }
    expect(Object.keys(controlTips).filter((key) => !used.has(key))).toEqual([]);
  });
});
