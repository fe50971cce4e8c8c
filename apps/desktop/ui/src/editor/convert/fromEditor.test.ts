import { EditorState } from "prosemirror-state";
import { describe, expect, it } from "vitest";
import type { EmbeddedImage, ScreenplayElement } from "../../model/document";
import { screenplaySchema } from "../schema";
import {
  editorDocToElements,
  imagesInUse,
  notesOfDoc,
  revisionsOfNode,
  tagsOfNode,
} from "./fromEditor";
import { elementsToEditorDoc, scriptToEditorDoc } from "./toEditor";

const { marks } = screenplaySchema;

function stateWith(elements: Partial<ScreenplayElement>[]): EditorState {
  const full = elements.map((e, i) => ({ id: `e${i + 1}`, type: "action", text: "", ...e }));
  return EditorState.create({ doc: elementsToEditorDoc(full as ScreenplayElement[]) });
}

describe("editorDocToElements", () => {
  it("follows a run of edits, each read from the document before it", () => {
    let state = stateWith([{ text: "one" }, { text: "two" }, { text: "three" }]);
    const read = () => editorDocToElements(state.doc).map((e) => [e.id, e.text]);
    expect(read()).toEqual([
      ["e1", "one"],
      ["e2", "two"],
      ["e3", "three"],
    ]);
    state = state.apply(state.tr.insertText("!", 9));
    expect(read()).toEqual([
      ["e1", "one"],
      ["e2", "two!"],
      ["e3", "three"],
    ]);
    state = state.apply(state.tr.split(3));
    expect(read()).toEqual([
      ["e1", "on"],
      ["e1", "e"],
      ["e2", "two!"],
      ["e3", "three"],
    ]);
    state = state.apply(
      state.tr.delete(0, state.doc.child(0).nodeSize + state.doc.child(1).nodeSize),
    );
    expect(read()).toEqual([
      ["e2", "two!"],
      ["e3", "three"],
    ]);
  });

  it("splits a typed cue line into name and extensions, ranges counted on the stored text", () => {
    let state = stateWith([
      {
        type: "character",
        text: "MARA",
        character_extensions: ["V.O."],
        styles: [{ style: "bold", from: 5, to: 11 }],
      },
    ]);
    const typed = screenplaySchema.text(" (CONT'D)");
    state = state.apply(state.tr.insert(state.doc.content.size - 1, typed));
    expect(editorDocToElements(state.doc)[0]).toEqual({
      id: "e1",
      type: "character",
      text: "MARA",
      character_extensions: ["V.O.", "CONT'D"],
      styles: [{ style: "bold", from: 5, to: 11 }],
    });
    // Two blanks before the parenthesis on the line; one in the stored text.
    state = state.apply(state.tr.insertText(" ", 5));
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([{ style: "bold", from: 5, to: 11 }]);
  });

  it("keeps undeclared keys first and leaves out keys at their defaults", () => {
    let state = stateWith([
      { x_fdx: { kept: true }, text: "Old", dual_dialogue: true, starts_new_page: true },
    ] as Partial<ScreenplayElement>[]);
    state = state.apply(
      state.tr
        .insertText("New", 1, 4)
        .setNodeAttribute(0, "elementType", "dialogue")
        .setNodeAttribute(0, "pageBreak", false),
    );
    const [element] = editorDocToElements(state.doc);
    expect(Object.keys(element!)).toEqual(["x_fdx", "id", "type", "text"]);
    expect(element).toMatchObject({ x_fdx: { kept: true }, type: "dialogue", text: "New" });
  });

  it("drops dual dialogue, omitted scenes and scene items where they do not belong", () => {
    const state = stateWith([{ type: "character", text: "A", dual_dialogue: true }]);
    const doc = state.doc.type.create(state.doc.attrs, [
      state.doc.child(0).type.create({
        id: "x",
        elementType: "dialogue",
        dualDialogue: true,
        omittedScene: { text: "gone" },
        sceneItems: ["i"],
      }),
    ]);
    expect(editorDocToElements(doc)).toEqual([{ id: "x", type: "dialogue", text: "" }]);
  });

  it("normalises styles written as marks: kinds in order, touching runs joined, colours lower case", () => {
    let state = stateWith([{ text: "abcdef" }]);
    state = state.apply(
      state.tr
        .addMark(4, 6, marks.italic!.create())
        .addMark(1, 3, marks.bold!.create())
        .addMark(3, 5, marks.bold!.create())
        .addMark(2, 4, marks.text_color!.create({ color: "#ABCDEF" })),
    );
    expect(editorDocToElements(state.doc)[0]!.styles).toEqual([
      { style: "bold", from: 0, to: 4 },
      { style: "italic", from: 3, to: 5 },
      { style: "color", from: 1, to: 3, value: "#abcdef" },
    ]);
  });

  it("joins touching revision runs of one pass and keeps tag ranges in opening order", () => {
    let state = stateWith([{ text: "abcdefgh" }]);
    const revision = (set: unknown) => marks.revision!.create({ set });
    const tag = (item: string) => marks.tag!.create({ item });
    state = state.apply(
      state.tr
        .addMark(1, 3, revision(2))
        .addMark(3, 4, revision("2"))
        .addMark(4, 5, revision(3))
        .addMark(5, 6, revision("x"))
        .addMark(3, 7, tag("b"))
        .addMark(1, 5, tag("a"))
        .addMark(8, 9, tag("a")),
    );
    const node = state.doc.child(0);
    expect(revisionsOfNode(node)).toEqual([
      { set: 2, from: 0, to: 3 },
      { set: 3, from: 3, to: 4 },
    ]);
    expect(tagsOfNode(node)).toEqual([
      { item: "a", from: 0, to: 4 },
      { item: "b", from: 2, to: 6 },
      { item: "a", from: 7, to: 8 },
    ]);
  });
});

describe("notesOfDoc", () => {
  it("gathers a note across elements, in code points, its kept keys first", () => {
    let state = stateWith([{ text: "😀 one" }, { text: "two" }]);
    expect(notesOfDoc(state.doc)).toEqual([]);
    const note = marks.tovik_note!.create({
      id: "n",
      text: "Look",
      color: "teal",
      extra: { x_kept: 1 },
    });
    state = state.apply(state.tr.addMark(4, 11, note));
    expect(notesOfDoc(state.doc)).toEqual([
      {
        x_kept: 1,
        id: "n",
        anchor: { from: { element_id: "e1", offset: 2 }, to: { element_id: "e2", offset: 2 } },
        text: "Look",
        color: "teal",
      },
    ]);
    expect(Object.keys(notesOfDoc(state.doc)[0]!)[0]).toBe("x_kept");
    // Deleting the marked text deletes the note.
    state = state.apply(state.tr.delete(4, 11));
    expect(notesOfDoc(state.doc)).toEqual([]);
    state = state.apply(state.tr.insertText("again", 4));
    expect(notesOfDoc(state.doc)).toEqual([]);
    state = state.apply(state.tr.addMark(4, 6, note));
    expect(notesOfDoc(state.doc).map((found) => found.id)).toEqual(["n"]);
  });
});

describe("imagesInUse", () => {
  it("keeps only pictures some element still shows", () => {
    const images = [{ id: "p1" }, { id: "p2" }];
    const doc = scriptToEditorDoc({
      elements: [{ id: "e", type: "action", text: "", image: { id: "p2", width: 1, height: 1 } }],
      images: images as EmbeddedImage[],
    });
    expect(imagesInUse(doc)).toEqual([{ id: "p2" }]);
  });
});
