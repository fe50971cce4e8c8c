import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  elementTypeLabels,
  elementTypes,
  elementTypeShortcuts,
  isActBoundary,
  isElementType,
  isStructuralType,
  nextElementType,
  shortcutElementTypes,
} from "./elementTypes";

interface Table {
  types: {
    id: string;
    ordinal: number;
    name: string;
    label: string;
    shortcut: string;
    next: string;
    act_boundary: boolean;
    structural: boolean;
  }[];
  unknown_names: { id: string; name: string }[];
}

const table = loadCaseTable<Table>("element_types.json");

describe("element types", () => {
  it("has the fourteen types in order", () => {
    expect([...elementTypes]).toEqual(table.types.map((row) => row.name));
    expect(shortcutElementTypes).toEqual(elementTypes.slice(0, 8));
  });

  it.each(table.types.map((row) => [row.id, row] as const))("%s", (_id, row) => {
    const type = elementTypes[row.ordinal]!;
    expect(isElementType(row.name)).toBe(true);
    expect({
      label: elementTypeLabels[type],
      shortcut: elementTypeShortcuts[type],
      next: nextElementType(type),
      act_boundary: isActBoundary(type),
      structural: isStructuralType(type),
    }).toEqual({
      label: row.label,
      shortcut: row.shortcut,
      next: row.next,
      act_boundary: row.act_boundary,
      structural: row.structural,
    });
  });

  it.each(table.unknown_names.map((row) => [row.id, row.name] as const))(
    "refuses %s",
    (_id, name) => {
      expect(isElementType(name)).toBe(false);
    },
  );

  it("refuses values that are not texts", () => {
    expect(isElementType(undefined)).toBe(false);
    expect(isElementType(1)).toBe(false);
  });
});
