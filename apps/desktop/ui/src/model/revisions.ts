/**
 * Revision colours and passes: the ten standard colours, the colour orders that name the n-th
 * pass, which passes are shown, the next pass, the header text of revised pages, and the revisions
 * block reduced to the keys that differ from their defaults. The native side holds the same
 * colours, orders and header text.
 */

import { formatDisplayDate, isoDate } from "./dates";
import type { ScreenplayElement } from "./document";
import type {
  DocumentSettings,
  RevisionColor,
  RevisionHeader,
  RevisionPreset,
  Revisions,
  RevisionSet,
} from "./settings";
import { trimWhiteSpace } from "./unicodeText";

/** The ten standard revision colours by row: White 0, Blue 1, …, Tan 9. */
export const revisionColors: readonly { name: string; color: string; page_color: string }[] = [
  { name: "White", color: "#6b7280", page_color: "#ffffff" },
  { name: "Blue", color: "#2563c9", page_color: "#c6edfe" },
  { name: "Pink", color: "#cc3d7a", page_color: "#fdccd4" },
  { name: "Yellow", color: "#a37f00", page_color: "#fdffab" },
  { name: "Green", color: "#23874a", page_color: "#d1fed0" },
  { name: "Goldenrod", color: "#b7791f", page_color: "#facd39" },
  { name: "Buff", color: "#9a6b3b", page_color: "#fced9d" },
  { name: "Salmon", color: "#d0573a", page_color: "#f8ae8e" },
  { name: "Cherry", color: "#b3263e", page_color: "#fba4b4" },
  { name: "Tan", color: "#8a6a3f", page_color: "#fdf1c7" },
];

/** The labels of the colour orders. */
export const revisionOrderLabels: Readonly<Record<RevisionPreset, string>> = {
  wga: "Industry standard (WGA)",
  final_draft: "Final Draft",
  custom: "This production's own order",
};

/**
 * The prefix naming a colour's cycle: "" for cycle 0, "2nd " for 1, "3rd " for 2, otherwise the
 * cycle + 1 and "th " (cycle 20 gives "21th ": stored pass names were made so and must match).
 */
export function ordinalPrefix(cycle: number): string {
  if (cycle === 0) return "";
  if (cycle === 1) return "2nd ";
  if (cycle === 2) return "3rd ";
  return `${cycle + 1}th `;
}

function standardColor(row: number, cycle: number): RevisionColor {
  const standard = revisionColors[row % revisionColors.length] ?? revisionColors[0]!;
  return {
    name: `${ordinalPrefix(cycle)}${standard.name} Rev.`,
    color: standard.color,
    page_color: standard.page_color,
  };
}

/**
 * The style of the pass with zero-based index n (the pass created when n passes exist): a custom
 * order with colours takes entry n mod k (its other keys copied along) after the ordinal of n div
 * k; "final_draft" takes Blue … Tan, then White … Tan again from "2nd"; anything else takes Blue …
 * Cherry in cycles.
 */
export function revisionColorFor(
  preset: RevisionPreset | undefined,
  customOrder: readonly RevisionColor[] | undefined,
  n: number,
): RevisionColor {
  const index = Math.max(0, Math.floor(n)) || 0;
  const custom = customOrder ?? [];
  if (preset === "custom" && custom.length > 0) {
    const entry = custom[index % custom.length]!;
    return { ...entry, name: ordinalPrefix(Math.floor(index / custom.length)) + entry.name };
  }
  if (preset === "final_draft") {
    if (index < 9) return standardColor(index + 1, 0);
    return standardColor((index - 9) % 10, Math.floor((index - 9) / 10) + 1);
  }
  return standardColor((index % 8) + 1, Math.floor(index / 8));
}

/** The passes of a revisions block; none when the block or its `sets` is absent. */
export function revisionSetsOf(revisions: Revisions | null | undefined): RevisionSet[] {
  return revisions?.sets ?? [];
}

/** The pass whose id is the block's `current`, or null. */
export function currentRevisionSet(revisions: Revisions | null | undefined): RevisionSet | null {
  if (revisions?.current == null) return null;
  return revisionSetsOf(revisions).find((pass) => pass.id === revisions.current) ?? null;
}

/** The pass new edits are marked with: the current pass unless it has been issued. */
export function openRevisionSet(revisions: Revisions | null | undefined): RevisionSet | null {
  const pass = currentRevisionSet(revisions);
  return pass && pass.issued == null ? pass : null;
}

/**
 * True when marks of the pass show under the block's `shown` mode: every pass under "all" (the
 * default) and "collated", only the current one under "active", only `shown_pass` under "pass",
 * none under "none".
 */
export function isRevisionPassShown(
  revisions: Revisions | null | undefined,
  passId: number,
): boolean {
  switch (revisions?.shown ?? "all") {
    case "active":
      return passId === revisions?.current;
    case "pass":
      return passId === revisions?.shown_pass;
    case "none":
      return false;
    default:
      return true;
  }
}

/**
 * Of the given pass ids (nulls skipped), the one latest in the pass list; an id not in the list
 * ranks before every listed pass, and among equals the first given wins. Null when none is given.
 */
export function latestPassOf(
  passIds: readonly (number | null | undefined)[],
  passes: readonly RevisionSet[],
): number | null {
  let latest: number | null = null;
  let latestRank = -2;
  for (const id of passIds) {
    if (id == null) continue;
    const rank = passes.findIndex((pass) => pass.id === id);
    if (rank > latestRank) {
      latest = id;
      latestRank = rank;
    }
  }
  return latest;
}

