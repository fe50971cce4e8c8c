/**
 * The vertical positions of printed lines in the editor, for the margin marks. Measuring a
 * position through the editor view looks the element up among all the script's elements, so
 * measuring every mark after every keystroke costs in proportion to the script. Each measured
 * line is therefore remembered relative to its element's box: while the element keeps its node,
 * its size, its attributes and the place of any page gap drawn inside it, its lines keep their
 * place within it, and an element that only moved (text above it grew) gives its lines from its
 * new top without measuring them again.
 */

import type { Node } from "prosemirror-model";
import type { EditorView } from "prosemirror-view";

/** What was measured in one element's box. */
interface MeasuredElement {
  node: Node;
  /** The box's size, attributes and page gaps, as `shapeOf` gives them. */
  shape: string;
  /** Line top minus the element's top, by the line's offset in the element. */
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

/** The index of the element of `starts` (ascending element starts) holding `pos`. */
function elementAt(starts: readonly number[], pos: number): number {
  let low = 0;
  let high = starts.length - 1;
  while (low < high) {
    const mid = (low + high + 1) >> 1;
    if (starts[mid]! < pos) low = mid;
    else high = mid - 1;
  }
  return low;
}

/** Line tops of one editor view, remembered per element between drawings. */
export class LineTops {
  private measured = new WeakMap<HTMLElement, MeasuredElement>();
  /** What every remembered top depends on beyond its element: the layout origin and zoom. */
  private frame = "";

  constructor(private readonly view: EditorView) {}

  /** Forgets every remembered line, after a change of size. */
  forget(): void {
    this.measured = new WeakMap();
  }

  /**
   * The top of the line at each of `positions`, relative to `layer` and in its unzoomed pixels;
   * NaN where a position cannot be measured.
   */
  tops(positions: readonly number[], layer: HTMLElement): number[] {
    if (positions.length === 0) return [];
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
    const nodes = elementNodes(view);
    const frame = `${zoom} ${view.dom.offsetTop} ${layerBox.top - view.dom.getBoundingClientRect().top}`;
    if (frame !== this.frame) this.forget();
    this.frame = frame;
    // Elements drawn otherwise than one box each cannot be told apart: measure everything.
    if (nodes.length !== doc.childCount) return positions.map(measure);
    const starts: number[] = [];
    doc.forEach((_node, offset) => starts.push(offset));
    return positions.map((pos) => {
      const index = elementAt(starts, pos);
      const box = nodes[index]!;
      const node = doc.child(index);
      const shape = shapeOf(box);
      let element = this.measured.get(box);
      if (!element || element.node !== node || element.shape !== shape) {
        element = { node, shape, lines: new Map() };
        this.measured.set(box, element);
      }
      const offset = pos - starts[index]!;
      const kept = element.lines.get(offset);
      if (kept !== undefined) return box.offsetTop + kept;
      const top = measure(pos);
      if (Number.isFinite(top)) element.lines.set(offset, top - box.offsetTop);
      return top;
    });
  }
}
