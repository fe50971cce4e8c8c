/**
 * One column of a two-page spread: the left column shows page indexes 0, 2, 4, …, the right one
 * 1, 3, 5, …. The pages of the other column stay in the document but are hidden (whole elements
 * by a node class, parts of an element's text by an inline class); one gap stands between two
 * pages of the column, with the ending page's footer, (MORE) and (CONTINUED) and the next shown
 * page's header and continued lines.
 */

import type { Node } from "prosemirror-model";
import { Decoration } from "prosemirror-view";
import type { BreakRecord } from "../../pagination";
import type { PaginationResult } from "../../pagination";
import type { BandTexts } from "../../model/pageBands";
import { pageFillElement, pageGapElement, pageGapKey, type PageGap } from "./gapWidgets";

/** A hidden stretch of the document, in document positions. */
export interface HiddenRange {
  from: number;
  to: number;
}

/** What the spread drawing reads. */
interface SpreadContext {
  doc: Node;
  pagination: PaginationResult;
  positions: readonly number[];
  sceneNumbers: readonly (string | null)[];
  bandsOf: (pageIndex: number) => BandTexts | null;
  side: "left" | "right";
}

function nodeAttrs(out: Decoration[], context: SpreadContext, index: number, className: string) {
  const pos = context.positions[index]!;
  out.push(Decoration.node(pos, pos + context.doc.child(index).nodeSize, { class: className }));
}

/** Where the page opened by `record` starts: its element's start, or inside its text. */
function breakPosition(context: SpreadContext, record: BreakRecord): number {
  const pos = context.positions[record.elementIndex]!;
  if (record.lineIndex === 0) return pos;
  const size = context.doc.child(record.elementIndex).content.size;
  return pos + 1 + Math.min(record.offset, size);
}

function gapWidget(
  context: SpreadContext,
  record: BreakRecord,
  gap: PageGap,
  label: string,
): Decoration {
  const inline = record.lineIndex !== 0;
  const widget = {
    key: `${pageGapKey(gap, label, inline)}-spread`,
    side: -1,
    ignoreSelection: true,
  };
  const toDom = () => pageGapElement(gap);
  return Decoration.widget(
    breakPosition(context, record),
    toDom,
    inline ? { ...widget, marks: [] } : widget,
  );
}

function sceneNumberOf(context: SpreadContext, record: BreakRecord | undefined): string | null {
  if (!record || record.sceneElement === null) return null;
  return context.sceneNumbers[record.sceneElement] ?? null;
}

/** The hidden ranges of the other column's pages. */
function hiddenRanges(context: SpreadContext): HiddenRange[] {
  const { pagination, doc } = context;
  const parity = context.side === "left" ? 0 : 1;
  const startOf = (k: number) => (k === 0 ? 0 : breakPosition(context, pagination.breaks[k - 1]!));
  const ranges: HiddenRange[] = [];
  for (let k = 0; k < pagination.pageCount; k += 1) {
    if (k % 2 === parity) continue;
    const to = k + 1 < pagination.pageCount ? startOf(k + 1) : doc.content.size;
    ranges.push({ from: startOf(k), to });
  }
  return ranges;
}

/** The spread column's decorations into `out`; answers the hidden ranges. */
export function spreadDecorations(context: SpreadContext, out: Decoration[]): HiddenRange[] {
  const { doc, pagination, positions } = context;
  const { breaks, labels, pageCount, rowsPerPage } = pagination;
  const parity = context.side === "left" ? 0 : 1;
  const hidden = hiddenRanges(context);

  for (const record of breaks) {
    if (record.lineIndex !== 0) continue;
    nodeAttrs(out, context, record.elementIndex, "bv-page-start");
    if (record.elementIndex > 0) nodeAttrs(out, context, record.elementIndex - 1, "bv-page-end");
  }

  // Elements against the hidden ranges; both lists run in document order.
  let r = 0;
  positions.forEach((from, index) => {
    const node = doc.child(index);
    const to = from + node.nodeSize;
    while (r < hidden.length && hidden[r]!.to <= from) r += 1;
    for (let i = r; i < hidden.length && hidden[i]!.from < to; i += 1) {
      const range = hidden[i]!;
      if (range.from <= from && range.to >= to) {
        nodeAttrs(out, context, index, "bv-spread-hidden");
        continue;
      }
      const textFrom = Math.max(range.from, from + 1);
      const textTo = Math.min(range.to, to - 1);
      if (textTo > textFrom) {
        out.push(Decoration.inline(textFrom, textTo, { class: "bv-spread-hidden" }));
      }
      if (range.from > from) nodeAttrs(out, context, index, "bv-page-end");
      if (range.to < to) nodeAttrs(out, context, index, "bv-page-start");
    }
  });

  // One gap between pages k and k + 2 of the column, where page k + 1 starts.
  for (let k = parity; k + 1 < pageCount; k += 2) {
    const record = breaks[k]!;
    const next = breaks[k + 1];
    const gap: PageGap = {
      pageNumber: next ? k + 3 : null,
      hasPageBefore: true,
      remainingRows: rowsPerPage - record.rowsUsed,
      more: record.more,
      sceneMore: record.sceneContinued !== null,
      continuedCue: next?.continuedCue ?? [],
      sceneContinued: next?.sceneContinued ?? null,
      sceneNumber: sceneNumberOf(context, next),
      manual: false,
      footer: context.bandsOf(k)?.footer ?? null,
      header: next ? (context.bandsOf(k + 2)?.header ?? null) : null,
    };
    out.push(gapWidget(context, record, gap, labels[k + 2] ?? labels[k] ?? ""));
  }

  // The right column's first page carries what page 1 continues at its top.
  const first = breaks[0];
  if (parity === 1 && first && (first.continuedCue.length > 0 || first.sceneContinued !== null)) {
    const gap: PageGap = {
      pageNumber: 2,
      hasPageBefore: false,
      remainingRows: 0,
      more: false,
      sceneMore: false,
      continuedCue: first.continuedCue,
      sceneContinued: first.sceneContinued,
      sceneNumber: sceneNumberOf(context, first),
      manual: false,
      footer: null,
      header: null,
    };
    out.push(gapWidget(context, first, gap, labels[1] ?? "2"));
  }

  if ((pageCount - 1) % 2 === parity) {
    nodeAttrs(out, context, positions.length - 1, "bv-page-end");
    const remaining = rowsPerPage - pagination.lastPageRows;
    out.push(
      Decoration.widget(doc.content.size, () => pageFillElement(remaining), {
        key: `page-fill-${remaining}`,
        side: 1,
        ignoreSelection: true,
      }),
    );
  }
  return hidden;
}
