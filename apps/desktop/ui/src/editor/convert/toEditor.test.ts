import type { Node } from "prosemirror-model";
import { describe, expect, it } from "vitest";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import { elementsToEditorDoc, scriptToEditorDoc, unknownElementKeys } from "./toEditor";

/** Each text run of an element node as "text[mark,mark]". */
function runs(node: Node): string[] {
  const out: string[] = [];
  node.forEach((child) => {
    const marks = child.marks.map((mark) =>
      mark.attrs.color ? `${mark.type.name}:${mark.attrs.color}` : mark.type.name,
    );
    out.push(`${child.text}[${marks.join(",")}]`);
  });
  return out;
}

function element(fields: Partial<ScreenplayElement>): ScreenplayElement {
  return { id: "e1", type: "action", text: "", ...fields } as ScreenplayElement;
}

describe("elementsToEditorDoc", () => {
  it("opens an empty script as one empty action with a fresh id", () => {
    const doc = elementsToEditorDoc([]);
    expect(doc.childCount).toBe(1);
    expect(doc.child(0).attrs).toMatchObject({ elementType: "action", id: expect.any(String) });
    expect(doc.child(0).content.size).toBe(0);
  });

  it("shows a cue with its extensions and carries ranges from the stored text onto the line", () => {
    const cue = element({
      type: "character",
      text: "MARA",
      character_extensions: ["V.O."],
      styles: [{ style: "bold", from: 5, to: 11 }],
    });
    const doc = elementsToEditorDoc([cue]);
    expect(doc.child(0).textContent).toBe("MARA (V.O.)");
    expect(runs(doc.child(0))).toEqual(["MARA []", "(V.O.)[bold]"]);
  });

  it("counts stored offsets in code points", () => {
    const doc = scriptToEditorDoc({
      elements: [
        element({
          text: "😀 hi 😀 there",
          styles: [{ style: "bold", from: 2, to: 4 }],
          tags: [{ item: "t", from: 5, to: 6 }],
        }),
      ],
      notes: [
        {
          id: "n",
          text: "",
          anchor: { from: { element_id: "e1", offset: 7 }, to: { element_id: "e1", offset: 12 } },
        },
      ],
    });
    expect(runs(doc.child(0))).toEqual([
      "😀 []",
      "hi[bold]",
      " []",
      "😀[tag]",
      " []",
      "there[tovik_note]",
    ]);
  });

  it.each([
    [
      "a run past the end is cut at the end",
      { style: "bold", from: 3, to: 20 },
      ["abc[]", "def[bold]"],
    ],
    ["a run starting past the end is dropped", { style: "bold", from: 7, to: 9 }, ["abcdef[]"]],
    ["an empty run is dropped", { style: "bold", from: 2, to: 2 }, ["abcdef[]"]],
    ["an unknown kind is dropped", { style: "shadow", from: 0, to: 2 }, ["abcdef[]"]],
    [
      "a colour that is no #rrggbb is dropped",
      { style: "color", from: 0, to: 2, value: "red" },
      ["abcdef[]"],
    ],
    [
      "a valid colour is taken",
      { style: "highlight", from: 0, to: 2, value: "#FFF176" },
      ["ab[highlight:#FFF176]", "cdef[]"],
    ],
  ])("%s", (_name, style, expected) => {
    const doc = elementsToEditorDoc([element({ text: "abcdef", styles: [style as never] })]);
    expect(runs(doc.child(0))).toEqual(expected);
  });

  it("keeps attributes only where they belong", () => {
    const doc = elementsToEditorDoc([
      element({
        type: "dialogue",
        dual_dialogue: true,
        scene_items: ["i"],
        starts_new_page: false,
      }),
      element({ id: "e2", omitted_scene: { text: "X" }, page_locks: [] }),
      element({
        id: "e3",
        type: "scene_heading",
        omitted_scene: { text: "X" },
        scene_items: ["i"],
      }),
    ]);
    expect(doc.child(0).attrs).toMatchObject({
      dualDialogue: false,
      sceneItems: null,
      pageBreak: false,
    });
    expect(doc.child(1).attrs).toMatchObject({ omittedScene: null, pageLocks: null });
    expect(doc.child(2).attrs).toMatchObject({ omittedScene: { text: "X" }, sceneItems: ["i"] });
  });

  it("drops notes whose anchor points at a missing element, past the text or backwards", () => {
    const note = (id: string, from: [string, number], to: [string, number]): TovikNote => ({
      id,
      text: id,
      anchor: {
        from: { element_id: from[0], offset: from[1] },
        to: { element_id: to[0], offset: to[1] },
      },
    });
    const doc = scriptToEditorDoc({
      elements: [element({ text: "abc" }), element({ id: "e2", text: "def" })],
      notes: [
        note("missing", ["e1", 0], ["gone", 1]),
        note("past", ["e1", 0], ["e1", 4]),
        note("backwards", ["e2", 1], ["e1", 2]),
        note("across", ["e1", 2], ["e2", 1]),
      ],
    });
    expect([runs(doc.child(0)), runs(doc.child(1))]).toEqual([
      ["ab[]", "c[tovik_note]"],
      ["d[tovik_note]", "ef[]"],
    ]);
  });

  it("keeps undeclared keys as data, even one named __proto__", () => {
    const stored = JSON.parse('{"id":"e","type":"action","text":"","__proto__":{"x":1},"x_fdx":2}');
    const kept = unknownElementKeys(stored)!;
    expect(Object.keys(kept)).toEqual(["__proto__", "x_fdx"]);
    expect(Object.getPrototypeOf(kept)).toBe(Object.prototype);
    expect(unknownElementKeys({ id: "e", type: "action", text: "" })).toBeNull();
  });
});
