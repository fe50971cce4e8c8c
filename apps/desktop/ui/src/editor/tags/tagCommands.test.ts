import { history, undo } from "prosemirror-history";
import { EditorState, type Command } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { breakdownOf, editorDocToElements } from "../convert/fromEditor";
import { scriptToEditorDoc } from "../convert/toEditor";
import { builtinTagCategories } from "../../model/castList";
import type { Breakdown, ScreenplayElement } from "../../model/document";
import {
  run,
  select,
  testElements,
  type TestElement,
} from "../../../tests/support/editorTestState";
import {
  addSceneItem,
  addTagEverywhere,
  applyTagCategories,
  deleteTagItem,
  ignoreTagSuggestion,
  mergeTagItems,
  removeSceneItem,
  restoreTagSuggestions,
  tagEveryMention,
  tagSelection,
  untagItem,
  updateTagItem,
} from "./tagCommands";
import { cleanTagName, normalizeTagName } from "./tagNames";

function script(elements: TestElement[], breakdown: Breakdown = {}) {
  const doc = scriptToEditorDoc({ elements: testElements(elements), breakdown });
  return EditorState.create({ doc, plugins: [history()] });
}

const tagsOf = (state: EditorState) =>
  editorDocToElements(state.doc).map((element: ScreenplayElement) => element.tags ?? []);

/** Runs `command`, which must apply; also passes the dry run. */
function apply(state: EditorState, command: Command): EditorState {
  expect(command(state)).toBe(true);
  const next = run(state, command);
  expect(next).not.toBeNull();
  return next!;
}

const items = (id: string, category: string, name: string) => ({ id, category, name });

describe("tag names", () => {
  it.each([
    ["  red   umbrella ", "RED UMBRELLA", "red umbrella"],
    ["(“The Gun”).", "(“THE GUN”).", "The Gun"],
    ["'umbrella,'", "'UMBRELLA,'", "umbrella"],
    ["?!", "?!", ""],
  ])("%j normalizes to %j and cleans to %j", (text, normal, clean) => {
    expect(normalizeTagName(text)).toBe(normal);
    expect(cleanTagName(text)).toBe(clean);
  });
});

describe("tagging the selection", () => {
  it("names the item without punctuation, reuses it by normalized name, and splits by category", () => {
    let state = script([
      ["action", "She opens the umbrella, then waits."],
      ["action", "The UMBRELLA drips."],
    ]);
    let created = "";
    state = apply(
      select(state, [0, 14], [0, 23]),
      tagSelection("props", undefined, (id) => (created = id)),
    );
    const [first] = breakdownOf(state.doc).items!;
    expect(first).toEqual({ id: created, category: "props", name: "umbrella" });
    expect(tagsOf(state)[0]).toEqual([{ item: created, from: 14, to: 22 }]);

    state = apply(select(state, [1, 4], [1, 12]), tagSelection("props"));
    expect(breakdownOf(state.doc).items).toHaveLength(1);
    expect(tagsOf(state)[1]).toEqual([{ item: created, from: 4, to: 12 }]);

    state = apply(select(state, [1, 4], [1, 12]), tagSelection("wardrobe"));
    const list = breakdownOf(state.doc).items!;
    expect(list.map((item) => [item.category, item.name])).toEqual([
      ["props", "umbrella"],
      ["wardrobe", "UMBRELLA"],
    ]);
    expect(tagsOf(state)[1]).toHaveLength(2);
    // The item and its mark are one step.
    expect(breakdownOf(run(state, undo)!.doc).items).toHaveLength(1);
  });

  it("tags a selection across two elements on both parts, joining the name with a space", () => {
    const state = apply(
      select(
        script([
          ["action", "a red"],
          ["action", "car. Go"],
        ]),
        [0, 2],
        [1, 4],
      ),
      tagSelection("vehicles"),
    );
    expect(breakdownOf(state.doc).items![0]!.name).toBe("red car");
    expect(tagsOf(state).map((tags) => tags.map(({ from, to }) => [from, to]))).toEqual([
      [[2, 5]],
      [[0, 3]],
    ]);
  });

  it.each([
    ["an empty selection", [0, 3], [0, 3]],
    ["punctuation alone", [0, 3], [0, 5]],
  ] as const)("does not apply to %s", (_name, from, to) => {
    const state = select(script([["action", "Hi, ... there"]]), [...from], [...to]);
    expect(tagSelection("props")(state)).toBe(false);
    expect(run(state, tagSelection("props"))).toBeNull();
  });
});

