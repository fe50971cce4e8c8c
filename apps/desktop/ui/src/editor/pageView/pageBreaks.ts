/**
 * The page view: after every document change the whole script is paginated again with
 * `paginateScript` and the result is drawn as decorations (page gaps with bands and continuation
 * lines, the last page's fill, dual-dialogue columns, automatic scene numbers and (CONT'D),
 * pictures). The decorations never change the document; the pagination result stays in the
 * plug-in's state for the other parts of the editor.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import { Mapping } from "prosemirror-transform";
import { Decoration, DecorationSet } from "prosemirror-view";
import { paginateScript, type PaginationElement, type PaginationResult } from "../../pagination";
import { fillSceneNumbers } from "../../model/sceneNumbers";
import type { ElementFormats } from "../../model/elementFormats";
import { isElementType, type ElementType } from "../../model/elementTypes";
import type { BandTexts } from "../../model/pageBands";
import { pictureDecorations } from "../pictures/pictureWidget";
import { spreadDecorations, type HiddenRange } from "./spreadPages";
import {
  autoContdElement,
  pageFillElement,
  pageGapElement,
  pageGapKey,
  type PageGap,
} from "./gapWidgets";

/** What the page view reads from its host on every run. */
export interface PageBreaksOptions {
  pageSize: string;
  autoSceneNumbers?: boolean;
  continuations?: { returning_speaker?: boolean; split_speeches?: boolean; split_scenes?: boolean };
  wholeSentences?: boolean;
  elementFormats?: ElementFormats;
  margins?: { top?: number; bottom?: number; header?: number; footer?: number };
  /** Header and footer texts of a page, from its number, label and the page count. */
  bands?: (pageNumber: number, label: string, pageCount: number) => BandTexts;
  /** False in the speed view: no page gaps and no page fill. */
  pages?: boolean;
  /** One column of a two-page spread. */
  spread?: "left" | "right";
}

/** The plug-in's state. */
export interface PageBreaksState {
  decorations: DecorationSet;
  /** Null for an empty document. */
  pagination: PaginationResult | null;
  /** Document position of each element's start. */
  positions: number[];
  /** The other column's pages in spread mode; empty otherwise. */
  hidden: HiddenRange[];
}

/** A drawn state with what its decorations were built from, for reuse after the next edit. */
interface DrawnPageBreaks extends PageBreaksState {
  signature: string;
  images: unknown;
}

/** An earlier drawing and the changes made since. */
interface Reuse {
  drawn: DrawnPageBreaks;
  mapping: Mapping;
}

/** The page view's key: other plug-ins read the pagination through it. */
export const pageBreaksKey = new PluginKey<PageBreaksState>("brevane-page-breaks");

/** Meta value under `pageBreaksKey` that paginates again without a document change. */
export const repaginateMeta = "repaginate";

/** `tr` marked to paginate again. */
export function repaginate(tr: Transaction): Transaction {
  return tr.setMeta(pageBreaksKey, repaginateMeta);
}

function typeOf(node: Node): ElementType {
  const type: unknown = node.attrs.elementType;
  return isElementType(type) ? type : "action";
}

/** The paginator's entry of an element node; nodes never change, so entries are kept per node. */
const entries = new WeakMap<Node, PaginationElement>();

function paginationElementOf(node: Node): PaginationElement {
  const known = entries.get(node);
  if (known) return known;
  const element: PaginationElement = { type: typeOf(node), text: node.textContent };
  const attrs = node.attrs;
  if (attrs.dualDialogue === true) element.dual_dialogue = true;
  if (Array.isArray(attrs.pageLocks) && attrs.pageLocks.length > 0) {
    element.page_locks = attrs.pageLocks;
  }
  if (attrs.pageBreak === true) element.starts_new_page = true;
  const image: unknown = attrs.image;
  if (image && typeof image === "object" && "height" in image) {
    const height = Number((image as { height: unknown }).height);
    element.image = { height: Number.isFinite(height) ? height : 0 };
  }
  entries.set(node, element);
  return element;
}

