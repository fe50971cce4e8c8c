/**
 * Attributes the page view gives whole elements (dual-dialogue columns, space above a page's
 * first element, automatic scene numbers, the automatic (CONT'D)), put on the elements' own DOM
 * by a node view instead of node decorations: ProseMirror scans every decoration held at document
 * level once per element on each redraw, so thousands of them make opening and typing cost the
 * square of the length.
 *
 * The node view draws the element as the schema does and adds the attributes the page view holds
 * for its index; the elements whose attributes changed without their node changing are corrected
 * just before ProseMirror draws the new state (see `elementAttributeDrawing`). The node view
 * ignores these attribute writes, so the view never reads them back as edits.
 */

import { DOMSerializer, type Node } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import type { EditorView, NodeView, ViewMutationRecord } from "prosemirror-view";

/** An element's page-view attributes: class and style are added to the schema's. */
type ElementAttributes = Readonly<Record<string, string>>;

/** The attributes of the elements that have any, by element index. */
export type ElementAttributeMap = ReadonlyMap<number, ElementAttributes>;

/** Adds `attrs` for element `index`: classes and styles joined as node decorations join them. */
export function addElementAttributes(
  map: Map<number, Record<string, string>>,
  index: number,
  attrs: ElementAttributes,
): void {
  const present = map.get(index);
  if (!present) {
    map.set(index, { ...attrs });
    return;
  }
  for (const [name, value] of Object.entries(attrs)) {
    const before = present[name];
    if (before === undefined) present[name] = value;
    else if (name === "class") present[name] = `${before} ${value}`;
    else if (name === "style") present[name] = `${before};${value}`;
    else present[name] = value;
  }
}

/** What the page view holds for the state: the map and the element start positions. */
export interface ElementAttributeSource {
  attributes(state: EditorState): ElementAttributeMap | null;
  positions(state: EditorState): readonly number[];
}

/** The attributes written to each element's DOM, to take them off again. */
const written = new WeakMap<HTMLElement, ElementAttributes>();

const none: ElementAttributes = {};

const styleProperty =
  /\s*([\w\-\xa1-\uffff]+)\s*:(?:"(?:\\.|[^"])*"|'(?:\\.|[^'])*'|\(.*?\)|[^;])*/g;

/** Replaces the page-view attributes on `dom` with `next`. */
function writeAttributes(dom: HTMLElement, next: ElementAttributes): void {
  const previous = written.get(dom) ?? none;
  if (sameAttributes(previous, next)) return;
  for (const name of Object.keys(previous)) {
    if (name === "class") {
      const keep = new Set((next.class ?? "").split(" "));
      for (const c of previous.class!.split(" ")) if (c && !keep.has(c)) dom.classList.remove(c);
    } else if (name === "style") {
      for (const match of previous.style!.matchAll(styleProperty)) {
        dom.style.removeProperty(match[1]!);
      }
    } else if (!(name in next)) {
      dom.removeAttribute(name);
    }
  }
  for (const [name, value] of Object.entries(next)) {
    if (name === "class") {
      for (const c of value.split(" ")) if (c) dom.classList.add(c);
    } else if (name === "style") {
      dom.style.cssText += value;
    } else {
      dom.setAttribute(name, value);
    }
  }
  if (Object.keys(next).length === 0) written.delete(dom);
  else written.set(dom, next);
}

/**
 * Whether `a` and `b` hold the same attributes, compared without building key lists: this runs
 * for every element that holds any after each edit that moves elements.
 */
function sameAttributes(a: ElementAttributes, b: ElementAttributes): boolean {
  if (a === b) return true;
  for (const key in a) if (a[key] !== b[key]) return false;
  for (const key in b) if (!(key in a)) return false;
  return true;
}

/** Whether two maps give every element the same attributes. */
function sameMaps(a: ElementAttributeMap | null, b: ElementAttributeMap | null): boolean {
  if (a === b) return true;
  if (!a || !b || a.size !== b.size) return false;
  for (const [index, attrs] of a) {
    const other = b.get(index);
    if (!other || !sameAttributes(attrs, other)) return false;
  }
  return true;
}

/** The index of the element starting at `pos`, by binary search; -1 when none does. */
function indexAt(positions: readonly number[], pos: number): number {
  let low = 0;
  let high = positions.length - 1;
  while (low <= high) {
    const mid = (low + high) >> 1;
    const at = positions[mid]!;
    if (at === pos) return mid;
    if (at < pos) low = mid + 1;
    else high = mid - 1;
  }
  return -1;
}

/**
 * Drawings of the common shape `["div", {class, data-screenplay-element, data-element-id,
 * data-element-type, role, aria-roledescription}, 0]`, one per class and type, with an empty id: copying one and setting its
 * id is cheaper than building each of a long script's elements attribute by attribute.
 */
const prepared = new Map<string, HTMLElement>();

const preparedNames = [
  "class",
  "data-screenplay-element",
  "data-element-id",
  "data-element-type",
  "role",
  "aria-roledescription",
];

