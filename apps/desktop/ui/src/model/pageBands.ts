/**
 * Header and footer bands, page numbers, margins and the other page-setup values.
 *
 * `pageBandTexts` computes the six slot texts of a printed page exactly as the native PDF renderer
 * does. The `with…` setters return copies of the settings that store a value only when it differs
 * from its default, and the `…Of` readers lay a stored record over its defaults.
 */

import { untitledScreenplayName } from "./document";
import type {
  Continuations,
  DocumentSettings,
  PageBand,
  PageMargins,
  PageNumberFormat,
  PageNumberPosition,
  PageNumberStyle,
  PageSize,
  SceneNumberDisplay,
  TitlePage,
} from "./settings";
import { trimWhiteSpace } from "./unicodeText";

/** The three slots of a band. */
export type BandSlot = "left" | "center" | "right";

/** The slots in their fixed order. */
export const bandSlots: readonly BandSlot[] = ["left", "center", "right"];

/** The texts of a band's three slots on one page. */
export type BandSlotTexts = Record<BandSlot, string>;

/** The six slot texts of one page. */
export interface BandTexts {
  header: BandSlotTexts;
  footer: BandSlotTexts;
}

/** The values of the placeholders on one page. */
export interface BandContext {
  page: string;
  pages: number;
  title: string;
  author: string;
  draft: string;
  revision: string;
}

/** The placeholders with the labels and descriptions the band dialogs show. */
export const bandFields: readonly { key: keyof BandContext; label: string; description: string }[] =
  [
    { key: "page", label: "Page number", description: "This page's number, such as 12 or 12A" },
    { key: "pages", label: "Page count", description: "How many pages the script has" },
    { key: "title", label: "Title", description: "The screenplay's title" },
    { key: "author", label: "Author", description: "The writers on the title page" },
    { key: "draft", label: "Draft date", description: "The draft date on the title page" },
    { key: "revision", label: "Revision", description: "The page's revision pass and date" },
  ];

/** The page-number positions and their labels. */
export const pageNumberPositions: readonly { value: PageNumberPosition; label: string }[] = [
  { value: "top_right", label: "Top right" },
  { value: "top_center", label: "Top centre" },
  { value: "bottom_center", label: "Bottom centre" },
  { value: "bottom_right", label: "Bottom right" },
];

/** The page-number styles, each labelled by how it prints page 12. */
export const pageNumberStyles: readonly { value: PageNumberStyle; label: string }[] = [
  { value: "period", label: "12." },
  { value: "plain", label: "12" },
  { value: "dashes", label: "- 12 -" },
  { value: "word", label: "Page 12" },
];

/** The margins of a document that stores none, in inches. */
export const defaultMargins: Readonly<PageMargins> = {
  top: 1,
  bottom: 1,
  header: 0.5,
  footer: 0.5,
};

/** The continuation rules of a document that stores none. */
const defaultContinuations: Readonly<Continuations> = {
  returning_speaker: true,
  split_speeches: true,
  split_scenes: false,
};

/** The scene-number display of a document that stores none. */
export const defaultSceneNumberDisplay: Readonly<SceneNumberDisplay> = {
  left: true,
  right: true,
  left_position: 0.75,
  right_position: 7.375,
};

/** The most UTF-16 units a stored slot keeps (never more than 100 characters either). */
const maxSlotUnits = 100;

const placeholderPattern = /\{(page|pages|title|author|draft|revision)\}/g;

/**
 * The text with every placeholder ({page}, {pages}, {title}, {author}, {draft}, {revision}: exact
 * lower-case names in braces) replaced by its value. Other text in braces stays, and text put in is
 * not expanded again, so {{page}} on page 12 gives {12}.
 */
export function fillBandPlaceholders(text: string, context: BandContext): string {
  return text.replace(placeholderPattern, (_, key: keyof BandContext) => String(context[key]));
}

/** A page label as printed in a style: "12.", "12", "- 12 -" or "Page 12" (unknown: "12."). */
export function formatPageNumber(style: PageNumberStyle | undefined, label: string): string {
  switch (style) {
    case "plain":
      return label;
    case "dashes":
      return `- ${label} -`;
    case "word":
      return `Page ${label}`;
    default:
      return `${label}.`;
  }
}

/** Puts a text into a slot: an empty slot takes it, a filled one gets three blanks and the text. */
function appendToSlot(slots: BandSlotTexts, slot: BandSlot, text: string): BandSlotTexts {
  slots[slot] = slots[slot] === "" ? text : `${slots[slot]}   ${text}`;
  return slots;
}

function expandedBand(band: PageBand | undefined, context: BandContext): BandSlotTexts {
  return {
    left: fillBandPlaceholders(trimWhiteSpace(band?.left ?? ""), context),
    center: fillBandPlaceholders(trimWhiteSpace(band?.center ?? ""), context),
    right: fillBandPlaceholders(trimWhiteSpace(band?.right ?? ""), context),
  };
}

