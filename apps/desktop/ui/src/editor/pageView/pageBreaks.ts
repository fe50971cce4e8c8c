/**
 * The page view: after every document change the script is paginated again with
 * `repaginateScript` (from the page that holds the change, the earlier pages kept) and the result
 * is drawn as decorations (page gaps with bands and continuation lines, the last page's fill,
 * pictures) and as attributes of the elements themselves (dual-dialogue columns, space above a
 * page's first element, automatic scene numbers, the automatic (CONT'D); see
 * elementAttributes.ts). The earlier decorations are mapped through the change and only those
 * that differ are replaced. A page ends and starts without the space after and before the
 * elements beside its gap: the gap takes it back with negative margins, so that the elements
 * themselves keep their attributes when pages move (a class on each page's first and last
 * element would restyle and lay out two elements per page after an Enter). No style rule finds
 * an element by the gap beside it (`.bv-page-gap + …`, `:has(+ …)`): the browser would restyle
 * the whole editor whenever a gap or an element comes or goes. Neither changes the document; the
 * pagination result stays in the plug-in's state for the other parts of the editor.
 */

import { Fragment, type Node } from "prosemirror-model";
import { Plugin, PluginKey, type EditorState, type Transaction } from "prosemirror-state";
import { Mapping } from "prosemirror-transform";
import { Decoration, DecorationSet } from "prosemirror-view";
import {
  elementLayouts,
  repaginateScript,
  type PaginationResult,
  type ResumablePagination,
} from "../../pagination";
import { fillSceneNumbers } from "../../model/sceneNumbers";
import type { ElementFormats } from "../../model/elementFormats";
import type { ElementType } from "../../model/elementTypes";
import type { BandTexts } from "../../model/pageBands";
import { pictureDecorations } from "../pictures/pictureWidget";
import {
  addElementAttributes,
  elementAttributeDrawing,
  type ElementAttributeMap,
  type ElementAttributeSource,
} from "./elementAttributes";
import { drawnTogether, elementLookupSet } from "./elementLookupSet";
import { drawsTheSame } from "./sameDrawing";
import { paginationElementsAfter, type PageElements } from "./pageElements";
import { spreadDecorations, type HiddenRange } from "./spreadPages";
import { pageFillElement, pageGapElement, pageGapKey, type PageGap } from "./gapWidgets";
import { decorationOptions } from "../decorationOptions";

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
interface PageBreaksState {
  decorations: DecorationSet;
  /** Null for an empty document. */
  pagination: PaginationResult | null;
  /** Document position of each element's start. */
  positions: number[];
  /** The other column's pages in spread mode; empty otherwise. */
  hidden: HiddenRange[];
  /** The page-view attributes of whole elements, by element index; null for an empty document. */
  elementAttributes: ElementAttributeMap | null;
}

/** A document's pagination with the elements it was made from. */
interface PaginatedElements {
  pagination: PaginationResult | null;
  resumable: ResumablePagination | null;
  pageElements: PageElements;
}

/** A drawn state with what its decorations were built from, for reuse after the next edit. */
interface DrawnPageBreaks extends PageBreaksState, PaginatedElements {
  images: unknown;
  spread: boolean;
}

/** An earlier drawing and the changes made since. */
interface Reuse {
  drawn: DrawnPageBreaks;
  mapping: Mapping;
}

/** The page view's key: other plug-ins read the pagination through it. */
export const pageBreaksKey = new PluginKey<PageBreaksState>("brevane-page-breaks");

/**
 * Meta under `pageBreaksKey` that paginates again without a document change: the string asks the
 * plug-in's options afresh, an object gives the options from then on.
 */
const repaginateMeta = "repaginate";
type RepaginateMeta = typeof repaginateMeta | { options: PageBreaksOptions };

/**
 * `tr` marked to paginate again, under `options` from then on; without them the plug-in's
 * `options` is asked once more, as the transaction is applied.
 */
export function repaginate(tr: Transaction, options?: PageBreaksOptions): Transaction {
  const meta: RepaginateMeta = options ? { options } : repaginateMeta;
  return tr.setMeta(pageBreaksKey, meta);
}

/** The meta of `tr` asking to paginate again, or undefined. */
function repaginateMetaOf(tr: Transaction): RepaginateMeta | undefined {
  const meta: unknown = tr.getMeta(pageBreaksKey);
  if (meta === repaginateMeta) return meta;
  if (typeof meta === "object" && meta !== null && "options" in meta) {
    return meta as RepaginateMeta;
  }
  return undefined;
}