/** The paginator's input for `doc`, one entry per element, and each element's position. */
export function paginationElementsOf(doc: Node): {
  elements: PaginationElement[];
  positions: number[];
} {
  const elements: PaginationElement[] = [];
  const positions: number[] = [];
  doc.forEach((node, pos) => {
    elements.push(paginationElementOf(node));
    positions.push(pos);
  });
  return { elements, positions };
}

const speechIndent: Partial<Record<ElementType, number>> = { character: 7, parenthetical: 3 };
const speechColumns: Partial<Record<ElementType, number>> = { character: 20, parenthetical: 22 };

/** The inline style of element `index` of a dual pair, its side and the rows of both sides. */
export function dualDialogueRowStyles(
  type: ElementType,
  side: "left" | "right",
  place: { lastLeft: boolean; firstRight: boolean; last: boolean },
  leftRows: number,
  rightRows: number,
): string {
  const parts = [
    `--dual-indent: ${(side === "left" ? 0 : 29) + (speechIndent[type] ?? 0)}`,
    `--dual-columns: ${(speechColumns[type] ?? 27) + 1}`,
  ];
  if (place.lastLeft) parts.push("margin-bottom: 0");
  if (place.firstRight) parts.push(`margin-top: calc(-${leftRows} * 12pt)`);
  if (place.last && leftRows > rightRows) {
    parts.push(`padding-bottom: calc(${leftRows - rightRows} * 12pt)`);
  }
  return parts.join("; ");
}

/** Node attributes for element `index` (positions found by index: `nodeAt` scans the list). */
function nodeClass(
  decorations: Decoration[],
  doc: Node,
  positions: readonly number[],
  index: number,
  attrs: Record<string, string>,
): void {
  const pos = positions[index]!;
  decorations.push(Decoration.node(pos, pos + doc.child(index).nodeSize, attrs));
}

function sceneNumberDecorations(
  doc: Node,
  positions: readonly number[],
  automatic: boolean,
  out: Decoration[],
): (string | null)[] {
  const headings: number[] = [];
  const stored: (string | null)[] = [];
  positions.forEach((_, index) => {
    const node = doc.child(index);
    if (typeOf(node) !== "scene_heading") return;
    headings.push(index);
    const number: unknown = node.attrs.sceneNumber;
    stored.push(typeof number === "string" && number !== "" ? number : null);
  });
  const filled = fillSceneNumbers(stored, automatic);
  const byElement: (string | null)[] = positions.map(() => null);
  headings.forEach((index, k) => {
    byElement[index] = filled[k] ?? null;
    if (stored[k] === null && filled[k] != null) {
      nodeClass(out, doc, positions, index, {
        "data-scene-number": filled[k],
        "data-scene-number-auto": "true",
      });
    }
  });
  return byElement;
}

/**
 * Everything the decorations show besides positions: when it is unchanged after an edit, the
 * earlier decorations are mapped through the edit instead of built and drawn again.
 */
function signatureOf(
  doc: Node,
  pagination: PaginationResult,
  sceneNumbers: readonly (string | null)[],
  autoNumbers: readonly Decoration[],
): string {
  const { breaks, lastPageRows, rowsPerPage, imageRows, topSpace, dualDialogues } = pagination;
  const child = (index: number) => doc.child(index);
  return JSON.stringify([
    breaks.map((b) => [
      b,
      child(b.elementIndex).attrs.pageBreak,
      child(b.elementIndex).content.size > b.offset,
    ]),
    lastPageRows,
    rowsPerPage,
    imageRows,
    Object.keys(imageRows).map((index) => child(Number(index)).attrs.image),
    topSpace,
    dualDialogues.map((d) => [
      d,
      Array.from({ length: d.end - d.left }, (_, i) => child(d.left + i).attrs.elementType),
    ]),
    pagination.returningSpeakers.flatMap((flag, index) => (flag ? [index] : [])),
    sceneNumbers,
    autoNumbers.length,
  ]);
}

/** The decorations of `doc` under `options`, with the pagination they come from. */
export function pageBreakDecorations(doc: Node, options: PageBreaksOptions): PageBreaksState {
  return drawPageBreaks(doc, options, null);
}