/** The schema's drawing of `node`, copied from a prepared element where it has the common shape. */
function drawElement(node: Node): { dom: HTMLElement; contentDOM?: HTMLElement } {
  const drawing = DOMSerializer.fromSchema(node.type.schema).nodes[node.type.name]!(node);
  if (Array.isArray(drawing) && drawing.length === 3 && drawing[0] === "div" && drawing[2] === 0) {
    const attrs = drawing[1] as Record<string, string>;
    const names = Object.keys(attrs);
    if (
      names.length === preparedNames.length &&
      names.every((name, i) => name === preparedNames[i])
    ) {
      const key = `${attrs.class}\n${attrs["data-screenplay-element"]}\n${attrs["data-element-type"]}`;
      let template = prepared.get(key);
      if (!template) {
        const empty = { ...attrs, "data-element-id": "" };
        template = DOMSerializer.renderSpec(document, ["div", empty]).dom as HTMLElement;
        prepared.set(key, template);
      }
      const dom = template.cloneNode(false) as HTMLElement;
      dom.setAttribute("data-element-id", attrs["data-element-id"]!);
      return { dom, contentDOM: dom };
    }
  }
  const { dom, contentDOM } = DOMSerializer.renderSpec(document, drawing);
  return { dom: dom as HTMLElement, contentDOM };
}

/** What one view shows: the map its elements carry and the document it was written for. */
interface Shown {
  map: ElementAttributeMap | null;
  doc: Node;
  /** The state whose attributes were written before its drawing, and each new element's. */
  early: EditorState | null;
  attrsOf: Map<Node, ElementAttributes>;
}

/**
 * The page-view attributes of one plug-in's views: the node view that draws elements with them,
 * the early write before each drawing and the plug-in view that catches anything else.
 *
 * The attributes are written before ProseMirror draws a new state, from the `decorations` prop
 * (`beforeDraw`), onto the DOM of the elements whose nodes did not change; node views updated in
 * the drawing take theirs in `update`. Writing them after the drawing, from the plug-in view,
 * would come after ProseMirror has put the selection into the DOM (which has the browser lay out
 * the page) and before it scrolls to the caret (which lays it out again), so the page would be
 * laid out twice for one Enter or Backspace.
 */
export function elementAttributeDrawing(source: ElementAttributeSource) {
  /** The DOM of each drawn element node. */
  const domOf = new WeakMap<Node, HTMLElement>();
  const shownIn = new WeakMap<EditorView, Shown>();
  /** The views with a live plug-in view, for `beforeDraw` to find by their state. */
  const live = new Set<EditorView>();

  const shownOf = (view: EditorView): Shown => {
    let shown = shownIn.get(view);
    if (!shown) {
      shown = {
        map: source.attributes(view.state),
        doc: view.state.doc,
        early: null,
        attrsOf: new Map(),
      };
      shownIn.set(view, shown);
    }
    return shown;
  };

  /** Brings the elements of unchanged nodes up to the map of `view.state`. */
  const writeEarly = (view: EditorView) => {
    const shown = shownOf(view);
    const { doc } = view.state;
    const map = source.attributes(view.state);
    const before = shown.doc;
    const beforeMap = shown.map;
    shown.doc = doc;
    shown.map = map;
    if (sameMaps(beforeMap, map)) return;
    shown.early = view.state;
    const attrsOf = new Map<Node, ElementAttributes>();
    shown.attrsOf = attrsOf;
    const done = new Set<HTMLElement>();
    for (const [index, attrs] of map ?? []) {
      if (index >= doc.childCount) continue;
      const node = doc.child(index);
      attrsOf.set(node, attrs);
      const dom = domOf.get(node);
      if (dom) {
        writeAttributes(dom, attrs);
        done.add(dom);
      }
    }
    for (const [index] of beforeMap ?? []) {
      if (index >= before.childCount) continue;
      const dom = domOf.get(before.child(index));
      if (dom && !done.has(dom)) writeAttributes(dom, none);
    }
  };

  const nodeView = (node: Node, view: EditorView, getPos: () => number | undefined): NodeView => {
    const { dom, contentDOM } = drawElement(node);
    const pos = getPos();
    const map = source.attributes(view.state);
    if (map && pos !== undefined) {
      const attrs = map.get(indexAt(source.positions(view.state), pos));
      if (attrs) writeAttributes(dom, attrs);
    }
    domOf.set(node, dom);
    let current = node;
    return {
      dom,
      contentDOM,
      update(next) {
        if (!next.sameMarkup(current)) return false;
        current = next;
        domOf.set(next, dom);
        const shown = shownIn.get(view);
        if (shown?.early === view.state) writeAttributes(dom, shown.attrsOf.get(next) ?? none);
        return true;
      },
      destroy() {
        if (domOf.get(current) === dom) domOf.delete(current);
      },
      ignoreMutation: (mutation: ViewMutationRecord) =>
        mutation.type === "attributes" && mutation.target === dom,
    };
  };

  /**
   * After an update the early write did not cover, writes the attributes of every element. The
   * elements' DOM nodes are the children of the editor's DOM that carry
   * `data-screenplay-element`, in document order. A view's first plug-in view finds every element
   * drawn by the node view from the current state, so it writes nothing; one made again when
   * other plug-ins change resumes from the map last shown.
   */
  const pluginView = (view: EditorView) => {
    shownOf(view);
    live.add(view);
    const sync = () => {
      const shown = shownOf(view);
      const map = source.attributes(view.state);
      const covered = shown.early === view.state;
      shown.early = null;
      shown.attrsOf = new Map();
      if (covered) return;
      shown.doc = view.state.doc;
      if (sameMaps(shown.map, map)) return;
      shown.map = map;
      let index = 0;
      for (const child of view.dom.children) {
        if (!(child instanceof HTMLElement) || !child.hasAttribute("data-screenplay-element")) {
          continue;
        }
        writeAttributes(child, map?.get(index) ?? none);
        index += 1;
      }
    };
    sync();
    return { update: sync, destroy: () => live.delete(view) };
  };

  /** To be called with each state about to be drawn (from the `decorations` prop). */
  const beforeDraw = (state: EditorState) => {
    for (const view of live) if (view.state === state) writeEarly(view);
  };

  return { nodeView, pluginView, beforeDraw };
}