/**
 * The slot texts of the page with ordinal `page` (1 for the first page printed, whatever its label):
 * each band's slots, trimmed and expanded, unless it is page 1 and the band is not printed there;
 * then the revision label (header left or right, by the revisions header's position); then the page
 * number in its style at its position, unless page 1's number is skipped.
 */
export function pageBandTexts(
  settings: DocumentSettings,
  page: number,
  context: BandContext,
  revisionLabel?: string | null,
): BandTexts {
  const empty = (): BandSlotTexts => ({ left: "", center: "", right: "" });
  const first = page === 1;
  const texts: BandTexts = {
    header:
      !first || settings.header?.first_page === true
        ? expandedBand(settings.header, context)
        : empty(),
    footer:
      !first || settings.footer?.first_page === true
        ? expandedBand(settings.footer, context)
        : empty(),
  };
  if (revisionLabel) {
    const side = settings.revisions?.header?.position === "left" ? "left" : "right";
    appendToSlot(texts.header, side, revisionLabel);
  }
  if (settings.page_numbers === true && !(first && settings.skip_first_page_number === true)) {
    const number = formatPageNumber(settings.page_number_format?.style, context.page);
    switch (settings.page_number_format?.position) {
      case "top_center":
        appendToSlot(texts.header, "center", number);
        break;
      case "bottom_center":
        appendToSlot(texts.footer, "center", number);
        break;
      case "bottom_right":
        appendToSlot(texts.footer, "right", number);
        break;
      default:
        appendToSlot(texts.header, "right", number);
    }
  }
  return texts;
}

/** The placeholder values a document gives: its title, its writers and its draft date. */
export function documentFieldValues(document: {
  metadata?: { title?: string } | null;
  title_page?: TitlePage | null;
}): { title: string; author: string; draft: string } {
  const title =
    trimWhiteSpace(document.metadata?.title ?? "") ||
    trimWhiteSpace(document.title_page?.title ?? "") ||
    untitledScreenplayName;
  const author = (document.title_page?.authors ?? [])
    .map(trimWhiteSpace)
    .filter((name) => name !== "")
    .join(" & ");
  return { title, author, draft: trimWhiteSpace(document.title_page?.date ?? "") };
}

/** A function giving the band texts of a page for the page view, where no revision shows. */
export function makePageBandResolver(
  settings: DocumentSettings,
  values: { title: string; author: string; draft: string },
): (page: number, label: string, count: number) => BandTexts {
  return (page, label, count) =>
    pageBandTexts(settings, page, { ...values, page: label, pages: count, revision: "" }, null);
}

/** True when every slot of the band is empty after trimming. */
export function isBandEmpty(band: PageBand | null | undefined): boolean {
  return bandSlots.every((slot) => trimWhiteSpace(band?.[slot] ?? "") === "");
}

/** True when every slot is absent or the empty text (no trimming). */
export function bandHasNoText(band: PageBand | null | undefined): boolean {
  return bandSlots.every((slot) => (band?.[slot] ?? "") === "");
}

/**
 * The first `units` UTF-16 units of the text, one fewer when the cut would split a surrogate pair:
 * half a pair is no text, and the native side would refuse to save it.
 */
function cutUtf16(text: string, units: number): string {
  if (text.length <= units) return text;
  const last = text.charCodeAt(units - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? units - 1 : units);
}

/**
 * A copy of the settings storing the band under `key`: each slot on one line (runs of line breaks
 * become a blank) and cut to 100 units, blank slots removed, `first_page` kept only when true, and
 * the band removed when nothing is left. A stored band therefore always passes the native check.
 */
export function withPageBand(
  settings: DocumentSettings,
  key: "header" | "footer",
  band: PageBand,
): DocumentSettings {
  const stored: PageBand = { ...band };
  for (const slot of bandSlots) {
    const text = cutUtf16((band[slot] ?? "").replace(/[\r\n]+/g, " "), maxSlotUnits);
    if (trimWhiteSpace(text) === "") delete stored[slot];
    else stored[slot] = text;
  }
  if (stored.first_page !== true) delete stored.first_page;
  const next: DocumentSettings = { ...settings };
  if (Object.keys(stored).length === 0) delete next[key];
  else next[key] = stored;
  return next;
}

/** A copy of the settings storing the page-number format without its default values. */
export function withPageNumberFormat(
  settings: DocumentSettings,
  format: PageNumberFormat,
): DocumentSettings {
  const stored: PageNumberFormat = { ...format };
  if (stored.position === undefined || stored.position === "top_right") delete stored.position;
  if (stored.style === undefined || stored.style === "period") delete stored.style;
  const next: DocumentSettings = { ...settings };
  if (Object.keys(stored).length === 0) delete next.page_number_format;
  else next.page_number_format = stored;
  return next;
}