/** A state config starting the page view on `options` instead of asking the plug-in's. */
export interface PageOptionsConfig {
  pageOptions?: PageBreaksOptions;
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

function sceneNumberAttributes(
  doc: Node,
  { elements }: PageElements,
  automatic: boolean,
  out: Map<number, Record<string, string>>,
): (string | null)[] {
  const headings: number[] = [];
  const stored: (string | null)[] = [];
  elements.forEach((element, index) => {
    if (element.type !== "scene_heading") return;
    headings.push(index);
    const number: unknown = doc.child(index).attrs.sceneNumber;
    stored.push(typeof number === "string" && number !== "" ? number : null);
  });
  const filled = fillSceneNumbers(stored, automatic);
  const byElement = new Array<string | null>(elements.length).fill(null);
  headings.forEach((index, k) => {
    byElement[index] = filled[k] ?? null;
    if (stored[k] === null && filled[k] != null) {
      addElementAttributes(out, index, {
        "data-scene-number": filled[k],
        "data-scene-number-auto": "true",
      });
    }
  });
  return byElement;
}

/** The decorations of `doc` under `options`, with the pagination they come from. */
export function pageBreakDecorations(doc: Node, options: PageBreaksOptions): PageBreaksState {
  return drawPageBreaks(doc, options, null, paginateElements(doc, options, null));
}

/** `doc` paginated, from the page of the first change since `reuse` was drawn. */
function paginateElements(
  doc: Node,
  options: PageBreaksOptions,
  reuse: Reuse | null,
): PaginatedElements {
  const pageElements = paginationElementsAfter(reuse?.drawn.pageElements ?? null, doc);
  const { elements } = pageElements;
  const empty = elements.length === 0 || (elements.length === 1 && elements[0]!.text === "");
  if (empty && doc.firstChild?.attrs.image == null) {
    return { pagination: null, resumable: null, pageElements };
  }
  const resumable = repaginateScript(
    reuse?.drawn.resumable ?? null,
    elements,
    options.pageSize,
    {
      ...options.continuations,
      whole_sentences: options.wholeSentences !== false,
      margins: options.margins,
    },
    options.elementFormats,
  );
  return { pagination: resumable.result, resumable, pageElements };
}

function drawPageBreaks(
  doc: Node,
  options: PageBreaksOptions,
  reuse: Reuse | null,
  paginated: PaginatedElements,
): DrawnPageBreaks {
  const { pagination, resumable, pageElements } = paginated;
  const { elements, positions } = pageElements;
  const images: unknown = doc.attrs.images;
  if (!pagination) {
    return {
      decorations: DecorationSet.empty,
      hidden: [],
      elementAttributes: null,
      positions,
      images,
      spread: false,
      ...paginated,
    };
  }
  const spread = options.pages !== false && options.spread !== undefined;
  // Spread mode keeps hidden ranges by position, so it always draws afresh; so do new pictures.
  const reusable = reuse && !spread && !reuse.drawn.spread && reuse.drawn.images === images;
  const earlier = reusable ? reuse.drawn : null;
  if (
    reusable &&
    earlier?.pagination &&
    drawsTheSame(earlier.pageElements.doc, earlier.pagination, doc, pagination)
  ) {
    return {
      ...earlier,
      decorations: elementLookupSet(earlier.decorations.map(reuse.mapping, doc)),
      pagination,
      positions,
      resumable,
      pageElements,
    };
  }
  const out: Decoration[] = [];
  // Widgets standing between two elements, kept apart: see `addBetweenElements`.
  const between: Decoration[] = [];
  const elementAttributes = new Map<number, Record<string, string>>();
  const sceneNumbers = sceneNumberAttributes(
    doc,
    pageElements,
    options.autoSceneNumbers === true,
    elementAttributes,
  );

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
      addElementAttributes(elementAttributes, index, { class: `bv-dual bv-dual--${side}`, style });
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
      addElementAttributes(elementAttributes, Number(key), { style: `margin-top: ${rows}em` });
    }
  }

  // The style sheet draws the automatic (CONT'D) after the cue's text: a widget inside each of
  // thousands of cues would make ProseMirror compare every element with every such widget.
  pagination.returningSpeakers.forEach((flag, index) => {
    if (flag) addElementAttributes(elementAttributes, index, { "data-auto-contd": "true" });
  });

  let hidden: HiddenRange[] = [];
  if (pages && options.spread) {
    const { labels, pageCount } = pagination;
    const bandsOf = (k: number): BandTexts | null =>
      options.bands ? options.bands(k + 1, labels[k] ?? String(k + 1), pageCount) : null;
    const side = options.spread;
    hidden = spreadDecorations({ doc, pagination, positions, sceneNumbers, bandsOf, side }, out);
  } else if (pages) {
    pageGapDecorations(doc, options, pagination, pageElements, sceneNumbers, out, between);
  }
  const decorations = elementLookupSet(
    reusable
      ? replaceChanged(reuse.drawn.decorations.map(reuse.mapping, doc), doc, out, between)
      : addBetweenElements(DecorationSet.create(doc, out), doc, between),
  );
  return {
    decorations,
    pagination,
    positions,
    hidden,
    elementAttributes,
    resumable,
    pageElements,
    images,
    spread,
  };
}

