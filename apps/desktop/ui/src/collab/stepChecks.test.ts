import type { Node } from "prosemirror-model";
import { Transform } from "prosemirror-transform";
import { describe, expect, it } from "vitest";
import { generateFeatureScript } from "../../tests/support/featureScript";
import { scriptToEditorDoc } from "../editor/convert/toEditor";
import type { BrevaneDocument } from "../model/document";
import { checkGuestSteps } from "./stepChecks";

const feature = generateFeatureScript() as BrevaneDocument;

/** The position of element `index` of `doc`. */
const at = (doc: Node, index: number) => {
  let pos = 0;
  for (let i = 0; i < index; i++) pos += doc.child(i).nodeSize;
  return pos;
};
const setAttr = (name: string, value: unknown, index: number) => (doc: Node) =>
  new Transform(doc).setNodeAttribute(at(doc, index), name, value);
const typeText = (index: number) => (doc: Node) =>
  new Transform(doc).insert(at(doc, index) + 1, doc.type.schema.text("x"));
const remove = (index: number) => (doc: Node) =>
  new Transform(doc).delete(at(doc, index), at(doc, index + 1));

/**
 * A host's script and guests' changes in turn: a change the check lets through becomes the host's
 * script, as the host would apply it; a refused one leaves the script as it was.
 */
describe("the host's check of guests' element ids, change after change", () => {
  it("gives each change the verdict of a check of the whole script", () => {
    let host = scriptToEditorDoc(feature.project);
    const idOf = (index: number) => host.child(index).attrs.id as string;
    const turns: [string, (doc: Node) => Transform, string | null][] = [
      ["typing", typeText(5), null],
      [
        "taking another element's id",
        (doc) => setAttr("id", idOf(7), 1500)(doc),
        "element ids must be unique",
      ],
      ["typing after a refused change", typeText(1500), null],
      ["an empty id", setAttr("id", "", 20), "element 20 has no id"],
      [
        "an unknown element type",
        setAttr("elementType", "poem", 30),
        "element 30 is not an element type",
      ],
      ["a fresh id", setAttr("id", "fresh-id", 40), null],
      ["another element taking it", setAttr("id", "fresh-id", 50), "element ids must be unique"],
      ["removing the element holding it", remove(40), null],
      ["the removed element's id, free again", setAttr("id", "fresh-id", 60), null],
    ];
    for (const [name, change, verdict] of turns) {
      const tr = change(host);
      expect(checkGuestSteps(host, tr.steps, new Set()), name).toBe(verdict);
      if (verdict === null) host = tr.doc;
    }
    // A script that reached the host with a repeated id keeps every change refused until a
    // change takes the repeat away.
    host = setAttr("id", idOf(3), 2)(host).doc;
    expect(checkGuestSteps(host, typeText(100)(host).steps, new Set())).toBe(
      "element ids must be unique",
    );
    const fixed = setAttr("id", "another-id", 2)(host);
    expect(checkGuestSteps(host, fixed.steps, new Set())).toBeNull();
  });
});
