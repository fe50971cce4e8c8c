import type { Node } from "prosemirror-model";
import { Decoration, DecorationSet, type DecorationSource } from "prosemirror-view";
import { describe, expect, it } from "vitest";
import { stateOf } from "../../../tests/support/editorTestState";
import { decorationOptions } from "../decorationOptions";
import { drawnTogether, elementLookupSet } from "./elementLookupSet";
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

describe("drawnTogether", () => {
  const underline = (from: number, to: number, key: string) =>
    Decoration.inline(from, to, { class: "under" }, { key });
  // The page view's gaps and a break inside the dialogue; underlines in the action and, at the
  // same place as another underline, in the dialogue.
  const pages = () =>
    elementLookupSet(
      DecorationSet.create(doc, [
        widget(starts[1]!, "gap"),
        widget(starts[3]!, "gap2"),
        widget(starts[3]! + 4, "inline-gap"),
        underline(starts[3]! + 1, starts[3]! + 6, "page-side"),
      ]),
    );
  const spelling = () =>
    DecorationSet.create(doc, [
      underline(starts[1]! + 1, starts[1]! + 2, "a"),
      underline(starts[3]! + 1, starts[3]! + 6, "b"),
    ]);

  it("gives each element and the top level what the two sets give them", () => {
    const [first, second] = [spelling(), pages()];
    const both = drawnTogether(first, second);
    const union = childKeys(first, doc).map((keys, i) =>
      [...keys, ...childKeys(second, doc)[i]!].sort(),
    );
    expect(childKeys(both, doc)).toEqual(union);
    expect(keysOf(both)).toEqual([...keysOf(first), ...keysOf(second)].sort());
    // Decorations at one place keep the order of their sets.
    const dialogue = (both.forChild(starts[3]!, doc.child(3)) as DecorationSet).find();
    const sameRange = dialogue.filter((d) => d.from === 0 && d.to === 5);
    expect(sameRange.map((d) => decorationOptions(d).key)).toEqual(["b", "page-side"]);
  });

  it("answers either set alone when the other is missing or empty", () => {
    const set = pages();
    expect(drawnTogether(null, set)).toBe(set);
    expect(drawnTogether(set, DecorationSet.empty)).toBe(set);
    expect(drawnTogether(undefined, undefined)).toBe(DecorationSet.empty);
  });
});