/** The document's margins over the defaults, key by key. */
export function marginsOf(settings: DocumentSettings): PageMargins {
  const stored = settings.margins ?? {};
  return {
    top: stored.top ?? defaultMargins.top,
    bottom: stored.bottom ?? defaultMargins.bottom,
    header: stored.header ?? defaultMargins.header,
    footer: stored.footer ?? defaultMargins.footer,
  };
}

/** True when all four margins equal the defaults exactly. */
export function isDefaultMargins(margins: PageMargins): boolean {
  return (
    margins.top === defaultMargins.top &&
    margins.bottom === defaultMargins.bottom &&
    margins.header === defaultMargins.header &&
    margins.footer === defaultMargins.footer
  );
}

/** A copy of the settings storing the margins, or none when they are the defaults. */
export function withMargins(settings: DocumentSettings, margins: PageMargins): DocumentSettings {
  const next: DocumentSettings = { ...settings };
  if (isDefaultMargins(margins)) delete next.margins;
  else {
    const { top, bottom, header, footer } = margins;
    next.margins = { top, bottom, header, footer };
  }
  return next;
}

/**
 * The first margin rule the values break, as its message, or null. A value that is not a number
 * breaks every rule it takes part in.
 */
export function validateMargins(margins: PageMargins): string | null {
  const within = (value: number, low: number, high: number) => value >= low && value <= high;
  if (!within(margins.top, 0.5, 3) || !within(margins.bottom, 0.5, 3)) {
    return "Top and bottom margins must be between 0.5 and 3 inches.";
  }
  if (!within(margins.header, 0.25, margins.top)) {
    return "The header must sit between 0.25 inches and the top margin.";
  }
  if (!within(margins.footer, 0.25, margins.bottom)) {
    return "The footer must sit between 0.25 inches and the bottom margin.";
  }
  return null;
}

/** The paper height in inches: 11 for Letter, 841.89 / 72 for A4. */
export function pageHeightInches(pageSize: PageSize): number {
  return pageSize === "a4" ? 841.89 / 72 : 11;
}

/**
 * The 12-point text rows a page holds between the top and bottom margins, at least 1. The small
 * tolerance keeps values such as 47.99999999 from inch arithmetic at 48.
 */
export function linesPerPage(pageSize: PageSize, margins: PageMargins = defaultMargins): number {
  const rows = Math.floor(
    ((pageHeightInches(pageSize) - margins.top - margins.bottom) * 72) / 12 + 0.000000001,
  );
  return Number.isFinite(rows) ? Math.max(1, rows) : 1;
}

/** The document's continuation rules over the defaults, key by key. */
export function continuationsOf(settings: DocumentSettings): Continuations {
  const stored = settings.continuations ?? {};
  return {
    returning_speaker: stored.returning_speaker ?? defaultContinuations.returning_speaker,
    split_speeches: stored.split_speeches ?? defaultContinuations.split_speeches,
    split_scenes: stored.split_scenes ?? defaultContinuations.split_scenes,
  };
}

/** A copy of the settings storing the continuation rules, or none when they are the defaults. */
export function withContinuations(
  settings: DocumentSettings,
  continuations: Continuations,
): DocumentSettings {
  const next: DocumentSettings = { ...settings };
  const { returning_speaker, split_speeches, split_scenes } = continuations;
  if (
    returning_speaker === defaultContinuations.returning_speaker &&
    split_speeches === defaultContinuations.split_speeches &&
    split_scenes === defaultContinuations.split_scenes
  ) {
    delete next.continuations;
  } else {
    next.continuations = { returning_speaker, split_speeches, split_scenes };
  }
  return next;
}

/** A copy of the settings with whole sentences on (key removed) or off (stored as false). */
export function withWholeSentences(settings: DocumentSettings, on: boolean): DocumentSettings {
  const next: DocumentSettings = { ...settings };
  if (on) delete next.whole_sentences;
  else next.whole_sentences = false;
  return next;
}

/** The document's scene-number display over the defaults, key by key. */
export function sceneNumberDisplayOf(settings: DocumentSettings): SceneNumberDisplay {
  const stored = settings.scene_number_display ?? {};
  return {
    left: stored.left ?? defaultSceneNumberDisplay.left,
    right: stored.right ?? defaultSceneNumberDisplay.right,
    left_position: stored.left_position ?? defaultSceneNumberDisplay.left_position,
    right_position: stored.right_position ?? defaultSceneNumberDisplay.right_position,
  };
}

/** What the paginator takes from the settings: continuations, whole sentences and margins. */
export interface PaginationOptions extends Continuations {
  whole_sentences: boolean;
  margins: PageMargins;
}

/** The settings' pagination options, each over its default. */
export function paginationOptions(settings: DocumentSettings): PaginationOptions {
  return {
    ...continuationsOf(settings),
    whole_sentences: settings.whole_sentences !== false,
    margins: marginsOf(settings),
  };
}
