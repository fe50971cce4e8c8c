/**
 * The vertical positions of printed lines in the editor, for the margin marks. Measuring a
 * position through the editor view looks the element up among all the script's elements, so
 * measuring every mark after every keystroke costs in proportion to the script. Each measured
 * line is therefore remembered relative to its element's box: while the element keeps its node,
 * its size, its attributes and the place of any page gap drawn inside it, its lines keep their
 * place within it, and an element that only moved (text above it grew) gives its lines from its
 * new top without measuring them again.
 *
 * After most keystrokes nothing but the edited element changed and no element moved: a mutation
 * observer on the editor tells which element boxes changed, and when the first measured box below
 * each of them still stands where it stood, every other mark keeps the top it had without reading
 * the layout again.
 */

import type { Node } from "prosemirror-model";
import type { EditorView } from "prosemirror-view";

/** What was measured in one element's box. */
interface MeasuredElement {
  node: Node;
  /** The box's size, attributes and page gaps, as `shapeOf` gives them. */
  shape: string;
  /** Line top minus the element's top, by the line's index in the element. */
  lines: Map<number, number>;
}

/** The element DOM nodes of `view`: the editor's children carrying `data-screenplay-element`. */
const elementNodes = (view: EditorView) =>
  view.dom.querySelectorAll<HTMLElement>(":scope > [data-screenplay-element]");

/**
 * What decides where lines fall in an element's box beyond its node: its size, its attributes
 * (the page view writes columns, spacing and continuations there) and where page gaps inside it
 * start.
 */
function shapeOf(box: HTMLElement): string {
  let shape = `${box.offsetWidth}x${box.offsetHeight}`;
  for (const attribute of box.attributes) shape += ` ${attribute.name}=${attribute.value}`;
  for (const gap of box.getElementsByClassName("bv-page-gap"))
    shape += ` ${(gap as HTMLElement).offsetTop - box.offsetTop}`;
  return shape;
}

/** A printed line to measure: its first position, its element's index and its index there. */
export interface LinePlace {
  position: number;
  element: number;
  line: number;
}

/** The element boxes and the tops of those holding measured lines, as last drawn. */
interface LastDrawing {
  boxes: readonly HTMLElement[];
  /** Each box's index among `boxes`. */
  index: ReadonlyMap<HTMLElement, number>;
  tops: Map<HTMLElement, number>;
  /** The indices of the boxes in `tops`, ascending. */
  marked: readonly number[];
}

