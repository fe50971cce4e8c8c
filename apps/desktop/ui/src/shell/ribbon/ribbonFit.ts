// Fitting a tab's groups into the width of the ribbon: when the groups side by side are wider
// than the panel, groups fold one at a time into a drop-down button, in a fixed order, until the
// rest fits. Groups a writer needs least while writing fold first; the element picker, which
// follows the caret, and the way between the views stay out longest, the Views group last.

/** How late a group folds: a lower rank folds first. Groups not listed rank 1. */
const foldRanks: Readonly<Record<string, number>> = {
  Proofing: 0,
  "Title Page": 0,
  Share: 0,
  Brevane: 0,
  Theme: 0,
  Names: 0,
  Collaboration: 0,
  "Media & Notes": 0,
  Font: 2,
  "Script Elements": 3,
  Views: 4,
};

/** A folded group's width before its button has been measured. */
const foldedWidthGuess = 64;

/** One group of the shown tab, in the order the panel lays the groups out. */
export interface GroupWidth {
  label: string;
  /** Its width with its controls shown; null before it has been measured. */
  full: number | null;
  /** Its width as a drop-down button; null before it has been measured. */
  folded: number | null;
}

/** The order the groups of a tab fold in: by rank, and within a rank from the right end. */
export function foldOrder(labels: readonly string[]): string[] {
  const rank = (label: string) => foldRanks[label] ?? 1;
  return [...labels].reverse().sort((a, b) => rank(a) - rank(b));
}

/**
 * The groups to fold so that the tab fits into `available` pixels: groups are folded in
 * `foldOrder` until the rest fits, passing over any whose button is no narrower than the group;
 * then the folded groups that fit into the room left over come back out, the last folded first.
 * A group never measured with its controls shown is taken as fitting, so that it gets shown and
 * measured. When even all folded do not fit, all that gain room fold.
 */
export function foldedGroups(groups: readonly GroupWidth[], available: number): Set<string> {
  const order = foldOrder(groups.map((group) => group.label));
  const byLabel = new Map(groups.map((group) => [group.label, group]));
  const saving = (label: string) => {
    const group = byLabel.get(label)!;
    return (group.full ?? 0) - (group.folded ?? foldedWidthGuess);
  };
  // Half a pixel of slack: measured widths are fractional.
  const room = available + 0.5;
  let total = 0;
  for (const group of groups) total += group.full ?? 0;
  const folded: string[] = [];
  for (const label of order) {
    if (total <= room) break;
    if (saving(label) <= 0) continue;
    total -= saving(label);
    folded.push(label);
  }
  for (const label of [...folded].reverse()) {
    if (total + saving(label) > room) continue;
    total += saving(label);
    folded.splice(folded.indexOf(label), 1);
  }
  return new Set(folded);
}

/** Whether two sets of folded groups are the same. */
export function sameGroups(a: ReadonlySet<string>, b: ReadonlySet<string>): boolean {
  return a.size === b.size && [...a].every((label) => b.has(label));
}

/** The icon each group's drop-down button shows, by group label; others show `groupIconFallback`. */
export const groupIcons: Readonly<Record<string, string>> = {
  Screenplay: "new",
  Save: "save",
  Share: "export",
  Brevane: "info",
  Proofing: "spelling",
  Clipboard: "paste",
  History: "undo",
  Font: "underline",
  Insert: "scene",
  "Script Elements": "scene",
  "Title Page": "titlePage",
  Views: "script",
  Find: "find",
  "Go To": "goTo",
  "Change Case": "templates",
  Layout: "margins",
  Panels: "navigator",
  Outline: "outlineBar",
  Zoom: "zoomIn",
  Theme: "system",
  Split: "splitVertical",
  Story: "scene",
  Dialogue: "dialogue",
  Acts: "newAct",
  Script: "scriptTitle",
  Other: "general",
  Page: "pageBreak",
  "Media & Notes": "image",
  "Page Size": "page",
  Numbering: "sceneNumbers",
  Planning: "beatBoard",
  Protection: "lock",
  Reports: "report",
  Characters: "character",
  Names: "names",
  Collaboration: "collaborate",
  Revisions: "revision",
  Issue: "issue",
  Scenes: "sceneNumbers",
  Pages: "lock",
  Cast: "castList",
  Breakdown: "schedule",
  Help: "guide",
};

/** The icon of a group without one of its own in `groupIcons`. */
export const groupIconFallback = "details";
