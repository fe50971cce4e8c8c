/**
 * The Revision Colors dialog's working copy of the revisions block: its start from the document's
 * block, the checks that hold Save back, the texts of its counts and confirmations, and the block
 * Save hands back.
 */

import { formatDisplayDate } from "../../model/dates";
import { newRevisionSet, revisionSetsOf } from "../../model/revisions";
import type {
  RevisionColor,
  RevisionHeader,
  RevisionPreset,
  Revisions,
  RevisionSet,
  RevisionsShown,
} from "../../model/settings";
import { trimWhiteSpace } from "../../model/unicodeText";

export interface MarkCount {
  marks: number;
  elements: number;
}

export interface WorkingRevisions {
  passes: RevisionSet[];
  current: number | null;
  mode: boolean;
  preset: RevisionPreset;
  customOrder: RevisionColor[];
  shown: RevisionsShown;
  shownPass: number | null;
  textColor: boolean;
  marks: boolean;
  pageColor: boolean;
  printPageColor: boolean;
  header: RevisionHeader;
}

export const revisionsShownLabels: readonly [RevisionsShown, string][] = [
  ["active", "The current pass only"],
  ["all", "All passes (each line its newest)"],
  ["collated", "Collated (each page its newest pass)"],
  ["pass", "One pass…"],
  ["none", "Hide revisions"],
];

/** True for exactly one character (code point) that is not white space. */
export function isValidRevisionMark(mark: string): boolean {
  return [...mark].length === 1 && trimWhiteSpace(mark) !== "";
}

/** "no marks", "1 mark on 1 line", "3 marks on 2 lines". */
export function describeMarkCount(count: MarkCount): string {
  if (count.marks === 0) return "no marks";
  const marks = `${count.marks} ${count.marks === 1 ? "mark" : "marks"}`;
  return `${marks} on ${count.elements} ${count.elements === 1 ? "line" : "lines"}`;
}

export function startWorking(initial: Revisions | null | undefined): WorkingRevisions {
  return {
    passes: revisionSetsOf(initial).map((pass) => ({ ...pass })),
    current: initial?.current ?? null,
    mode: initial?.mode === true,
    preset: initial?.preset ?? "wga",
    customOrder: (initial?.custom_order ?? []).map((entry) => ({ ...entry })),
    shown: initial?.shown ?? "all",
    shownPass: initial?.shown_pass ?? initial?.current ?? null,
    textColor: initial?.text_color !== false,
    marks: initial?.marks !== false,
    pageColor: initial?.page_color === true,
    printPageColor: initial?.print_page_color === true,
    header: { ...initial?.header },
  };
}

/** The pass Add would append now. */
export function nextPass(working: WorkingRevisions): RevisionSet {
  return newRevisionSet({
    sets: working.passes,
    preset: working.preset,
    custom_order: working.customOrder,
  });
}

/** The current pass when it is not issued. */
export function openPass(working: WorkingRevisions): RevisionSet | null {
  const pass = working.passes.find((candidate) => candidate.id === working.current);
  return pass && pass.issued == null ? pass : null;
}

/** True while Save must stay disabled. */
export function isInvalid(working: WorkingRevisions): boolean {
  return (
    working.passes.some(
      (pass) => !isValidRevisionMark(pass.mark ?? "*") || trimWhiteSpace(pass.name) === "",
    ) ||
    (working.preset === "custom" &&
      working.customOrder.some((entry) => trimWhiteSpace(entry.name) === ""))
  );
}

/** " Blue Rev. (issued 03/05/2026) has already gone to the production: …", or "". */
export function issuedWarning(passes: readonly RevisionSet[]): string {
  const issued = passes.filter((pass) => pass.issued != null);
  if (issued.length === 0) return "";
  const names = issued
    .map((pass) => `${pass.name} (issued ${formatDisplayDate(pass.issued!)})`)
    .join(", ");
  return ` ${names} ${issued.length === 1 ? "has" : "have"} already gone to the production: the script will no longer show what they received. Issued copies in Revision History and the PDFs already sent do not change.`;
}

/** The block Save hands back: `initial` with the dialog's keys replaced (not yet compacted). */
export function savedRevisions(
  initial: Revisions | null | undefined,
  working: WorkingRevisions,
): Revisions {
  const passes = working.passes.map((pass) => {
    const saved: RevisionSet = { ...pass, name: trimWhiteSpace(pass.name) };
    if (!saved.started) delete saved.started;
    if (!saved.issued) delete saved.issued;
    return saved;
  });
  const current = passes.some((pass) => pass.id === working.current)
    ? working.current
    : (passes.at(-1)?.id ?? null);
  const currentPass = passes.find((pass) => pass.id === current);
  const block: Revisions = {
    ...initial,
    mode: working.mode && currentPass != null && currentPass.issued == null,
    sets: passes,
    preset: working.preset,
    custom_order:
      working.preset === "custom"
        ? working.customOrder.map((entry) => ({ ...entry, name: trimWhiteSpace(entry.name) }))
        : [],
    shown: working.shown,
    text_color: working.textColor,
    marks: working.marks,
    page_color: working.pageColor,
    print_page_color: working.printPageColor,
    header: working.header,
  };
  if (current != null) block.current = current;
  if (working.shown === "pass" && working.shownPass != null) block.shown_pass = working.shownPass;
  else delete block.shown_pass;
  return block;
}
