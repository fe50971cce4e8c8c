/**
 * What the caret's reports read of every element — its type, the dual-dialogue flag of a cue and
 * whether a scene heading is omitted — and the element the selection starts in. The reports run
 * after every transaction; while the writer types no element changes any of this, so a document's
 * shape is the same array as the document's before it and what is derived from it (dual-dialogue
 * sides, scene counts) is computed once, not on every key.
 */

import type { Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { changedChildren } from "../changedChildren";
import type { ElementType } from "../../model/elementTypes";
import { elementTypeOf } from "./caretElement";

/** One element as the caret's reports read it. */
export interface ShapeEntry {
  readonly type: ElementType;
  readonly dual_dialogue: boolean;
  readonly omitted: boolean;
}

function entryOf(node: Node): ShapeEntry {
  const type = elementTypeOf(node);
  return {
    type,
    dual_dialogue: node.attrs.dualDialogue === true,
    omitted: type === "scene_heading" && node.attrs.omittedScene != null,
  };
}

function sameEntry(a: ShapeEntry | undefined, b: ShapeEntry): boolean {
  return (
    a !== undefined &&
    a.type === b.type &&
    a.dual_dialogue === b.dual_dialogue &&
    a.omitted === b.omitted
  );
}

const shapes = new WeakMap<Node, readonly ShapeEntry[]>();
/** The document whose shape was read last: the next one is read from it. */
let last: { doc: Node; shape: readonly ShapeEntry[] } | null = null;

/** The shape of `previous` carried over to `doc`: only the elements between changed are read. */
function shapeAfter(previous: Node, shape: readonly ShapeEntry[], doc: Node): ShapeEntry[] | null {
  const { from, endOld, endNew } = changedChildren(previous, doc);
  const read: ShapeEntry[] = [];
  for (let index = from; index < endNew; index += 1) read.push(entryOf(doc.child(index)));
  if (
    endOld - from === read.length &&
    read.every((entry, i) => sameEntry(shape[from + i], entry))
  ) {
    return null;
  }
  return [...shape.slice(0, from), ...read, ...shape.slice(endOld)];
}

/** The elements of `doc` as the caret's reports read them. */
export function elementShape(doc: Node): readonly ShapeEntry[] {
  let shape = shapes.get(doc);
  if (shape) return shape;
  if (last) shape = shapeAfter(last.doc, last.shape, doc) ?? last.shape;
  else {
    const read: ShapeEntry[] = [];
    doc.forEach((node) => read.push(entryOf(node)));
    shape = read;
  }
  shapes.set(doc, shape);
  last = { doc, shape };
  return shape;
}

/**
 * The index of the last element starting before the selection's start: the element holding it,
 * or the one before the boundary it stands on; -1 when none does.
 */
export function selectionElementIndex(state: EditorState): number {
  const { $from } = state.selection;
  const index = $from.index(0);
  return $from.depth > 0 ? index : Math.min(index, state.doc.childCount) - 1;
}

/** For each element, the scene headings at or before it and the index of the last one (-1). */
interface SceneIndex {
  readonly counts: Int32Array;
  readonly lastHeading: Int32Array;
}

const scenesCache = new WeakMap<readonly ShapeEntry[], SceneIndex>();

/** The scene index of `shape`, computed once per shape. */
export function sceneIndex(shape: readonly ShapeEntry[]): SceneIndex {
  let found = scenesCache.get(shape);
  if (!found) {
    const counts = new Int32Array(shape.length);
    const lastHeading = new Int32Array(shape.length);
    let count = 0;
    let heading = -1;
    shape.forEach((entry, index) => {
      if (entry.type === "scene_heading") {
        count += 1;
        heading = index;
      }
      counts[index] = count;
      lastHeading[index] = heading;
    });
    found = { counts, lastHeading };
    scenesCache.set(shape, found);
  }
  return found;
}
