import type { Node } from "prosemirror-model";
import { Decoration, DecorationSet, type DecorationSource } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { stateOf } from "../../../tests/support/editorTestState";
import { elementLookupSet } from "./elementLookupSet";
import { decorationKey } from "./pageBreaks";

// The quicker set must give every element exactly the decorations the plain set gives it, and
// leave alone a set whose top level holds something that crosses into elements.

const doc = stateOf([
  ["scene_heading", "INT. ROOM - DAY"],
  ["action", "A line of action."],
  ["character", "MARA"],
  ["dialogue", "Words that run on."],
]).doc;

const starts: number[] = [];
doc.forEach((_node, pos) => starts.push(pos));
const widget = (pos: number, key: string) =>
  Decoration.widget(pos, () => document.createElement("div"), { key, side: -1 });

/** Each case: its decorations, and whether the set may answer from its children alone. */
const cases: [string, () => Decoration[], boolean][] = [
  ["widgets between elements", () => starts.slice(1).map((pos, i) => widget(pos, `gap${i}`)), true],
  [
    "widgets between and inside elements",
    () => [widget(starts[1]!, "gap"), widget(starts[3]! + 4, "inline-gap"), widget(1, "first")],
    true,
  ],
  [
    "a node decoration beside a widget",
    () => [Decoration.node(starts[2]!, starts[3]!, { class: "x" }), widget(starts[3]!, "gap")],
    true,
  ],
  [
    "an inline decoration across two elements",
    () => [Decoration.inline(starts[1]! + 3, starts[2]! + 3, { class: "x" }), widget(3, "w")],
    false,
  ],
  ["nothing", () => [], false],
];

/** Every decoration a source gives, as text. */
function keysOf(source: DecorationSource): string[] {
  const keys: string[] = [];
  source.forEachSet((set) => {
    keys.push(...set.find().map(decorationKey));
  });
  return keys.sort();
}

function childKeys(set: DecorationSet, node: Node): string[][] {
  const keys: string[][] = [];
  node.forEach((child, pos) => keys.push(keysOf(set.forChild(pos, child))));
  return keys;
}

describe("elementLookupSet", () => {
  it.each(cases)("gives each element its own decorations: %s", (_name, make, quick) => {
    const plain = DecorationSet.create(doc, make());
    const set = elementLookupSet(plain);
    expect(set !== plain).toBe(quick);
    expect(childKeys(set, doc)).toEqual(childKeys(plain, doc));
    expect(keysOf(set)).toEqual(keysOf(plain));
    // Mapped and added to, it is a plain set again, holding the same.
    const added = set.add(doc, [widget(starts[2]!, "more")]);
    expect(childKeys(elementLookupSet(added), doc)).toEqual(childKeys(added, doc));
  });
});
