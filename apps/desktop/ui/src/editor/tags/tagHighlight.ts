/**
 * Tag highlighting: while the Tagger shows tags, every tagged run is drawn the way its category's
 * mark prescribes (wash, pill, box, underline, asterisk), through editor decorations that never
 * touch the document. A tag cut into several text nodes by other marks is drawn as one shape:
 * only its first part opens it and only its last part closes it.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import { AddMarkStep, RemoveMarkStep } from "prosemirror-transform";
import { Decoration, DecorationSet } from "prosemirror-view";
import { breakdownOf } from "../convert/fromEditor";
import { tagCategories } from "../../model/castList";
import { namedColorHex } from "../../model/colors";
import type { TagCategory, TagMarkShape } from "../../model/document";
import "./tagMarks.css";

/** What the Tagger asks of the script: whether tags show, and which categories are hidden. */
export interface TagDisplay {
  shown: boolean;
  hidden: ReadonlySet<string>;
}

/** The colour of a tag whose category is not in force. */
const strayTagColor = "#888888";

/** The meta of the transaction the editor sends when the tag display changes. */
export const tagDisplayChangedMeta = "tag-display-changed";

export const tagHighlightKey = new PluginKey<DecorationSet>("brevane-tag-highlight");

const markShapes: readonly TagMarkShape[] = ["highlight", "circle", "asterisk", "box", "underline"];

/** A category's mark as a class suffix: a known shape, else highlight. */
export function tagShapeOf(mark: unknown): TagMarkShape {
  return markShapes.includes(mark as TagMarkShape) ? (mark as TagMarkShape) : "highlight";
}

/** A colour fit for `--tag-color`: a palette or "#rrggbb" colour, else the stray grey. */
export function tagColorOf(color: unknown): string {
  return (typeof color === "string" ? namedColorHex(color) : null) ?? strayTagColor;
}

/** What drawing a tag needs to know of the breakdown. */
interface TagContext {
  categories: Map<string, TagCategory>;
  /** Item id to category id. */
  categoryOf: Map<string, string>;
  hidden: ReadonlySet<string>;
}

function tagContext(doc: Node, display: TagDisplay): TagContext {
  const breakdown = breakdownOf(doc);
  const categories = new Map(tagCategories(breakdown).map((category) => [category.id, category]));
  const categoryOf = new Map<string, string>();
  for (const item of Array.isArray(breakdown.items) ? breakdown.items : []) {
    categoryOf.set(item.id, item.category);
  }
  return { categories, categoryOf, hidden: display.hidden };
}

/**
 * The decorations of one element at `pos`. A shape never runs from one element into the next, so
 * an element's decorations depend on that element alone.
 */
function elementDecorations(element: Node, pos: number, context: TagContext): Decoration[] {
  const ranges: { from: number; to: number; item: string; category: string }[] = [];
  const starts = new Set<string>();
  const ends = new Set<string>();
  element.forEach((node, offset) => {
    for (const mark of node.marks) {
      if (mark.type.name !== "tag") continue;
      const item = String(mark.attrs.item);
      const category = context.categoryOf.get(item);
      if (category === undefined || context.hidden.has(category)) continue;
      const from = pos + 1 + offset;
      const to = from + node.nodeSize;
      ranges.push({ from, to, item, category });
      starts.add(`${item}@${from}`);
      ends.add(`${item}@${to}`);
    }
  });
  return ranges.map((range) => {
    const category = context.categories.get(range.category);
    const classes = ["bv-tag-shown", `bv-tag--${tagShapeOf(category?.mark)}`];
    if (!ends.has(`${range.item}@${range.from}`)) classes.push("bv-tag--start");
    if (!starts.has(`${range.item}@${range.to}`)) classes.push("bv-tag--end");
    return Decoration.inline(range.from, range.to, {
      class: classes.join(" "),
      style: `--tag-color: ${category ? tagColorOf(category.color) : strayTagColor}`,
      "data-tag-category": range.category,
    });
  });
}

/** The decorations of every shown tag in `doc`. */
export function tagDecorations(doc: Node, display: TagDisplay): DecorationSet {
  if (!display.shown) return DecorationSet.empty;
  const context = tagContext(doc, display);
  if (context.categoryOf.size === 0) return DecorationSet.empty;
  const decorations: Decoration[] = [];
  doc.forEach((element, pos) => decorations.push(...elementDecorations(element, pos, context)));
  return DecorationSet.create(doc, decorations);
}

/** The ranges of the final document that `tr`'s steps touched, marks included. */
function touchedRanges(tr: Transaction): { from: number; to: number }[] {
  const ranges: { from: number; to: number }[] = [];
  tr.steps.forEach((step, i) => {
    const rest = tr.mapping.slice(i + 1);
    const add = (from: number, to: number) =>
      ranges.push({ from: rest.map(from, -1), to: rest.map(to, 1) });
    if (step instanceof AddMarkStep || step instanceof RemoveMarkStep) add(step.from, step.to);
    else step.getMap().forEach((_from, _to, from, to) => add(from, to));
  });
  return ranges;
}

/**
 * The decorations after a typing change: the old ones mapped, and those of the touched elements
 * drawn again. Only a change of the breakdown or of the display draws everything again.
 */
function updatedDecorations(
  tr: Transaction,
  old: DecorationSet,
  doc: Node,
  display: TagDisplay,
): DecorationSet {
  const context = tagContext(doc, display);
  if (context.categoryOf.size === 0) return DecorationSet.empty;
  let set = old.map(tr.mapping, doc);
  const redrawn = new Set<number>();
  const last = doc.childCount - 1;
  for (const range of touchedRanges(tr)) {
    const first = doc.resolve(Math.min(range.from, doc.content.size)).index(0);
    const end = doc.resolve(Math.min(range.to, doc.content.size)).index(0);
    for (let index = Math.min(first, last); index <= Math.min(end, last); index += 1) {
      redrawn.add(index);
    }
  }
  const fresh: Decoration[] = [];
  let pos = 0;
  for (let i = 0; i <= last; i += 1) {
    const element = doc.child(i);
    if (redrawn.has(i)) {
      set = set.remove(set.find(pos, pos + element.nodeSize));
      fresh.push(...elementDecorations(element, pos, context));
    }
    pos += element.nodeSize;
  }
  return fresh.length > 0 ? set.add(doc, fresh) : set;
}

/** The tag highlight; `display` gives the Tagger's current choice. */
export function tagHighlightPlugin(display: () => TagDisplay): Plugin<DecorationSet> {
  return new Plugin<DecorationSet>({
    key: tagHighlightKey,
    state: {
      init: (_config, state) => tagDecorations(state.doc, display()),
      apply(tr, old, before, after) {
        const redraw = tr.getMeta(tagDisplayChangedMeta) === true;
        if (!tr.docChanged && !redraw) return old;
        const current = display();
        if (redraw || !current.shown || before.doc.attrs.breakdown !== after.doc.attrs.breakdown) {
          return tagDecorations(after.doc, current);
        }
        return updatedDecorations(tr, old, after.doc, current);
      },
    },
    props: {
      decorations: (state: EditorState) => tagHighlightKey.getState(state),
    },
  });
}
