import { Transform } from "prosemirror-transform";
import { describe, expect, it } from "vitest";
import { loadSharedFixture } from "../../tests/support/caseTable";
import { generateFeatureScript } from "../../tests/support/featureScript";
import { documentFromSample, listSampleScripts } from "../library/samples/sampleScripts";
import { editorDocToScript } from "../editor/convert/fromEditor";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import type { BrevaneDocument } from "../model/document";
import { checkDocument, checkSharedFields } from "./documentChecks";
import { applyDocumentPatches, diffDocument, syncedProjectFields } from "./documentPatches";
import { checkGuestSteps } from "./stepChecks";
import { revisionPasses } from "./saveRules";

type Path = (string | number)[];
interface Change {
  path: Path;
  value: unknown;
}
const table = loadSharedFixture<{
  document: BrevaneDocument;
  colour_fields: { id: string; path: Path; palette: boolean }[];
  colours: { value: string; palette: boolean; hex: boolean }[];
  cases: { id: string; set: Change[]; valid: boolean }[];
}>("format/document_rules.json");

function changed(changes: Change[]): BrevaneDocument {
  const document = structuredClone(table.document);
  for (const { path, value } of changes) {
    let place = document as unknown as Record<string | number, unknown>;
    for (const step of path.slice(0, -1)) place = place[step] as typeof place;
    place[path.at(-1)!] = structuredClone(value);
  }
  return document;
}

const base = table.document;
const baseDoc = scriptToEditorDoc(base.project);

/** Where a text style's colour lies in the table's document: element 1, its first style. */
const styleValue = /^project,elements,1,styles,0,value$/;

/**
 * The host's verdict on a guest's change: editor fields arrive as steps that turn the host's
 * script into the changed one, the other fields as the patches the guest would send. A style's
 * colour travels as the colour mark a step adds; styles themselves cannot be out of place in the
 * editor, whose marks lie inside their element, so their cases stay with the other checks.
 */
function hostAccepts(document: BrevaneDocument, changes: Change[]): boolean | null {
  const editorField = changes.some((c) => syncedProjectFields.has(String(c.path[1])));
  if (!editorField) {
    const ops = diffDocument(base, document);
    return checkSharedFields(applyDocumentPatches(base, ops)) === null;
  }
  const colour = changes.find((c) => styleValue.test(c.path.join()));
  if (colour) {
    const start = baseDoc.child(0).nodeSize + 1;
    const mark = baseDoc.type.schema.marks.text_color!.create({ color: colour.value });
    return (
      checkGuestSteps(
        baseDoc,
        new Transform(baseDoc).addMark(start, start + 4, mark).steps,
        revisionPasses(document),
      ) === null
    );
  }
  if (changes.some((c) => c.path.includes("styles"))) return null;
  const next = scriptToEditorDoc(document.project);
  const tr = new Transform(baseDoc).replaceWith(0, baseDoc.content.size, next.content);
  for (const [name, value] of Object.entries(next.attrs))
    if (JSON.stringify(value) !== JSON.stringify(baseDoc.attrs[name]))
      tr.setDocAttribute(name, value);
  const accepted = checkGuestSteps(baseDoc, tr.steps, revisionPasses(document)) === null;
  // Whatever the host takes in, its screenplay still saves.
  const saved = {
    ...document,
    project: { ...document.project, ...editorDocToScript(tr.doc) },
  } as unknown as BrevaneDocument;
  if (accepted) expect(checkDocument(saved), "the host's screenplay after the steps").toBeNull();
  // A value the editor cannot hold (an extension on an action line, a mark past the text) never
  // reaches the host's screenplay by steps: the verdict belongs to the other checks alone.
  const carried = changes.every(
    (c) => JSON.stringify(valueAt(saved, c.path)) === JSON.stringify(c.value),
  );
  return carried ? accepted : null;
}

function valueAt(document: BrevaneDocument, path: Path): unknown {
  let place: unknown = document;
  for (const step of path) place = (place as Record<string | number, unknown> | undefined)?.[step];
  return place;
}

const colourCases = table.colour_fields.flatMap((field) =>
  table.colours.map((colour) => ({
    id: `${field.id} "${colour.value}"`,
    set: [{ path: field.path, value: colour.value }],
    valid: field.palette ? colour.palette : colour.hex,
  })),
);

describe("the document rules shared with saving", () => {
  it.each([...table.cases, ...colourCases])("$id", ({ set, valid }) => {
    const document = changed(set);
    expect(checkDocument(document) === null, "a guest's check of a welcome").toBe(valid);
    const host = hostAccepts(document, set);
    if (host !== null) expect(host, "the host's check of a step or patch").toBe(valid);
  });
});

describe("real screenplays", () => {
  const screenplays = (): [string, BrevaneDocument][] => [
    ...listSampleScripts().map(
      (entry) => [entry.name, documentFromSample(entry, "en")] as [string, BrevaneDocument],
    ),
    ["the feature script", generateFeatureScript() as BrevaneDocument],
  ];

  it("pass a guest's check of a welcome, and a typed letter in any element passes the host's", () => {
    for (const [name, document] of screenplays()) {
      expect(checkDocument(document), name).toBeNull();
      const doc = scriptToEditorDoc(document.project);
      const passes = revisionPasses(document);
      const every = Math.max(1, Math.floor(doc.childCount / 40));
      let pos = 0;
      for (let index = 0; index < doc.childCount; index++) {
        const node = doc.child(index);
        if (index % every === 0 && node.isTextblock) {
          const at = pos + node.nodeSize - 1;
          const steps = new Transform(doc).insert(at, doc.type.schema.text("x")).steps;
          expect(checkGuestSteps(doc, steps, passes), `${name}, element ${index}`).toBeNull();
        }
        pos += node.nodeSize;
      }
    }
  });
});
