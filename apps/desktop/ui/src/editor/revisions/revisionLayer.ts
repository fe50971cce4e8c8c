/**
 * Margin marks and page tints of revised text. The printed lines that hold revised text are found
 * by wrapping each marked element as the pagination does; each is assigned to its page with the
 * page view's breaks, and the layer beside the editor draws the pass's mark character at each
 * such line and, when asked, tints each page in the colour of its latest pass. Drawing happens
 * once per animation frame, never per transaction, and replaces the layer's contents whole.
 */

import type { Node } from "prosemirror-model";
import type { EditorView } from "prosemirror-view";
import { wrapWords, type PaginationResult } from "../../pagination";
import { pairDualDialogue } from "../../model/cues";
import { formatColumns, resolveElementFormat, wrapLimit } from "../../model/elementFormats";
import type { ElementFormats } from "../../model/elementFormats";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { namedColorHex } from "../../model/colors";
import { latestShownPass, markPassToShow, revisionSetsOf } from "../../model/revisions";
import type { Revisions } from "../../model/settings";
import { screenplaySchema } from "../schema";

/** A printed line holding revised text. */
export interface RevisionLine {
  /** Document position of the line's first character. */
  position: number;
  element: number;
  line: number;
  passes: number[];
}

const revisionType = screenplaySchema.marks.revision!;
const dualColumns: Partial<Record<ElementType, number>> = { character: 20, parenthetical: 22 };

/** The printed lines of `doc` that hold revision marks, with the passes on each. */
export function revisionLines(
  doc: Node,
  pageSize: string,
  elementFormats?: ElementFormats,
): RevisionLine[] {
  const settings = {
    page_size: pageSize === "a4" ? "a4" : "letter",
    element_formats: elementFormats,
  };
  const types: ElementType[] = [];
  const duals: { type: ElementType; dual_dialogue?: boolean }[] = [];
  doc.forEach((node) => {
    const type: unknown = node.attrs.elementType;
    const known = isElementType(type) ? type : "action";
    types.push(known);
    duals.push({ type: known, dual_dialogue: node.attrs.dualDialogue === true });
  });
  const sides = pairDualDialogue(duals);
  const lines: RevisionLine[] = [];
  doc.forEach((node, pos, index) => {
    let marked = false;
    node.forEach((text) => {
      if (revisionType.isInSet(text.marks)) marked = true;
    });
    if (!marked) return;
    // The pass of every UTF-16 unit of the text, null where unmarked.
    const passes: (number | null)[] = [];
    node.forEach((text) => {
      const mark = revisionType.isInSet(text.marks);
      const pass = mark ? (mark.attrs.set as number) : null;
      for (let i = 0; i < text.nodeSize; i += 1) passes.push(pass);
    });
    const type = types[index]!;
    const columns =
      sides[index] !== null
        ? (dualColumns[type] ?? 27)
        : formatColumns(resolveElementFormat(settings, type));
    const starts = wrapWords(node.textContent, wrapLimit(columns));
    starts.forEach((start, line) => {
      const end = Math.max(start + 1, starts[line + 1] ?? passes.length);
      const found = new Set<number>();
      for (let i = start; i < end && i < passes.length; i += 1) {
        if (passes[i] != null) found.add(passes[i]!);
      }
      if (found.size > 0) {
        lines.push({ position: pos + 1 + start, element: index, line, passes: [...found] });
      }
    });
  });
  return lines;
}

