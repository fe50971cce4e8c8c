import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import { scriptToEditorDoc } from "../convert/toEditor";
import type { Breakdown, ScreenplayElement } from "../../model/document";
import {
  tagDecorations,
  tagDisplayChangedMeta,
  tagHighlightKey,
  tagHighlightPlugin,
  type TagDisplay,
} from "./tagHighlight";

const shown: TagDisplay = { shown: true, hidden: new Set() };

function drawn(elements: ScreenplayElement[], breakdown: Breakdown, display = shown) {
  const doc = scriptToEditorDoc({ elements, breakdown });
  return tagDecorations(doc, display)
    .find()
    .map((d) => {
      const attrs = (d as unknown as { type: { attrs: Record<string, string> } }).type.attrs;
      return {
        from: d.from,
        to: d.to,
        class: attrs.class,
        style: attrs.style,
        category: attrs["data-tag-category"],
      };
    })
    .sort((a, b) => a.from - b.from || a.category!.localeCompare(b.category!));
}

const items: Breakdown["items"] = [
  { id: "p", category: "props", name: "red hat" },
  { id: "w", category: "wardrobe", name: "red hat" },
  { id: "s", category: "gone", name: "bang" },
];

describe("tag decorations", () => {
  it("draws a circle cut by bold as one shape, and highlights beside it", () => {
    const element: ScreenplayElement = {
      id: "e1",
      type: "action",
      text: "A red hat, bang.",
      styles: [{ style: "bold", from: 2, to: 5 }],
      tags: [
        { item: "w", from: 2, to: 9 },
        { item: "p", from: 2, to: 9 },
      ],
    };
    const shapes = drawn([element], { items }).filter((d) => d.category === "wardrobe");
    expect(shapes.map(({ from, to, class: c }) => [from - 1, to - 1, c])).toEqual([
      [2, 5, "bv-tag-shown bv-tag--circle bv-tag--start"],
      [5, 9, "bv-tag-shown bv-tag--circle bv-tag--end"],
    ]);
    expect(shapes[0]!.style).toBe("--tag-color: #37474f");
  });

  it("greys a category not in force, skips unknown items and hidden categories, and shows nothing closed", () => {
    const element: ScreenplayElement = {
      id: "e1",
      type: "action",
      text: "bang bang hat",
      tags: [
        { item: "s", from: 0, to: 4 },
        { item: "deleted", from: 5, to: 9 },
        { item: "p", from: 10, to: 13 },
      ],
    };
    expect(drawn([element], { items })).toEqual([
      {
        from: 1,
        to: 5,
        class: "bv-tag-shown bv-tag--highlight bv-tag--start bv-tag--end",
        style: "--tag-color: #888888",
        category: "gone",
      },
      {
        from: 11,
        to: 14,
        class: "bv-tag-shown bv-tag--highlight bv-tag--start bv-tag--end",
        style: "--tag-color: #8e24aa",
        category: "props",
      },
    ]);
    expect(
      drawn([element], { items }, { shown: true, hidden: new Set(["props", "gone"]) }),
    ).toEqual([]);
    expect(drawn([element], { items }, { shown: false, hidden: new Set() })).toEqual([]);
  });

  it("recomputes on the display meta and on document changes only", () => {
    let display: TagDisplay = { shown: false, hidden: new Set() };
    const doc = scriptToEditorDoc({
      elements: [{ id: "e1", type: "action", text: "hat", tags: [{ item: "p", from: 0, to: 3 }] }],
      breakdown: { items },
    });
    let state = EditorState.create({ doc, plugins: [tagHighlightPlugin(() => display)] });
    display = shown;
    state = state.apply(state.tr.setMeta("other", true));
    expect(tagHighlightKey.getState(state)!.find()).toHaveLength(0);
    state = state.apply(state.tr.setMeta(tagDisplayChangedMeta, true));
    expect(tagHighlightKey.getState(state)!.find()).toHaveLength(1);
  });

  it("keeps the decorations of a typed-in script equal to drawing them afresh", () => {
    const doc = scriptToEditorDoc({
      elements: [
        { id: "e1", type: "action", text: "a red hat", tags: [{ item: "w", from: 2, to: 9 }] },
        { id: "e2", type: "action", text: "bang hat", tags: [{ item: "p", from: 5, to: 8 }] },
      ],
      breakdown: { items },
    });
    let state = EditorState.create({ doc, plugins: [tagHighlightPlugin(() => shown)] });
    const tag = (item: string) => state.schema.marks.tag!.create({ item });
    const edits = [
      () => state.tr.insertText("x", 5),
      () => state.tr.addMark(13, 17, tag("p")),
      () => state.tr.removeMark(3, 6, tag("w")),
      () => state.tr.split(7),
      () => state.tr.delete(2, 16),
    ];
    const shapes = (set: ReturnType<typeof tagDecorations>) =>
      set
        .find()
        .map((d) => [d.from, d.to, (d as unknown as { type: { attrs: object } }).type.attrs]);
    for (const edit of edits) {
      state = state.apply(edit());
      expect(shapes(tagHighlightKey.getState(state)!)).toEqual(
        shapes(tagDecorations(state.doc, shown)),
      );
    }
  });
});