/** Where a decoration stands and what it draws: equal keys draw the same thing. */
export function decorationKey(decoration: Decoration): string {
  return `${decoration.from}-${decoration.to}-${decorationOptions(decoration).key ?? ""}`;
}

/**
 * `set` with `widgets` added, each standing between two elements of `doc` (or after the last).
 * They are added against an empty copy of the document: such widgets belong to the top level
 * whatever its children are, and adding them against the document itself compares every widget
 * with every element, which makes opening cost the square of the script's length.
 */
function addBetweenElements(set: DecorationSet, doc: Node, widgets: Decoration[]): DecorationSet {
  return widgets.length === 0 ? set : set.add(doc.copy(Fragment.empty), widgets);
}

/**
 * `mapped` (the earlier decorations mapped through the change) with those that are not wanted
 * taken out and the missing ones put in; the rest stay as they are, so the view keeps their
 * drawing. `wanted` holds the decorations inside elements or on them, `between` the widgets
 * between elements.
 */
function replaceChanged(
  mapped: DecorationSet,
  doc: Node,
  wanted: Decoration[],
  between: Decoration[],
): DecorationSet {
  const present = new Map<string, Decoration[]>();
  for (const decoration of mapped.find()) {
    const key = decorationKey(decoration);
    const list = present.get(key);
    if (list) list.push(decoration);
    else present.set(key, [decoration]);
  }
  const missing = (decorations: Decoration[]) =>
    decorations.filter((decoration) => {
      const same = present.get(decorationKey(decoration));
      if (!same || same.length === 0) return true;
      same.pop();
      return false;
    });
  const added = missing(wanted);
  const addedBetween = missing(between);
  const removed = [...present.values()].flat();
  if (removed.length === 0 && added.length === 0 && addedBetween.length === 0) return mapped;
  return addBetweenElements(mapped.remove(removed).add(doc, added), doc, addedBetween);
}

function pageGapDecorations(
  doc: Node,
  options: PageBreaksOptions,
  pagination: PaginationResult,
  { elements, positions }: PageElements,
  sceneNumbers: readonly (string | null)[],
  out: Decoration[],
  between: Decoration[],
): void {
  const { labels, pageCount, breaks } = pagination;
  const bandsOf = (k: number): BandTexts | null =>
    options.bands ? options.bands(k + 1, labels[k] ?? String(k + 1), pageCount) : null;
  const layouts = elementLayouts(options.pageSize, options.elementFormats);
  // Gaps standing between two elements, and whether the one before or after stands at the same
  // place: of a run of such gaps the first takes back the space after the element before it, the
  // last the space before the element after it (unless that element keeps space at the page top).
  const standsBetween = (k: number) => {
    const record = breaks[k];
    return record !== undefined && record.lineIndex === 0 && record.elementIndex > 0;
  };
  breaks.forEach((record, k) => {
    const pageIndex = record.pageNumber - 1;
    const pos = positions[record.elementIndex]!;
    const node = doc.child(record.elementIndex);
    const atStart = record.lineIndex === 0;
    const edge = atStart && record.elementIndex > 0;
    const sameAs = (other: number) =>
      standsBetween(other) && breaks[other]!.elementIndex === record.elementIndex;
    const type = elements[record.elementIndex]!.type;
    const keepsTopSpace = pagination.topSpace[record.elementIndex] !== undefined;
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
      footer: bandsOf(pageIndex - 1)?.footer ?? null,
      header: bandsOf(pageIndex)?.header ?? null,
      spaceAbove:
        edge && !sameAs(k - 1) ? layouts[elements[record.elementIndex - 1]!.type].spaceAfter : 0,
      spaceBelow: edge && !sameAs(k + 1) && !keepsTopSpace ? layouts[type].spaceBefore : 0,
    };
    const label = labels[pageIndex] ?? String(record.pageNumber);
    const key = pageGapKey(gap, label, !atStart);
    const toDom = () => pageGapElement(gap);
    if (atStart) {
      between.push(Decoration.widget(pos, toDom, { key, side: -1, ignoreSelection: true }));
    } else {
      const at = pos + 1 + Math.min(record.offset, node.content.size);
      out.push(Decoration.widget(at, toDom, { key, side: -1, marks: [], ignoreSelection: true }));
    }
  });
  const remaining = pagination.rowsPerPage - pagination.lastPageRows;
  const last = elements[elements.length - 1];
  const spaceAbove = last ? layouts[last.type].spaceAfter : 0;
  between.push(
    Decoration.widget(doc.content.size, () => pageFillElement(remaining, spaceAbove), {
      key: `page-fill-${remaining}-${spaceAbove}`,
      side: 1,
      ignoreSelection: true,
    }),
  );
}