describe("untagging", () => {
  const tagged = () =>
    script(
      [
        {
          id: "e1",
          type: "action",
          text: "A red umbrella here.",
          tags: [
            { item: "u", from: 2, to: 14 },
            { item: "w", from: 6, to: 14 },
          ],
        },
      ],
      { items: [items("u", "props", "red umbrella"), items("w", "wardrobe", "umbrella")] },
    );

  it.each([
    ["at the run's start", 2],
    ["inside the run", 8],
    ["at the run's end", 14],
  ])("with the caret %s removes that item's run only", (_where, offset) => {
    const state = apply(select(tagged(), [0, offset]), untagItem("u"));
    expect(tagsOf(state)[0]).toEqual([{ item: "w", from: 6, to: 14 }]);
  });

  it("does not apply with the caret away from the run", () => {
    expect(untagItem("u")(select(tagged(), [0, 17]))).toBe(false);
  });
});

describe("tagging every mention", () => {
  const state = () =>
    script(
      [
        ["scene_heading", "INT. RED UMBRELLA SHOP - DAY"],
        ["action", "A red  umbrella. Two red umbrellas. RED\u00a0UMBRELLA!"],
        ["character", "RED UMBRELLA"],
        ["dialogue", "My Red Umbrella."],
        ["transition", "RED UMBRELLA TO:"],
      ],
      { items: [items("u", "props", "Red Umbrella")] },
    );

  it("tags whole words in any case and spacing outside headings, cues and transitions, once", () => {
    let counted = -1;
    const after = apply(
      state(),
      tagEveryMention("u", (n) => (counted = n)),
    );
    expect(counted).toBe(3);
    expect(tagsOf(after).map((tags) => tags.map(({ from, to }) => [from, to]))).toEqual([
      [],
      [
        [2, 15],
        [36, 48],
      ],
      [],
      [[3, 15]],
      [],
    ]);
    let again = -1;
    expect(tagEveryMention("u", (n) => (again = n))(after, () => {})).toBe(false);
    expect(again).toBe(0);
  });

  it("skips a mention already partly tagged with the item", () => {
    const partly = script(
      [{ id: "e1", type: "action", text: "Red Umbrella.", tags: [{ item: "u", from: 0, to: 3 }] }],
      {
        items: [items("u", "props", "Red Umbrella")],
      },
    );
    expect(tagEveryMention("u")(partly)).toBe(false);
  });

  it("escapes every pattern character of the name", () => {
    let counted = 0;
    const after = apply(
      script([["action", "Load the C++ (v2) disk. Cxx v2 is not it. A.B*? and a.b*?"]]),
      addTagEverywhere("props", "C++ (v2)", (n) => (counted = n)),
    );
    expect(counted).toBe(1);
    const more = apply(
      after,
      addTagEverywhere("props", "A.B*?", (n) => (counted = n)),
    );
    expect(counted).toBe(2);
    expect(breakdownOf(more.doc).items!.map((item) => item.name)).toEqual(["C++ (v2", "A.B*"]);
  });
});

