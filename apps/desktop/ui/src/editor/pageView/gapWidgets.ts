/**
 * The page view's widgets: the gap between two pages (the ending page's footer, (MORE) and
 * (CONTINUED), the new page's header, CONTINUED line and repeated cue) and the blank rest of the
 * last page. They are built from text nodes and style properties only, never from markup, so no
 * text of the document is ever parsed as HTML.
 */

import { bandSlots, type BandSlotTexts } from "../../model/pageBands";

/** What a gap between two pages shows. */
export interface PageGap {
  /** Number of the new page (from 1), or null for an end gap without a page after. */
  pageNumber: number | null;
  /** The ending page has one: false for a top gap. */
  hasPageBefore: boolean;
  /** Blank rows left on the ending page. */
  remainingRows: number;
  more: boolean;
  /** The ending page's scene runs on: "(CONTINUED)" at its foot. */
  sceneMore: boolean;
  continuedCue: readonly string[];
  sceneContinued: string | null;
  sceneNumber: string | null;
  manual: boolean;
  /** Footer of the ending page and header of the new one. */
  footer: BandSlotTexts | null;
  header: BandSlotTexts | null;
  /**
   * Rows of space after the element before the gap and before the element after it, which the
   * gap takes back with negative margins (a page ends and starts without them); 0 when none.
   */
  spaceAbove?: number;
  spaceBelow?: number;
}

/** Takes back `above` rows of space before `node` and `below` rows after it, as margins collapse. */
function takeBackSpace(node: HTMLElement, above: number, below: number): void {
  if (above > 0) node.style.marginTop = `-${above}em`;
  if (below > 0) node.style.marginBottom = `-${below}em`;
}

function span(className: string, text: string): HTMLSpanElement {
  const node = document.createElement("span");
  node.className = className;
  node.textContent = text;
  return node;
}

function bandIsEmpty(band: BandSlotTexts | null): boolean {
  return band === null || bandSlots.every((slot) => band[slot] === "");
}

/** A header or footer band, or null when all its slots are empty. */
function pageBandElement(
  band: BandSlotTexts | null,
  kind: "header" | "footer",
): HTMLDivElement | null {
  if (band === null || bandIsEmpty(band)) return null;
  const node = document.createElement("div");
  node.className = `bv-page-band bv-page-band--${kind}`;
  for (const slot of bandSlots) {
    if (band[slot] !== "") node.append(span(`bv-page-band__${slot}`, band[slot]));
  }
  return node;
}

/** The rows of repeated lines at the top of the new page. */
function continuedRows(gap: PageGap): number {
  if (gap.pageNumber === null) return 0;
  return gap.continuedCue.length + (gap.sceneContinued !== null ? 2 : 0);
}

/** The gap's widget key: everything it shows, so that an unchanged gap is kept in the page. */
export function pageGapKey(gap: PageGap, label: string, inline: boolean): string {
  const bands = [gap.footer, gap.header].map((band) =>
    band === null ? "" : bandSlots.map((slot) => band[slot]).join("|"),
  );
  const parts = [
    "page",
    String(gap.pageNumber ?? ""),
    label,
    String(gap.remainingRows),
    gap.more ? "more" : "",
    gap.sceneMore ? "scene-more" : "",
    gap.continuedCue.join("|"),
    gap.sceneContinued ?? "",
    gap.sceneNumber ?? "",
    gap.manual ? "manual" : "",
    String(gap.spaceAbove ?? 0),
    String(gap.spaceBelow ?? 0),
    ...bands,
  ];
  return parts.join("-") + (inline ? "-inline" : "");
}

/** The gap element between two pages. */
export function pageGapElement(gap: PageGap): HTMLDivElement {
  const node = document.createElement("div");
  node.className = "bv-page-gap";
  if (!gap.hasPageBefore) node.classList.add("bv-page-gap--top");
  if (gap.pageNumber === null) node.classList.add("bv-page-gap--end");
  else node.dataset.page = String(gap.pageNumber);
  node.contentEditable = "false";
  node.setAttribute("aria-hidden", "true");
  node.style.setProperty("--remaining-rows", String(gap.hasPageBefore ? gap.remainingRows : 0));
  node.style.setProperty("--cont-rows", String(continuedRows(gap)));
  takeBackSpace(node, gap.spaceAbove ?? 0, gap.spaceBelow ?? 0);

  const footer = gap.hasPageBefore ? pageBandElement(gap.footer, "footer") : null;
  const header = gap.pageNumber !== null ? pageBandElement(gap.header, "header") : null;
  if (footer) node.append(footer);
  if (header) node.append(header);
  if (gap.manual) node.append(span("bv-page-break-label", "Page break"));
  if (gap.more) node.append(span("bv-page-more", "(MORE)"));
  if (gap.sceneMore && gap.hasPageBefore) {
    node.append(span("bv-page-scene-more", "(CONTINUED)"));
  }
  if (gap.sceneContinued !== null && gap.pageNumber !== null) {
    const line = document.createElement("div");
    line.className = "bv-page-scene-contd";
    if (gap.sceneNumber !== null) {
      line.append(span("bv-page-scene-number bv-page-scene-number--left", gap.sceneNumber));
    }
    line.append(span("bv-page-scene-contd__text", gap.sceneContinued));
    if (gap.sceneNumber !== null) {
      line.append(span("bv-page-scene-number bv-page-scene-number--right", gap.sceneNumber));
    }
    node.append(line);
  }
  if (gap.continuedCue.length > 0) {
    const cue = document.createElement("div");
    cue.className = "bv-page-contd";
    for (const text of gap.continuedCue) cue.append(span("bv-page-contd__line", text));
    node.append(cue);
  }
  return node;
}

/** The blank rest of the last page, taking back `spaceAbove` rows after the last element. */
export function pageFillElement(remainingRows: number, spaceAbove = 0): HTMLDivElement {
  const node = document.createElement("div");
  node.className = "bv-page-fill";
  node.contentEditable = "false";
  node.setAttribute("aria-hidden", "true");
  node.style.setProperty("--remaining-rows", String(remainingRows));
  takeBackSpace(node, spaceAbove, 0);
  return node;
}
