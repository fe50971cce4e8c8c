/**
 * The page view's decoration set with a quicker `forChild`.
 *
 * On every redraw ProseMirror asks the set for each element's own decorations (`forChild`), and
 * `DecorationSet.forChild` looks through all of the set's top-level decorations each time for
 * inline ones that cross into the element. The page view's top level holds only widgets (the gaps
 * standing between two elements, the last page's fill), so that search finds nothing, yet it makes
 * each redraw cost elements × pages (about 0.2 s for 40,000 elements). The set made here is the
 * same set answering `forChild` from its children alone. prosemirror-view keeps the set's parts,
 * the constructor that takes them and a decoration's `inline` out of its types (see
 * prosemirrorInternals.ts); the tests compare every element's answer with the plain set's.
 */

import type { Node } from "prosemirror-model";
import { DecorationSet, type Decoration } from "prosemirror-view";
import {
  DecorationSetOfParts as SetOfParts,
  decorationSetParts,
  isInlineDecoration,
} from "../prosemirrorInternals";

/**
 * A set without inline decorations at its top level: a child's decorations are its own, found by
 * the child's start. The plain set looks for them from its first child on, for every element.
 */
class ElementLookupSet extends SetOfParts {
  private readonly byStart = new Map<number, DecorationSet>();

  constructor(local: readonly Decoration[], children: readonly (number | DecorationSet)[]) {
    super(local, children);
    for (let i = 0; i < children.length; i += 3) {
      this.byStart.set(children[i] as number, children[i + 2] as DecorationSet);
    }
  }

  override forChild(offset: number, node: Node): ReturnType<DecorationSet["forChild"]> {
    if (node.isLeaf) return DecorationSet.empty;
    return this.byStart.get(offset) ?? DecorationSet.empty;
  }
}

/** `set`, answering `forChild` without searching its top level when that holds nothing inline. */
export function elementLookupSet(set: DecorationSet): DecorationSet {
  if (set instanceof ElementLookupSet) return set;
  const { local, children } = decorationSetParts(set);
  if (local.length === 0 || local.some(isInlineDecoration)) return set;
  return new ElementLookupSet(local, children);
}

const byPos = (a: Decoration, b: Decoration) => a.from - b.from || a.to - b.to;

/** One set holding the decorations of both, `first`'s before `second`'s at the same place. */
function joined(first: DecorationSet, second: DecorationSet): DecorationSet {
  const a = decorationSetParts(first);
  const b = decorationSetParts(second);
  let local = a.local;
  if (local.length === 0) local = b.local;
  else if (b.local.length > 0) local = [...a.local, ...b.local].sort(byPos);
  const children: (number | DecorationSet)[] = [];
  let i = 0;
  let j = 0;
  while (i < a.children.length || j < b.children.length) {
    const fromA = a.children[i] as number;
    const fromB = b.children[j] as number;
    if (j >= b.children.length || (i < a.children.length && fromA < fromB)) {
      children.push(fromA, a.children[i + 1]!, a.children[i + 2]!);
      i += 3;
    } else if (i >= a.children.length || fromB < fromA) {
      children.push(fromB, b.children[j + 1]!, b.children[j + 2]!);
      j += 3;
    } else {
      const both = joined(a.children[i + 2] as DecorationSet, b.children[j + 2] as DecorationSet);
      children.push(fromA, a.children[i + 1]!, both);
      i += 3;
      j += 3;
    }
  }
  return new SetOfParts(local, children);
}

/**
 * The decorations of two plug-ins as one set, drawn as ProseMirror draws the two (where both have
 * decorations at one place, `first`'s come first). ProseMirror asks a group of sets for each
 * element's decorations set by set and gathers the answers, which costs more on every redraw than
 * the one lookup in a set made once per drawing.
 */
export function drawnTogether(
  first: DecorationSet | null | undefined,
  second: DecorationSet | null | undefined,
): DecorationSet {
  if (!first || first === DecorationSet.empty) return second ?? DecorationSet.empty;
  if (!second || second === DecorationSet.empty) return first;
  return elementLookupSet(joined(first, second));
}