function changes(tr: Transaction): boolean {
  return tr.docChanged || repaginateMetaOf(tr) !== undefined;
}

/**
 * The state of one document under the page options it holds, paginated when first read and drawn
 * when its drawing is first read: a keystroke's transaction and the ones appended to it make
 * several states, and only the last is ever drawn; a long script's page count is read before its
 * first pages are shown, its drawing only once the rest of it is. The options come with the state
 * (from the plug-in's start or a repaginate meta), so when it is read does not change its pages.
 */
class LazyPageBreaks implements PageBreaksState {
  private computed: DrawnPageBreaks | null = null;
  private paginated: PaginatedElements | null = null;

  constructor(
    private readonly doc: Node,
    readonly options: PageBreaksOptions,
    private reuse: Reuse | null,
  ) {}

  /** What a state after this one may reuse: this drawing, or the one this state would reuse. */
  next(tr: Transaction): Reuse | null {
    if (repaginateMetaOf(tr) !== undefined) return null;
    if (this.computed) return { drawn: this.computed, mapping: new Mapping(tr.mapping.maps) };
    if (!this.reuse) return null;
    const mapping = new Mapping(this.reuse.mapping.maps);
    mapping.appendMapping(tr.mapping);
    return { drawn: this.reuse.drawn, mapping };
  }

  private paginate(): PaginatedElements {
    this.paginated ??= paginateElements(this.doc, this.options, this.reuse);
    return this.paginated;
  }

  private get paginatedElements(): PaginatedElements {
    return this.computed ?? this.paginate();
  }

  private get value(): DrawnPageBreaks {
    if (!this.computed) {
      const elements = this.paginate();
      this.computed = drawPageBreaks(this.doc, this.options, this.reuse, elements);
      this.reuse = null;
      this.paginated = null;
    }
    return this.computed;
  }

  get decorations(): DecorationSet {
    return this.value.decorations;
  }

  get pagination(): PaginationResult | null {
    return this.paginatedElements.pagination;
  }

  get positions(): number[] {
    return this.paginatedElements.pageElements.positions;
  }

  get hidden(): HiddenRange[] {
    return this.value.hidden;
  }

  get elementAttributes(): ElementAttributeMap | null {
    return this.value.elementAttributes;
  }
}

const attributeSource: ElementAttributeSource = {
  attributes: (state) => pageBreaksKey.getState(state)?.elementAttributes ?? null,
  positions: (state) => pageBreaksKey.getState(state)?.positions ?? [],
};

/**
 * The page view's plug-in; `options` is asked when a state starts (unless its config brings
 * `pageOptions`) and on a repaginate meta without options. `drawnWith` answers the decorations of
 * another plug-in (the spelling underlines) that the page view draws with its own as one set.
 */
export function pageBreaksPlugin(
  options: () => PageBreaksOptions,
  drawnWith?: (state: EditorState) => DecorationSet | null,
): Plugin<PageBreaksState> {
  const attributes = elementAttributeDrawing(attributeSource);
  return new Plugin<PageBreaksState>({
    key: pageBreaksKey,
    state: {
      init: (config, state: EditorState) =>
        new LazyPageBreaks(state.doc, (config as PageOptionsConfig).pageOptions ?? options(), null),
      apply(tr, previous, _old, state) {
        if (!changes(tr)) return previous;
        const meta = repaginateMetaOf(tr);
        let next: PageBreaksOptions;
        if (typeof meta === "object") next = meta.options;
        else if (meta === undefined && previous instanceof LazyPageBreaks) next = previous.options;
        else next = options();
        const reuse = previous instanceof LazyPageBreaks ? previous.next(tr) : null;
        return new LazyPageBreaks(state.doc, next, reuse);
      },
    },
    props: {
      decorations: (state) => {
        // Asked once per drawing, before it: the element attributes go onto the DOM first.
        attributes.beforeDraw(state);
        return drawnTogether(drawnWith?.(state), pageBreaksKey.getState(state)?.decorations);
      },
      nodeViews: { screenplay_element: attributes.nodeView },
    },
    view: attributes.pluginView,
  });
}

/** The page options `state`'s pagination was made with, or null without the page view. */
export function pageOptionsIn(state: EditorState): PageBreaksOptions | null {
  const value = pageBreaksKey.getState(state);
  return value instanceof LazyPageBreaks ? value.options : null;
}

/** The pagination of `state`, or null without the page view or for an empty document. */
export function paginationOf(state: EditorState): PaginationResult | null {
  return pageBreaksKey.getState(state)?.pagination ?? null;
}
