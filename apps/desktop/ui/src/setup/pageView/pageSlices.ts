/**
 * The screenplay as printed pages, from the user interface's pagination, without the editor:
 * which stretch of which element's display text stands on each page, with what the page repeats
 * at its top and shows at its bottom.
 */

import { cueWithExtensions } from "../../model/cues";
import type { ScreenplayElement } from "../../model/document";
import type { BreakRecord } from "../../pagination";

/** One element's stretch on a page: [from, to) of its display text, in UTF-16 code units. */
export interface PagePiece {
  index: number;
  from: number;
  to: number;
}

/** One printed page. */
interface PageSlice {
  label: string;
  pieces: PagePiece[];
  /** The lines repeated at the top of the page (a cue with "(CONT'D)"); empty for page 1. */
  continuedCue: string[];
  /** The scene-continued text for the top of the page, or null. */
  sceneContinued: string | null;
  /** The page ends with "(MORE)". */
  more: boolean;
  /** The page ends with "(CONTINUED)". */
  sceneMore: boolean;
}

/** What `pageSlices` reads of the pagination. */
export interface SlicedPagination {
  pageCount: number;
  breaks: readonly Pick<
    BreakRecord,
    "elementIndex" | "lineIndex" | "offset" | "continuedCue" | "sceneContinued" | "more"
  >[];
  labels: readonly string[];
}

/** The text an element shows: a cue with its extensions, else its text. */
export function elementDisplayText(
  element: Pick<ScreenplayElement, "type" | "text" | "character_extensions">,
): string {
  if (element.type !== "character") return element.text;
  return cueWithExtensions(element.text, element.character_extensions ?? []);
}

/** The page slices of `elements` under `pagination`. */
export function pageSlices(
  elements: readonly ScreenplayElement[],
  pagination: SlicedPagination,
): PageSlice[] {
  const slices: PageSlice[] = [];
  const lastElement = elements.length - 1;
  for (let p = 0; p < pagination.pageCount; p += 1) {
    const opening = p > 0 ? pagination.breaks[p - 1] : undefined;
    const closing = pagination.breaks[p];
    const first = opening?.elementIndex ?? 0;
    const last = Math.min(closing?.elementIndex ?? lastElement, lastElement);
    const pieces: PagePiece[] = [];
    for (let index = first; index <= last; index += 1) {
      if (closing && index === closing.elementIndex && closing.lineIndex === 0) continue;
      const n = elementDisplayText(elements[index]!).length;
      const from = opening && index === opening.elementIndex ? Math.min(opening.offset, n) : 0;
      const to = closing && index === closing.elementIndex ? Math.min(closing.offset, n) : n;
      if (to < from || (to === from && from !== 0)) continue;
      pieces.push({ index, from, to });
    }
    slices.push({
      label: pagination.labels[p] ?? String(p + 1),
      pieces,
      continuedCue: opening ? [...opening.continuedCue] : [],
      sceneContinued: opening?.sceneContinued ?? null,
      more: closing?.more ?? false,
      sceneMore: closing !== undefined && closing.sceneContinued !== null,
    });
  }
  return slices;
}
