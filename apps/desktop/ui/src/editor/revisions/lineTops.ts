/**
 * The vertical positions of printed lines in the editor, for the margin marks. Measuring a
 * position through the editor view looks the element up among all the script's elements, so
 * measuring every mark after every keystroke costs in proportion to the script. Each measured
 * line is therefore remembered relative to its element's box: while the element keeps its size,
 * its attributes and the place of any page gap drawn inside it, its lines keep their place within
 * it (also while its text is typed into), and an element that only moved (text above it grew)
 * gives its lines from its new top without measuring them again.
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
  /** Whether any box can have changed its shape with no change inside it seen since it was read. */
  private reshaped = true;
  /** The boxes the last full drawing looked at: changes inside them since then are all known. */
  private seen: ReadonlyMap<HTMLElement, number> = new Map();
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

  /** Forgets every remembered line. */
  private forget(): void {
    this.measured = new WeakMap();
    this.last = null;
  }

  /**
   * Has the next drawing read every box's place and shape again, after the editor changed size:
   * a box can then move or change its shape without a change inside it. Lines stay remembered
   * in the boxes that keep their shape, so a line more in the editor measures no other line.
   */
  resized(): void {
    this.last = null;
    this.reshaped = true;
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
    const reshaped = this.reshaped;
    // Until a drawing has looked at every box, a change inside one may go unnoticed.
    this.reshaped = true;
    this.changed.clear();
    this.restructured = false;
    if (places.length === 0) {
      this.last = null;
      return [];
    }
    const { view } = this;
    const layerBox = layer.getBoundingClientRect();
    const zoom = (layer.offsetWidth > 0 ? layerBox.width / layer.offsetWidth : 1) || 1;
    // A line is measured at its first character's box, taken from the character's end: where a
    // line wraps, WebKit gives that character a second box at the end of the line above, and
    // the last box is the one on its own line.
    const measure = (pos: number) => {
      try {
        return (view.coordsAtPos(pos + 1, -1).top - layerBox.top) / zoom;
      } catch {
        return NaN;
      }
    };
    const doc = view.state.doc;
    const frame = `${zoom} ${view.dom.offsetTop} ${view.dom.offsetWidth} ${layerBox.top - view.dom.getBoundingClientRect().top}`;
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
      // The box's shape is checked once a drawing, however many of its lines are measured, and
      // only when something changed inside it or the editor changed size: elements moved by
      // page gaps coming and going keep their shapes.
      const unchanged =
        !reshaped && !changed.has(box) && this.seen.has(box) && element?.node === node;
      if (boxTop === undefined && !unchanged) {
        const shape = shapeOf(box);
        if (!element || element.node !== node || element.shape !== shape) {
          // Every line of an element is as tall as the next, so in a box of the same shape each
          // line keeps its place: a keystroke that neither wraps nor unwraps a line measures none.
          const lines = element?.shape === shape ? element.lines : new Map<number, number>();
          element = { node, shape, lines };
          this.measured.set(box, element);
        }
      }
      if (boxTop === undefined) {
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
    this.seen = tops;
    this.reshaped = false;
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