function drawPageBreaks(
  doc: Node,
  options: PageBreaksOptions,
  reuse: Reuse | null,
): DrawnPageBreaks {
  const { elements, positions } = paginationElementsOf(doc);
  const images: unknown = doc.attrs.images;
  const empty = elements.length === 0 || (elements.length === 1 && elements[0]!.text === "");
  if (empty && doc.firstChild?.attrs.image == null) {
    return {
      decorations: DecorationSet.empty,
      pagination: null,
      positions,
      hidden: [],
      signature: "",
      images,
    };
  }
  const pagination = paginateScript(
    elements,
    options.pageSize,
    {
      ...options.continuations,
      whole_sentences: options.wholeSentences !== false,
      margins: options.margins,
    },
    options.elementFormats,
  );
  const out: Decoration[] = [];
  const sceneNumbers = sceneNumberDecorations(
    doc,
    positions,
    options.autoSceneNumbers === true,
    out,
  );
  const signature = signatureOf(doc, pagination, sceneNumbers, out);
  // Spread mode keeps hidden ranges by position, so it always draws afresh.
  const reusable = reuse && !options.spread && reuse.drawn.images === images;
  if (reusable && reuse.drawn.signature === signature) {
    const decorations = reuse.drawn.decorations.map(reuse.mapping, doc);
    return { decorations, pagination, positions, hidden: reuse.drawn.hidden, signature, images };
  }

  for (const dual of pagination.dualDialogues) {
    for (let index = dual.left; index < dual.end; index += 1) {
      const side = index < dual.right ? "left" : "right";
      const type = elements[index]!.type;
      const style = dualDialogueRowStyles(
        type,
        side,
        {
          lastLeft: index === dual.right - 1,
          firstRight: index === dual.right,
          last: index === dual.end - 1,
        },
        dual.leftRows,
        dual.rightRows,
      );
      nodeClass(out, doc, positions, index, { class: `bv-dual bv-dual--${side}`, style });
    }
  }

  for (const [key, rows] of Object.entries(pagination.imageRows)) {
    const index = Number(key);
    const pos = positions[index]!;
    out.push(
      ...pictureDecorations(
        doc.child(index),
        pos,
        rows,
        images,
        options.pageSize,
        options.elementFormats,
      ),
    );
  }

  const pages = options.pages !== false;
  if (pages) {
    for (const [key, rows] of Object.entries(pagination.topSpace)) {
      nodeClass(out, doc, positions, Number(key), { style: `margin-top: ${rows}em` });
    }
  }

  pagination.returningSpeakers.forEach((flag, index) => {
    if (!flag) return;
    const node = doc.child(index);
    out.push(
      Decoration.widget(positions[index]! + 1 + node.content.size, autoContdElement, {
        key: "auto-contd",
        side: 1,
        marks: [],
        ignoreSelection: true,
      }),
    );
  });

  let hidden: HiddenRange[] = [];
  if (pages && options.spread) {
    const { labels, pageCount } = pagination;
    const bandsOf = (k: number): BandTexts | null =>
      options.bands ? options.bands(k + 1, labels[k] ?? String(k + 1), pageCount) : null;
    const side = options.spread;
    hidden = spreadDecorations({ doc, pagination, positions, sceneNumbers, bandsOf, side }, out);
  } else if (pages) {
    pageGapDecorations(doc, options, pagination, positions, sceneNumbers, out);
  }
  const decorations = DecorationSet.create(doc, out);
  return { decorations, pagination, positions, hidden, signature, images };
}

