import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  buildCastList,
  builtinTagCategories,
  compareCodePoints,
  isBuiltinCategory,
  isValidLayerName,
  outlineLayerNames,
  tagCategories,
  type CastListEntry,
  type CastProfile,
} from "./castList";
import type { ScreenplayElement } from "./document";
import type { ElementType } from "./elementTypes";
import type { CastListOrder } from "./settings";

const table = loadCaseTable<{
  cast_list: {
    id: string;
    elements: { type: ElementType; text: string; character_extensions?: string[] }[];
    profiles: CastProfile[];
    order: CastListOrder;
    expected: CastListEntry[];
  }[];
  layer_names: { id: string; stored: string[]; levels: number[]; expected: string[] }[];
  layer_name_validity: { id: string; name: string; valid: boolean }[];
  category_ids: { id: string; category: string; expected: boolean }[];
}>("cast_list.json");

describe("cast list", () => {
  it.each(table.cast_list)("$id", ({ elements, profiles, order, expected }) => {
    const script: ScreenplayElement[] = elements.map((element, i) => ({
      id: String(i),
      ...element,
    }));
    expect(buildCastList(script, profiles, order)).toEqual(expected);
  });
  it("compares by code points", () => {
    expect(compareCodePoints("\uff21", "\u{1f600}")).toBeLessThan(0);
    expect(compareCodePoints("AN", "ANN")).toBeLessThan(0);
    expect(compareCodePoints("B", "B")).toBe(0);
  });
});

describe("outline layers", () => {
  it.each(table.layer_names)("names: $id", ({ stored, levels, expected }) => {
    expect(
      outlineLayerNames(
        stored,
        levels.map((level) => ({ level })),
      ),
    ).toEqual(expected);
  });
  it.each(table.layer_name_validity)("valid name: $id", ({ name, valid }) => {
    expect(isValidLayerName(name)).toBe(valid);
  });
});

describe("breakdown categories", () => {
  it.each(table.category_ids)("id: $id", ({ category, expected }) => {
    expect(isBuiltinCategory(category)).toBe(expected);
  });
  it("uses the built-in categories until a document has its own", () => {
    expect(builtinTagCategories).toHaveLength(25);
    expect(builtinTagCategories[9]).toEqual({
      id: "makeup",
      name: "Makeup/Hair",
      color: "#37474f",
      mark: "asterisk",
    });
    expect(tagCategories(undefined)).toEqual(builtinTagCategories);
    const own = [{ id: "cast", name: "People", color: "#000000" }];
    expect(tagCategories({ categories: own })).toEqual(own);
  });
});