describe("editing, merging and deleting items", () => {
  const heading = (ids: string[]): ScreenplayElement => ({
    id: "h",
    type: "scene_heading",
    text: "EXT. PARK - DAY",
    scene_items: ids,
  });

  it("merges A into B: tags move, a heading listing both keeps B once at A's place", () => {
    const state = script(
      [
        heading(["a", "c", "b"]),
        {
          id: "x",
          type: "action",
          text: "a gun, a pistol",
          tags: [
            { item: "a", from: 2, to: 5 },
            { item: "b", from: 9, to: 15 },
          ],
        },
      ],
      {
        items: [
          items("a", "props", "gun"),
          items("b", "props", "pistol"),
          items("c", "props", "rope"),
        ],
      },
    );
    const after = apply(state, mergeTagItems("a", "b"));
    const [head, action] = editorDocToElements(after.doc);
    expect(head!.scene_items).toEqual(["b", "c"]);
    expect(action!.tags).toEqual([
      { item: "b", from: 2, to: 5 },
      { item: "b", from: 9, to: 15 },
    ]);
    expect(breakdownOf(after.doc).items!.map((item) => item.id)).toEqual(["b", "c"]);
    expect(mergeTagItems("b", "b")(after)).toBe(false);
    expect(mergeTagItems("a", "b")(after)).toBe(false);
  });

  it("deleting the last item removes its tags, listings and the items key; undo brings all back", () => {
    const state = script(
      [
        heading(["a"]),
        { id: "x", type: "action", text: "a gun", tags: [{ item: "a", from: 2, to: 5 }] },
      ],
      {
        items: [items("a", "props", "gun")],
      },
    );
    const after = apply(state, deleteTagItem("a"));
    expect(breakdownOf(after.doc)).toEqual({});
    expect(editorDocToElements(after.doc).map((e) => [e.scene_items, e.tags])).toEqual([
      [undefined, undefined],
      [undefined, undefined],
    ]);
    expect(editorDocToElements(run(after, undo)!.doc)).toEqual(editorDocToElements(state.doc));
  });

  it("updates names cleaned, categories, and notes (blank notes removed)", () => {
    const state = script([["action", "x"]], {
      items: [{ ...items("a", "props", "gun"), notes: "two" }],
    });
    const renamed = apply(
      state,
      updateTagItem("a", { name: " (Rifle). ", category: "special_equipment", notes: "  " }),
    );
    expect(breakdownOf(renamed.doc).items).toEqual([items("a", "special_equipment", "Rifle")]);
    expect(updateTagItem("a", { name: "..." })(state)).toBe(false);
    expect(updateTagItem("zz", { notes: "x" })(state)).toBe(false);
  });

  it("adds and removes scene items on headings only", () => {
    let state = script([heading([]), ["action", "Rain."]]);
    expect(addSceneItem(1, "special_effects", "Rain")(state)).toBe(false);
    state = apply(state, addSceneItem(0, "special_effects", "Rain"));
    state = apply(state, addSceneItem(0, "special_effects", "RAIN"));
    const [rain] = breakdownOf(state.doc).items!;
    expect(editorDocToElements(state.doc)[0]!.scene_items).toEqual([rain!.id]);
    state = apply(state, removeSceneItem(0, rain!.id));
    expect(editorDocToElements(state.doc)[0]!.scene_items).toBeUndefined();
    expect(breakdownOf(state.doc).items).toHaveLength(1);
    expect(removeSceneItem(0, rain!.id)(state)).toBe(false);
  });
});

describe("ignored suggestions and categories", () => {
  it("ignores a word once in normalized form and restores the list", () => {
    let state = apply(script([["action", "x"]]), ignoreTagSuggestion(" big  rain "));
    state = apply(state, ignoreTagSuggestion("Big Rain"));
    expect(breakdownOf(state.doc)).toEqual({ ignored_suggestions: ["BIG RAIN"] });
    state = apply(state, restoreTagSuggestions());
    expect(breakdownOf(state.doc)).toEqual({});
    expect(restoreTagSuggestions()(state)).toBe(false);
  });

  it("stores no list equal to the standard one and moves orphans to the fallback or the first", () => {
    const own = [{ id: "props", name: "Props", color: "#8e24aa" }];
    const state = script([["action", "x"]], {
      categories: own,
      items: [items("a", "props", "gun"), items("b", "sound", "bang")],
    });
    const standard = apply(
      state,
      applyTagCategories(builtinTagCategories.map((row) => ({ ...row }))),
    );
    expect(breakdownOf(standard.doc).categories).toBeUndefined();

    const smaller = [
      { id: "sound", name: "Sound", color: "#a1887f" },
      { id: "cast", name: "Cast", color: "#e53935" },
    ];
    const moved = apply(state, applyTagCategories(smaller));
    expect(breakdownOf(moved.doc).categories).toEqual(smaller);
    expect(breakdownOf(moved.doc).items!.map((item) => item.category)).toEqual(["sound", "sound"]);
    expect(applyTagCategories([])(state)).toBe(false);
  });
});