/** `latestPassOf` over the ids whose passes are shown under the block's mode. */
export function latestShownPass(
  passIds: readonly (number | null | undefined)[],
  revisions: Revisions | null | undefined,
): number | null {
  const shown = passIds.filter((id) => id != null && isRevisionPassShown(revisions, id));
  return latestPassOf(shown, revisionSetsOf(revisions));
}

/**
 * The pass a mark is drawn in. Collated pages show only the marks of their own pass (the page's
 * latest), so a mark there shows the page's pass when it carries it and nothing otherwise; every
 * other mode shows the mark's latest shown pass.
 */
export function markPassToShow(
  markPassIds: readonly (number | null | undefined)[],
  pagePass: number | null,
  revisions: Revisions | null | undefined,
): number | null {
  if (revisions?.shown === "collated") {
    return pagePass != null && markPassIds.includes(pagePass) ? pagePass : null;
  }
  return latestShownPass(markPassIds, revisions);
}

/**
 * The next pass of the block, not yet added to it: id one above the highest (1 for the first), name
 * and colours from the block's colour order at the number of passes, mark "*", started on `started`.
 */
export function newRevisionSet(
  revisions: Revisions | null | undefined,
  started: string = isoDate(),
): RevisionSet {
  const passes = revisionSetsOf(revisions);
  const id = passes.reduce((highest, pass) => Math.max(highest, pass.id), 0) + 1;
  const style = revisionColorFor(revisions?.preset, revisions?.custom_order, passes.length);
  return {
    id,
    name: style.name,
    color: style.color,
    page_color: style.page_color,
    mark: "*",
    started,
  };
}

/**
 * A copy of the settings whose `revisions` holds only the keys of `revisions` that differ from
 * their defaults, or no `revisions` key when none does. Keys the block does not declare stay.
 */
export function compactRevisions(
  settings: DocumentSettings,
  revisions: Revisions,
): DocumentSettings {
  const block: Revisions = { ...revisions };
  const passes = revisionSetsOf(revisions);
  if (block.mode === false || block.mode === undefined) delete block.mode;
  if (block.current == null || !passes.some((pass) => pass.id === block.current)) {
    delete block.current;
  }
  if (block.sets?.length === 0) delete block.sets;
  if (block.preset === undefined || block.preset === "wga") delete block.preset;
  if (block.custom_order?.length === 0) delete block.custom_order;
  if (block.shown === undefined || block.shown === "all") delete block.shown;
  if (block.shown_pass == null) delete block.shown_pass;
  if (block.text_color !== false) delete block.text_color;
  if (block.marks !== false) delete block.marks;
  if (block.page_color === false || block.page_color === undefined) delete block.page_color;
  if (block.print_page_color === false || block.print_page_color === undefined) {
    delete block.print_page_color;
  }
  if (block.header !== undefined) {
    const header: RevisionHeader = { ...block.header };
    if (header.pages === undefined || header.pages === "revised") delete header.pages;
    if (header.style === undefined || header.style === "short") delete header.style;
    if (!header.custom) delete header.custom;
    if (header.position === undefined || header.position === "right") delete header.position;
    if (Object.keys(header).length === 0) delete block.header;
    else block.header = header;
  }
  const next: DocumentSettings = { ...settings };
  if (Object.keys(block).length === 0) delete next.revisions;
  else next.revisions = block;
  return next;
}

/** The date a pass is labelled with: its `issued` date when present, else its `started` date. */
function passDate(pass: RevisionSet): string | undefined {
  return pass.issued ?? pass.started;
}

/** Every occurrence of `from` replaced by `to`, the replacement taken literally. */
const replaceAll = (text: string, from: string, to: string) => text.split(from).join(to);

/**
 * The header text of a page revised in the pass: "Blue Rev. 03/14/2025" (short, the default),
 * "BLUE REVISIONS — 03/14/2025" (long), or the header's template with {PASS}, {pass} and {date}
 * filled in (custom). Dates show as mm/dd/yyyy.
 */
export function revisionPassLabel(
  pass: RevisionSet,
  header: RevisionHeader | null | undefined,
): string {
  const stored = passDate(pass);
  const date = stored == null ? "" : formatDisplayDate(stored);
  const name = trimWhiteSpace(pass.name);
  switch (header?.style) {
    case "long": {
      let base = name;
      if (base.endsWith("Rev.")) base = base.slice(0, -4);
      else if (base.endsWith("Revision")) base = base.slice(0, -8);
      const text = `${trimWhiteSpace(base).toUpperCase()} REVISIONS`;
      return date === "" ? text : `${text} \u2014 ${date}`;
    }
    case "custom": {
      let text = replaceAll(header.custom ?? "", "{PASS}", name.toUpperCase());
      text = replaceAll(text, "{pass}", name);
      text = replaceAll(text, "{date}", date);
      return trimWhiteSpace(text);
    }
    default:
      return [name, date].filter((part) => part !== "").join(" ");
  }
}

/**
 * The number of revision marks (of one pass, or of all when no pass is given) and of the elements
 * holding at least one.
 */
export function countRevisionMarks(
  elements: readonly ScreenplayElement[],
  passId?: number | null,
): { marks: number; elements: number } {
  let marks = 0;
  let marked = 0;
  for (const element of elements) {
    const count = (element.revisions ?? []).filter(
      (mark) => passId == null || mark.set === passId,
    ).length;
    marks += count;
    if (count > 0) marked += 1;
  }
  return { marks, elements: marked };
}