/** The first index of `sorted` (ascending) whose value is above `value`. */
function firstAbove(sorted: readonly number[], value: number): number {
  let low = 0;
  let high = sorted.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (sorted[mid]! <= value) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** The element box (child of `root`) holding `node`, or null for `root` itself or outside it. */
function boxOf(root: HTMLElement, node: globalThis.Node): HTMLElement | null {
  let at: globalThis.Node | null = node;
  while (at && at.parentNode !== root) at = at.parentNode;
  return at instanceof HTMLElement ? at : null;
}

/** Line tops of one editor view, remembered per element between drawings. */
export class LineTops {
  private measured = new WeakMap<HTMLElement, MeasuredElement>();
  /** What every remembered top depends on beyond its element: the layout origin and zoom. */
  private frame = "";
  /** The last drawing; null when the next drawing reads every box again. */
  private last: LastDrawing | null = null;
  /** Element boxes changed since the last drawing, and whether the editor's children changed. */
  private readonly changed = new Set<HTMLElement>();
  private restructured = false;
  private readonly changes: MutationObserver | null;

  constructor(private readonly view: EditorView) {
    this.changes =
      typeof MutationObserver === "undefined"
        ? null
        : new MutationObserver((records) => this.note(records));
    this.changes?.observe(view.dom, {
      subtree: true,
      childList: true,
      attributes: true,
      characterData: true,
    });
  }

  private note(records: readonly MutationRecord[]): void {
    for (const record of records) {
      const box = boxOf(this.view.dom, record.target);
      if (box) this.changed.add(box);
      else this.restructured = true;
    }
  }

  /** Forgets every remembered line, after a change of size. */
  forget(): void {
    this.measured = new WeakMap();
    this.last = null;
  }

  destroy(): void {
    this.changes?.disconnect();
  }

  /**
   * The top of each of `places`, relative to `layer` and in its unzoomed pixels; NaN where a line
   * cannot be measured. `places` come in document order.
   */
  tops(places: readonly LinePlace[], layer: HTMLElement): number[] {
    if (this.changes) this.note(this.changes.takeRecords());
    const changed = new Set(this.changed);
    const restructured = this.restructured;
    this.changed.clear();
    this.restructured = false;
    if (places.length === 0) {
      this.last = null;
      return [];
    }
    const { view } = this;
    const layerBox = layer.getBoundingClientRect();
    const zoom = (layer.offsetWidth > 0 ? layerBox.width / layer.offsetWidth : 1) || 1;
    const measure = (pos: number) => {
      try {
        return (view.coordsAtPos(pos, 1).top - layerBox.top) / zoom;
      } catch {
        return NaN;
      }
    };
    const doc = view.state.doc;
    const frame = `${zoom} ${view.dom.offsetTop} ${view.dom.offsetHeight} ${layerBox.top - view.dom.getBoundingClientRect().top}`;
    if (frame !== this.frame) this.forget();
    this.frame = frame;
    let last = restructured ? null : this.last;
    if (last && last.boxes.length !== doc.childCount) last = null;
    if (last && !this.nothingMoved(last, changed)) last = null;
    const boxes = last?.boxes ?? [...elementNodes(view)];
    this.last = null;
    // Elements drawn otherwise than one box each cannot be told apart: measure everything.
    if (boxes.length !== doc.childCount) return places.map((place) => measure(place.position));
    const tops = new Map<HTMLElement, number>();
    const marked: number[] = [];
    const result = places.map(({ position, element: index, line }) => {
      const box = boxes[index];
      if (!box) return NaN;
      const node = doc.child(index);
      if (marked[marked.length - 1] !== index) marked.push(index);
      let element = this.measured.get(box);
      const unmoved = last && !changed.has(box) ? last.tops.get(box) : undefined;
      if (unmoved !== undefined && element?.node === node) {
        const kept = element.lines.get(line);
        if (kept !== undefined) {
          tops.set(box, unmoved);
          return unmoved + kept;
        }
      }
      let boxTop = tops.get(box);
      // The box's shape is checked once a drawing, however many of its lines are measured.
      if (boxTop === undefined) {
        const shape = shapeOf(box);
        if (!element || element.node !== node || element.shape !== shape) {
          element = { node, shape, lines: new Map() };
          this.measured.set(box, element);
        }
        boxTop = box.offsetTop;
        tops.set(box, boxTop);
      }
      const kept = element!.lines.get(line);
      if (kept !== undefined) return boxTop + kept;
      const top = measure(position);
      if (Number.isFinite(top)) element!.lines.set(line, top - boxTop);
      return top;
    });
    const index = last?.index ?? new Map(boxes.map((box, i) => [box, i]));
    this.last = { boxes, index, tops, marked };
    return result;
  }

  /**
   * Whether no box measured last time can have moved: below each changed box, the first box
   * measured last time still stands where it stood (above the first change nothing moves, and
   * between changes every box moves with the one measured below the change before it).
   */
  private nothingMoved(last: LastDrawing, changed: ReadonlySet<HTMLElement>): boolean {
    for (const box of changed) {
      // A page gap between elements that changed inside can move everything after it.
      if (!box.hasAttribute("data-screenplay-element")) return false;
      const at = last.index.get(box);
      if (at === undefined) return false;
      for (let k = firstAbove(last.marked, at); k < last.marked.length; k += 1) {
        const below = last.boxes[last.marked[k]!]!;
        if (changed.has(below)) continue;
        if (below.offsetTop !== last.tops.get(below)) return false;
        break;
      }
    }
    return true;
  }
}
