/// <reference types="node" />
import { readdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { BrevaneDocument, Project, ScreenplayElement } from "../../model/document";
import { editorDocToElements, editorDocToScript } from "./fromEditor";
import { mergeElementChanges } from "./mergeElements";
import { elementsToEditorDoc, scriptToEditorDoc } from "./toEditor";

// Document → editor → document, as the host sees it: the reported elements merged over the
// stored ones, the companions taken as reported. Key order counts, so texts are compared. Notes
// come back in script order (the order their marks are met), so the documents list them so.

const shared = resolve(import.meta.dirname, "../../../../../../tests/fixtures/shared");
const corpus = resolve(shared, "pagination/corpus");

function readProject(path: string): Project {
  return (JSON.parse(readFileSync(path, "utf8")) as BrevaneDocument).project;
}

function roundTrip(project: Project) {
  const script = editorDocToScript(scriptToEditorDoc(project));
  return { ...script, elements: mergeElementChanges(project.elements, script.elements) };
}

function expectSameJson(actual: unknown, expected: unknown) {
  expect(JSON.stringify(actual, null, 1)).toBe(JSON.stringify(expected, null, 1));
}

/** A document of our own: kept keys (FDX data among them) and ranges in unusual forms. */
const keptKeysProject = {
  elements: [
    {
      x_first: [1, { b: 2, a: 1 }],
      id: "A0000000-0000-4000-8000-00000000000A",
      type: "scene_heading",
      text: "INT. HOUSE - DAY",
      scene_number: "12A",
      x_fdx: { Paragraph: { Type: "Scene Heading" }, alpha: null },
    },
    {
      id: "a2",
      type: "action",
      text: "Rain 🌧 on the glass, louder 🌧🌧 now.",
      // Not in the normal form: italic before bold, an upper-case colour, touching runs.
      styles: [
        { style: "italic", from: 0, to: 4 },
        { style: "bold", from: 0, to: 2 },
        { style: "bold", from: 2, to: 4 },
        { style: "color", from: 7, to: 9, value: "#C62828" },
      ],
      revisions: [
        { set: 2, from: 10, to: 16 },
        { set: 1, from: 0, to: 4 },
      ],
      tags: [{ item: "t1", from: 5, to: 6 }],
      x_fdx: "<Paragraph/>",
    },
    {
      id: "a3",
      type: "character",
      text: "MARA",
      character_extensions: ["V.O.", "CONT'D"],
      styles: [{ style: "bold", from: 5, to: 11 }],
      dual_dialogue: true,
      x_after: 0,
    },
    {
      id: "a4",
      type: "dialogue",
      text: "Yes.",
      starts_new_page: true,
      page_locks: [{ label: "2" }],
    },
  ],
  notes: [
    {
      x_note: true,
      id: "n2",
      anchor: { from: { element_id: "a2", offset: 0 }, to: { element_id: "a2", offset: 6 } },
      text: "Overlaps the next.",
      resolved: true,
    },
    {
      id: "n1",
      anchor: {
        from: { element_id: "a2", offset: 5 },
        to: { element_id: "a3", offset: 4 },
      },
      text: "Across two elements.",
      color: "#aabbcc",
    },
  ],
  characters: [{ id: "c1", name: "MARA", x: 1 }],
  outline: [{ id: "o1", level: 1, element_id: "a2", zeta: 0 }],
  outline_layers: ["Acts"],
} as unknown as Project;

describe("document → editor → document", () => {
  const files = readdirSync(corpus).filter((name) => name.endsWith(".brevane"));
  const documents: [string, Project][] = [
    ...files.map((name): [string, Project] => [name, readProject(resolve(corpus, name))]),
    ["every_record.brevane", readProject(resolve(shared, "format/documents/every_record.brevane"))],
    ["kept keys", keptKeysProject],
  ];

  it("covers the pagination corpus", () => {
    expect(files.length).toBeGreaterThan(10);
  });

  it.each(documents)("%s comes back identical", (_name, project) => {
    const back = roundTrip(project);
    if (project.elements.length === 0) {
      // The editor always holds one element: an empty script opens as one empty action.
      expect(back.elements).toEqual([{ id: expect.any(String), type: "action", text: "" }]);
    } else {
      expectSameJson(back.elements, project.elements);
    }
    expectSameJson(back.notes, project.notes ?? []);
    expectSameJson(back.characters, project.characters ?? []);
    expectSameJson(back.images, project.images ?? []);
    expectSameJson(back.breakdown, project.breakdown ?? {});
    expectSameJson(back.outline, project.outline ?? []);
    expectSameJson(back.outline_layers, project.outline_layers ?? []);
  });

  it("reads an unknown type back as action, its other keys first", () => {
    const stored = { id: "a5", type: "unheard_of", text: "kept type", x_fdx: { z: 1 } };
    const doc = elementsToEditorDoc([stored as unknown as ScreenplayElement]);
    expect(doc.child(0).attrs.elementType).toBe("unheard_of");
    const element: ScreenplayElement = editorDocToElements(doc)[0]!;
    expect(Object.keys(element)).toEqual(["x_fdx", "id", "type", "text"]);
    expect(element.type).toBe("action");
  });
});
