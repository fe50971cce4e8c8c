/**
 * Margin marks and page tints of revised text. The printed lines that hold revised text are found
 * by wrapping each marked element as the pagination does; each is assigned to its page with the
 * page view's breaks, and the layer beside the editor draws the pass's mark character at each
 * such line and, when asked, tints each page in the colour of its latest pass. Drawing happens
 * once per animation frame, never per transaction, and brings the whole layer up to date.
 */

import type { Node } from "prosemirror-model";
import type { Transaction } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { wrapWords, type PaginationResult } from "../../pagination";
import { pairDualDialogue } from "../../model/cues";
import { formatColumns, resolveElementFormat, wrapLimit } from "../../model/elementFormats";
import type { ElementFormats } from "../../model/elementFormats";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { namedColorHex } from "../../model/colors";
import { latestShownPass, markPassToShow, revisionSetsOf } from "../../model/revisions";
import type { Revisions } from "../../model/settings";
import { elementPosition } from "../elementPosition";
import { speechSpan } from "../plugins/speechSpan";
import { touchedElements } from "../plugins/touchedElements";
import { screenplaySchema } from "../schema";
import { LineTops, type LinePlace } from "./lineTops";
import { writeMarkSpans, writeTints, type DrawnMark, type DrawnTint } from "./markSpans";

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

/** How the elements wrap: the page size and the script's element formats. */
interface WrapSettings {
  page_size: "a4" | "letter";
  element_formats: ElementFormats | undefined;
}

const wrapSettings = (pageSize: string, elementFormats?: ElementFormats): WrapSettings => ({
  page_size: pageSize === "a4" ? "a4" : "letter",
  element_formats: elementFormats,
});

/** The dual-dialogue side of elements `from` to `to` (exclusive) of `doc`. */
function sidesOf(doc: Node, from: number, to: number) {
  const duals: { type: ElementType; dual_dialogue?: boolean }[] = [];
  for (let i = from; i < to; i += 1) {
    const node = doc.child(i);
    const type: unknown = node.attrs.elementType;
    duals.push({
      type: isElementType(type) ? type : "action",
      dual_dialogue: node.attrs.dualDialogue === true,
    });
  }
  return { types: duals.map((d) => d.type), sides: pairDualDialogue(duals) };
}

/**
 * The revision lines of elements `from` to `to` (exclusive) of `doc`, the first at `pos`. The
 * span must start and end where dual dialogue cannot pair across it.
 */
function linesIn(
  doc: Node,
  settings: WrapSettings,
  range: { from: number; to: number; pos: number },
): RevisionLine[] {
  // Found at the first marked element: a script without marks (the usual one being opened) then
  // costs one look at each text's marks.
  let dual: ReturnType<typeof sidesOf> | null = null;
  const lines: RevisionLine[] = [];
  let pos = range.pos;
  for (let index = range.from; index < range.to; index += 1) {
    const node = doc.child(index);
    const at = pos;
    pos += node.nodeSize;
    let marked = false;
    node.forEach((text) => {
      if (revisionType.isInSet(text.marks)) marked = true;
    });
    if (!marked) continue;
    dual ??= sidesOf(doc, range.from, range.to);
    const { types, sides } = dual;
    // The pass of every UTF-16 unit of the text, null where unmarked.
    const passes: (number | null)[] = [];
    node.forEach((text) => {
      const mark = revisionType.isInSet(text.marks);
      const pass = mark ? (mark.attrs.set as number) : null;
      for (let i = 0; i < text.nodeSize; i += 1) passes.push(pass);
    });
    const type = types[index - range.from]!;
    const columns =
      sides[index - range.from] !== null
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
        lines.push({ position: at + 1 + start, element: index, line, passes: [...found] });
      }
    });
  }
  return lines;
}

/** The printed lines of `doc` that hold revision marks, with the passes on each. */
export function revisionLines(
  doc: Node,
  pageSize: string,
  elementFormats?: ElementFormats,
): RevisionLine[] {
  const range = { from: 0, to: doc.childCount, pos: 0 };
  return linesIn(doc, wrapSettings(pageSize, elementFormats), range);
}

/** The index of the first of `lines` in element `element` or after it. */
function firstLineOf(lines: readonly RevisionLine[], element: number): number {
  let low = 0;
  let high = lines.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (lines[mid]!.element < element) low = mid + 1;
    else high = mid;
  }
  return low;
}

/**
 * The revision lines after `tr`, from `lines` before it: the lines of the elements it touched and
 * of the speeches around them (dual dialogue pairs neighbouring speeches) are found again, the
 * others move with the elements before or after them.
 */
export function revisionLinesAfter(
  lines: RevisionLine[],
  tr: Transaction,
  pageSize: string,
  elementFormats?: ElementFormats,
): RevisionLine[] {
  const change = touchedElements([tr], tr.before, tr.doc);
  if (change === null) return lines;
  const { from, to } = speechSpan(tr.doc, change.from, change.newTo, true);
  const oldTo = to - change.newTo + change.oldTo;
  const pos = elementPosition(tr.doc, from);
  const settings = wrapSettings(pageSize, elementFormats);
  const found = linesIn(tr.doc, settings, { from, to, pos });
  const shift = tr.doc.content.size - tr.before.content.size;
  const moved = change.newTo - change.oldTo;
  const after = lines.slice(firstLineOf(lines, oldTo)).map((line) => ({
    ...line,
    position: line.position + shift,
    element: line.element + moved,
  }));
  return [...lines.slice(0, firstLineOf(lines, from)), ...found, ...after];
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
interface RevisionDrawing {
  marks: (LinePlace & { pass: number; mark: string })[];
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
      const { position, element, line: index } = line;
      drawing.marks.push({ position, element, line: index, pass, mark: mark || "*" });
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
  /** What the layer's spans show, in order, and the tints drawn. */
  private drawn: readonly DrawnMark[] = [];
  private drawnTints: readonly DrawnTint[] = [];
  private readonly lineTops: LineTops;

  constructor(
    view: EditorView,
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
    this.lineTops = new LineTops(view);
    this.observer =
      typeof ResizeObserver === "undefined"
        ? null
        : new ResizeObserver(() => {
            this.lineTops.resized();
            this.schedule();
          });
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
   * out once; with no mark to draw nothing is measured. The marks and tints are written in one
   * batch, and only where they differ from what the layer shows.
   */
  draw(): void {
    const { drawing, marks, pageColor } = this.read();
    const tops = marks ? this.lineTops.tops(drawing.marks, this.layer) : [];
    const shown: DrawnMark[] = [];
    drawing.marks.forEach(({ pass, mark }, k) => {
      const top = tops[k];
      if (top !== undefined && Number.isFinite(top)) shown.push({ pass, mark, top });
    });
    writeMarkSpans(this.layer, this.drawn, shown);
    this.drawn = shown;
    const tints = pageColor ? drawing.tints : [];
    writeTints(this.tints, this.drawnTints, tints);
    this.drawnTints = tints;
  }

  destroy(): void {
    if (this.frame) cancelAnimationFrame(this.frame);
    this.observer?.disconnect();
    this.lineTops.destroy();
    this.layer.remove();
    this.tints.remove();
  }
}