/** The page index of a revision line: the breaks (in document order) that start before it. */
function pageOfLine(line: RevisionLine, pagination: PaginationResult | null): number {
  if (!pagination) return 0;
  const { breaks } = pagination;
  let low = 0;
  let high = breaks.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    const b = breaks[mid]!;
    const before =
      b.elementIndex < line.element ||
      (b.elementIndex === line.element && b.lineIndex <= line.line);
    if (before) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** What the layer draws: a mark per line and a tint per page. */
export interface RevisionDrawing {
  marks: { position: number; pass: number; mark: string }[];
  tints: { page: number; color: string }[];
}

/** The marks and tints of `lines` under the revisions settings. */
export function revisionMarksByPage(
  lines: readonly RevisionLine[],
  pagination: PaginationResult | null,
  revisions: Revisions | null | undefined,
): RevisionDrawing {
  const passes = revisionSetsOf(revisions);
  const byPage = new Map<number, RevisionLine[]>();
  for (const line of lines) {
    const page = pageOfLine(line, pagination);
    const list = byPage.get(page);
    if (list) list.push(line);
    else byPage.set(page, [line]);
  }
  const drawing: RevisionDrawing = { marks: [], tints: [] };
  for (const [page, pageLines] of byPage) {
    const latest = latestShownPass(
      pageLines.flatMap((line) => line.passes),
      revisions,
    );
    for (const line of pageLines) {
      const pass = markPassToShow(line.passes, latest, revisions);
      if (pass === null) continue;
      const mark = passes.find((p) => p.id === pass)?.mark;
      drawing.marks.push({ position: line.position, pass, mark: mark || "*" });
    }
    const color = passes.find((p) => p.id === latest)?.page_color;
    // Only a checked colour reaches a style property.
    const safe = typeof color === "string" ? namedColorHex(color) : null;
    if (latest !== null && safe !== null) drawing.tints.push({ page, color: safe });
  }
  return drawing;
}

/**
 * The layer of margin marks and page tints beside the editor, in the editor's parent element.
 * `read` gives what to draw at the time of drawing.
 */
export class RevisionLayer {
  private readonly layer = document.createElement("div");
  private readonly tints = document.createElement("div");
  private frame = 0;
  private readonly observer: ResizeObserver | null;

  constructor(
    private readonly view: EditorView,
    private readonly read: () => {
      drawing: RevisionDrawing;
      marks: boolean;
      pageColor: boolean;
    },
  ) {
    this.layer.className = "bv-revision-layer";
    this.tints.className = "bv-revision-tints";
    for (const node of [this.layer, this.tints]) node.setAttribute("aria-hidden", "true");
    const parent = view.dom.parentElement;
    parent?.prepend(this.tints);
    parent?.append(this.layer);
    this.observer =
      typeof ResizeObserver === "undefined" ? null : new ResizeObserver(() => this.schedule());
    this.observer?.observe(view.dom);
    this.schedule();
  }

  /** Draws at the next animation frame; a pending frame is replaced. */
  schedule(): void {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.draw();
    });
  }

  /**
   * Draws now: every position is measured before anything is written, so the layout is worked
   * out once; with no mark to draw nothing is measured.
   */
  draw(): void {
    const { drawing, marks, pageColor } = this.read();
    const tops = marks ? this.measure(drawing.marks) : [];
    const spans: HTMLElement[] = [];
    if (marks) {
      drawing.marks.forEach((mark, k) => {
        const top = tops[k]!;
        if (!Number.isFinite(top)) return;
        const span = document.createElement("span");
        span.className = "bv-revision-mark";
        span.dataset.revision = String(mark.pass);
        span.style.top = `${top}px`;
        span.style.setProperty(
          "--revision-mark-color",
          `var(--bv-revision-mark-${mark.pass}, var(--ink))`,
        );
        span.textContent = mark.mark;
        spans.push(span);
      });
    }
    if (spans.length > 0 || this.layer.firstChild) this.layer.replaceChildren(...spans);
    const tints = pageColor
      ? drawing.tints.map(({ page, color }) => {
          const tint = document.createElement("div");
          tint.className = "bv-revision-tint";
          tint.dataset.page = String(page + 1);
          tint.style.setProperty("--page-index", String(page));
          tint.style.setProperty("--tint", color);
          return tint;
        })
      : [];
    if (tints.length > 0 || this.tints.firstChild) this.tints.replaceChildren(...tints);
  }

  /** The top of each mark's line in the layer's unzoomed pixels; NaN where it has none. */
  private measure(marks: RevisionDrawing["marks"]): number[] {
    if (marks.length === 0) return [];
    const layerBox = this.layer.getBoundingClientRect();
    const zoom = (this.layer.offsetWidth > 0 ? layerBox.width / this.layer.offsetWidth : 1) || 1;
    return marks.map((mark) => {
      try {
        return (this.view.coordsAtPos(mark.position, 1).top - layerBox.top) / zoom;
      } catch {
        return NaN;
      }
    });
  }

  destroy(): void {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.observer?.disconnect();
    this.layer.remove();
    this.tints.remove();
  }
}