function pageGapDecorations(
  doc: Node,
  options: PageBreaksOptions,
  pagination: PaginationResult,
  positions: readonly number[],
  sceneNumbers: readonly (string | null)[],
  out: Decoration[],
): void {
  const { labels, pageCount } = pagination;
  const bandsOf = (k: number): BandTexts | null =>
    options.bands ? options.bands(k + 1, labels[k] ?? String(k + 1), pageCount) : null;
  for (const record of pagination.breaks) {
    const k = record.pageNumber - 1;
    const pos = positions[record.elementIndex]!;
    const node = doc.child(record.elementIndex);
    const atStart = record.lineIndex === 0;
    const gap: PageGap = {
      pageNumber: record.pageNumber,
      hasPageBefore: true,
      remainingRows: pagination.rowsPerPage - record.rowsUsed,
      more: record.more,
      sceneMore: record.sceneContinued !== null,
      continuedCue: record.continuedCue,
      sceneContinued: record.sceneContinued,
      sceneNumber:
        record.sceneElement === null ? null : (sceneNumbers[record.sceneElement] ?? null),
      manual: atStart && node.attrs.pageBreak === true,
      footer: bandsOf(k - 1)?.footer ?? null,
      header: bandsOf(k)?.header ?? null,
    };
    const label = labels[k] ?? String(record.pageNumber);
    const key = pageGapKey(gap, label, !atStart);
    const toDom = () => pageGapElement(gap);
    if (atStart) {
      out.push(Decoration.widget(pos, toDom, { key, side: -1, ignoreSelection: true }));
      nodeClass(out, doc, positions, record.elementIndex, { class: "bv-page-start" });
      if (record.elementIndex > 0) {
        nodeClass(out, doc, positions, record.elementIndex - 1, { class: "bv-page-end" });
      }
    } else {
      const at = pos + 1 + Math.min(record.offset, node.content.size);
      out.push(Decoration.widget(at, toDom, { key, side: -1, marks: [], ignoreSelection: true }));
    }
  }
  const last = positions.length - 1;
  nodeClass(out, doc, positions, last, { class: "bv-page-end" });
  const remaining = pagination.rowsPerPage - pagination.lastPageRows;
  out.push(
    Decoration.widget(doc.content.size, () => pageFillElement(remaining), {
      key: `page-fill-${remaining}`,
      side: 1,
      ignoreSelection: true,
    }),
  );
}

function changes(tr: Transaction): boolean {
  return tr.docChanged || tr.getMeta(pageBreaksKey) === repaginateMeta;
}

/**
 * The state of one document, paginated when first read: a keystroke's transaction and the ones
 * appended to it make several states, and only the last is ever drawn.
 */
class LazyPageBreaks implements PageBreaksState {
  private computed: DrawnPageBreaks | null = null;

  constructor(
    private readonly doc: Node,
    private readonly options: () => PageBreaksOptions,
    private reuse: Reuse | null,
  ) {}

  /** What a state after this one may reuse: this drawing, or the one this state would reuse. */
  next(tr: Transaction): Reuse | null {
    if (tr.getMeta(pageBreaksKey) === repaginateMeta) return null;
    if (this.computed) return { drawn: this.computed, mapping: new Mapping(tr.mapping.maps) };
    if (!this.reuse) return null;
    const mapping = new Mapping(this.reuse.mapping.maps);
    mapping.appendMapping(tr.mapping);
    return { drawn: this.reuse.drawn, mapping };
  }

  private get value(): DrawnPageBreaks {
    if (!this.computed) {
      this.computed = drawPageBreaks(this.doc, this.options(), this.reuse);
      this.reuse = null;
    }
    return this.computed;
  }

  get decorations(): DecorationSet {
    return this.value.decorations;
  }

  get pagination(): PaginationResult | null {
    return this.value.pagination;
  }

  get positions(): number[] {
    return this.value.positions;
  }

  get hidden(): HiddenRange[] {
    return this.value.hidden;
  }
}

/** The page view's plug-in; `options` is asked on every run. */
export function pageBreaksPlugin(options: () => PageBreaksOptions): Plugin<PageBreaksState> {
  return new Plugin<PageBreaksState>({
    key: pageBreaksKey,
    state: {
      init: (_, state: EditorState) => new LazyPageBreaks(state.doc, options, null),
      apply(tr, previous, _old, state) {
        if (!changes(tr)) return previous;
        const reuse = previous instanceof LazyPageBreaks ? previous.next(tr) : null;
        return new LazyPageBreaks(state.doc, options, reuse);
      },
    },
    props: {
      decorations: (state) => pageBreaksKey.getState(state)?.decorations,
    },
  });
}

/** The pagination of `state`, or null without the page view or for an empty document. */
export function paginationOf(state: EditorState): PaginationResult | null {
  return pageBreaksKey.getState(state)?.pagination ?? null;
}
