/**
 * True capitals: elements whose format is ALL CAPS store their text in capitals, not just show
 * it so. Typed characters go in as capitals; other changes (pasting, dropping, a new element
 * type) are put into capitals right after the change; documents are put into capitals when they
 * are opened; and all such elements are when the element formats change.
 *
 * Only characters whose capital has the same length change (the sharp s stays), so positions
 * and ranges never move. Text brought back by Undo or Redo, text being composed by an input
 * method and a collaborator's changes are left alone.
 */

import { isHistoryTransaction } from "prosemirror-history";
import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type Transaction } from "prosemirror-state";
import { AttrStep } from "prosemirror-transform";
import type { BrevaneDocument, ScreenplayElement } from "../../model/document";
import { resolveElementFormat } from "../../model/elementFormats";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { allRemote, anyDocChanged, notARevisionMetaKey } from "../meta";
import { elementTypeOf } from "../commands/caretElement";
import { screenplaySchema } from "../schema";

/** The meta of the plug-in's own transactions. */
const trueCapitalsMetaKey = "trueCapitals";

/** The plug-in's key ("trueCapitals"). */
const trueCapitalsKey = new PluginKey("trueCapitals");

/** `text` with every character whose (locale-free) capital has the same length in capitals. */
export function upperCaseSameLength(text: string): string {
  let result = "";
  for (const character of text) {
    const upper = character.toUpperCase();
    result += upper.length === character.length ? upper : character;
  }
  return result;
}

/** Puts the text of the element node at `pos` into capitals within `tr`, keeping its marks. */
function capitaliseElement(tr: Transaction, node: Node, pos: number): void {
  node.forEach((child, offset) => {
    const text = child.text ?? "";
    const upper = upperCaseSameLength(text);
    if (upper === text) return;
    const from = pos + 1 + offset;
    tr.replaceWith(from, from + text.length, screenplaySchema.text(upper, child.marks));
  });
}

/**
 * Adds to `tr` the capitals of every element of an upper-case type in its document (used when
 * the element formats change). Returns `tr`, marked as the plug-in's own, not-a-revision.
 */
export function capitalizeUppercaseElements(
  tr: Transaction,
  isUppercase: (type: ElementType) => boolean,
): Transaction {
  tr.doc.forEach((node, pos) => {
    if (isUppercase(elementTypeOf(node))) capitaliseElement(tr, node, pos);
  });
  return tr.setMeta(trueCapitalsMetaKey, true).setMeta(notARevisionMetaKey, true);
}

/**
 * The changed ranges of `transactions`, as positions of the final document. A step that sets an
 * element's attributes (its type, say) changes that element.
 */
export function changedRanges(transactions: readonly Transaction[]): [number, number][] {
  const steps = transactions.flatMap((tr) => tr.steps);
  const maps = transactions.flatMap((tr) => tr.mapping.maps);
  const ranges: [number, number][] = [];
  const addMapped = (index: number, from: number, to: number) => {
    for (const later of maps.slice(index + 1)) {
      from = later.map(from, -1);
      to = later.map(to, 1);
    }
    ranges.push([from, to]);
  };
  steps.forEach((step, index) => {
    if (step instanceof AttrStep) addMapped(index, step.pos, step.pos + 1);
    maps[index]!.forEach((_oldStart, _oldEnd, from, to) => addMapped(index, from, to));
  });
  return ranges;
}

/**
 * The elements of `doc` that start before `to` and end after `from`, in order. They are found
 * from the element at `to`, which the caret after typing has resolved already, and walked back:
 * the elements before them are never visited.
 */
function elementsOverlapping(doc: Node, from: number, to: number): { node: Node; pos: number }[] {
  const $to = doc.resolve(to);
  let index = $to.depth > 0 ? $to.index(0) : $to.index(0) - 1;
  let end = $to.depth > 0 ? $to.after(1) : to;
  const found: { node: Node; pos: number }[] = [];
  for (; index >= 0 && end > from; index -= 1) {
    const node = doc.child(index);
    end -= node.nodeSize;
    found.push({ node, pos: end });
  }
  return found.reverse();
}

function skipped(tr: Transaction): boolean {
  return (
    isHistoryTransaction(tr) ||
    tr.getMeta("composition") !== undefined ||
    tr.getMeta(trueCapitalsMetaKey) === true
  );
}

/**
 * The plug-in: text typed into an element of an upper-case type (`isUppercase`) is inserted in
 * capitals, one step for the history and for co-writers; after any other local change that is
 * not an undo, a redo or a composition, the touched elements of an upper-case type get their
 * text in capitals.
 */
export function trueCapitalsPlugin(isUppercase: (type: ElementType) => boolean): Plugin {
  return new Plugin({
    key: trueCapitalsKey,
    props: {
      handleTextInput(view, from, to, text) {
        const upper = upperCaseSameLength(text);
        if (upper === text || view.composing) return false;
        const $from = view.state.doc.resolve(from);
        if ($from.depth < 1 || !$from.sameParent(view.state.doc.resolve(to))) return false;
        if (!isUppercase(elementTypeOf($from.node(1)))) return false;
        view.dispatch(view.state.tr.insertText(upper, from, to).scrollIntoView());
        return true;
      },
    },
    appendTransaction(transactions, _oldState, state) {
      if (!anyDocChanged(transactions) || allRemote(transactions)) return null;
      if (transactions.some(skipped)) return null;
      const tr = state.tr;
      const touched = new Set<number>();
      for (const [from, to] of changedRanges(transactions)) {
        for (const { node, pos } of elementsOverlapping(state.doc, from, Math.max(from, to))) {
          if (!touched.has(pos) && isUppercase(elementTypeOf(node))) {
            touched.add(pos);
            capitaliseElement(tr, node, pos);
          }
        }
      }
      return tr.docChanged
        ? tr.setMeta(trueCapitalsMetaKey, true).setMeta(notARevisionMetaKey, true)
        : null;
    },
  });
}

/** The element with its text and extensions in capitals, or the same element when unchanged. */
function uppercaseElement(element: ScreenplayElement): ScreenplayElement {
  const text = typeof element.text === "string" ? upperCaseSameLength(element.text) : element.text;
  const extensions = Array.isArray(element.character_extensions)
    ? element.character_extensions.map((extension) =>
        typeof extension === "string" ? upperCaseSameLength(extension) : extension,
      )
    : undefined;
  const extensionsChanged =
    extensions !== undefined &&
    extensions.some((extension, i) => extension !== element.character_extensions![i]);
  if (text === element.text && !extensionsChanged) return element;
  const copy = { ...element, text };
  if (extensionsChanged) copy.character_extensions = extensions;
  return copy;
}

/**
 * The document with the text and extensions of every element of an upper-case type (under its
 * own settings) in capitals; the very same document when nothing changes.
 */
export function uppercaseElements(document: BrevaneDocument): BrevaneDocument {
  const { settings, elements } = document.project;
  const upper = new Map<ElementType, boolean>();
  const isUppercase = (type: ElementType) => {
    if (!upper.has(type)) upper.set(type, resolveElementFormat(settings, type).uppercase);
    return upper.get(type)!;
  };
  let changed = false;
  const next = elements.map((element) => {
    if (!isElementType(element.type) || !isUppercase(element.type)) return element;
    const result = uppercaseElement(element);
    changed ||= result !== element;
    return result;
  });
  return changed ? { ...document, project: { ...document.project, elements: next } } : document;
}
