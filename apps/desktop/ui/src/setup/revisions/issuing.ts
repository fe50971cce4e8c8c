/**
 * Issuing a revision: which pass is issued next, the checks before delivery, the PDF files the
 * crew receives, the archive folder's name, and the document with its pass marked issued.
 */

import { formatDisplayDate } from "../../model/dates";
import { untitledScreenplayName, type BrevaneDocument } from "../../model/document";
import {
  compactRevisions,
  openRevisionSet,
  revisionPassLabel,
  revisionSetsOf,
} from "../../model/revisions";
import type { RevisionSet, RevisionsShown } from "../../model/settings";
import { trimWhiteSpace } from "../../model/unicodeText";
import { changeSummaryReport, type SummaryReport } from "./changeSummary";
import type { VersionComparison } from "./compareVersions";
import { elementPageLabels, pageLabelsOf } from "./scenePages";

/** The name of an issue without a pass. */
export const productionDraftName = "Production Draft";

export const issueSteps = ["Review changes", "Validate", "Prepare delivery", "Archive issue"];

/** What the next issue delivers: a pass, or the production draft. */
export interface IssueSubject {
  pass: RevisionSet | null;
  name: string;
}

type IssueCheckStatus = "pass" | "info" | "warning" | "fail";
export type IssueFixKind = "lock_pages" | "mark_changes" | "clear_unchanged" | "header_on";

export interface IssueCheck {
  id: string;
  status: IssueCheckStatus;
  title: string;
  detail?: string;
  fix?: { kind: IssueFixKind; label: string };
  elements?: string[];
}

export interface DeliveryOptions {
  revisedPages: boolean;
  fullScript: boolean;
  summary: boolean;
  titlePage: boolean;
}

export const defaultDeliveryOptions: DeliveryOptions = {
  revisedPages: true,
  fullScript: false,
  summary: true,
  titlePage: true,
};

/** The PDF request of one issued file, key for key as the native export reads it. */
interface IssuePdfRequest {
  content: "script" | "report";
  titlePage: boolean;
  castList: false;
  watermark: boolean;
  indexCards: [];
  revisedOnly?: true;
  report?: SummaryReport;
}

/** One PDF of an issue, written under `name` into the issue's folder. */
export interface IssueFile {
  name: string;
  document: BrevaneDocument;
  options: IssuePdfRequest;
}

/** What the dialog hands the frame when the writer issues. */
export interface IssueRequest {
  issuedOn: string;
  issuedBy: string;
  notes: string;
  files: IssueFile[];
}

/** The subject of the next issue, or null when there is nothing to issue. */
export function passToIssue(document: BrevaneDocument): IssueSubject | null {
  const revisions = document.project.settings.revisions;
  const open = openRevisionSet(revisions);
  if (open) return { pass: open, name: open.name };
  const issues = document.project.issues ?? [];
  if (issues.length === 0 && revisionSetsOf(revisions).length === 0) {
    return { pass: null, name: productionDraftName };
  }
  return null;
}

const plural = (count: number, one: string, many: string) => (count === 1 ? one : many);

/**
 * A text safe as a file or folder name: each run of \ / : * ? " < > | becomes "-", each run of
 * white space one blank, and the ends are trimmed.
 */
function fileSafeName(text: string): string {
  return trimWhiteSpace(text.replace(/[\\/:*?"<>|]+/gu, "-").replace(/\s+/gu, " "));
}

/** The script title trimmed, or "Untitled Screenplay" when empty. */
export function scriptTitle(document: BrevaneDocument): string {
  return trimWhiteSpace(document.project.metadata.title) || untitledScreenplayName;
}

/** The folder of all issues: the title with each run of unsafe characters turned into "-". */
export function issuesFolderName(document: BrevaneDocument): string {
  return `${scriptTitle(document).replace(/[\\/:*?"<>|]+/gu, "-")} Issues`;
}

/** A stored date as mm-dd-yyyy. */
export function dashedDate(date: string): string {
  return formatDisplayDate(date).replaceAll("/", "-");
}

/** The folder and file-name base of one issue: "<title> - <name> <mm-dd-yyyy>". */
export function issueArchiveName(
  document: BrevaneDocument,
  subject: Pick<IssueSubject, "name">,
  date: string,
): string {
  return `${fileSafeName(scriptTitle(document))} - ${subject.name} ${dashedDate(date)}`;
}

/** The document with the subject's pass issued (and started, when it was not) on `date`. */
export function markPassIssued(
  document: BrevaneDocument,
  subject: IssueSubject,
  date: string,
): BrevaneDocument {
  if (!subject.pass) return document;
  const { settings } = document.project;
  const revisions = settings.revisions ?? {};
  const sets = revisionSetsOf(revisions).map((pass) =>
    pass.id === subject.pass!.id ? { ...pass, started: pass.started ?? date, issued: date } : pass,
  );
  const next = compactRevisions(settings, { ...revisions, sets, mode: false });
  return { ...document, project: { ...document.project, settings: next } };
}

/** The header text revised pages will carry, or the date as mm/dd/yyyy without a pass. */
export function revisedHeaderPreview(
  document: BrevaneDocument,
  subject: IssueSubject,
  date: string,
): string {
  if (!subject.pass) return formatDisplayDate(date);
  return revisionPassLabel(
    { ...subject.pass, issued: date },
    document.project.settings.revisions?.header,
  );
}

/** True when some element holds a page lock. */
export function hasPageLocks(document: BrevaneDocument): boolean {
  return document.project.elements.some((element) => (element.page_locks?.length ?? 0) > 0);
}

/** The page labels of `previous` that the document no longer has (24-26 covers 24, 25, 26). */
function missingIssuedPages(previous: BrevaneDocument, document: BrevaneDocument): string[] {
  const covered = new Set<string>();
  for (const label of pageLabelsOf(document)) {
    covered.add(label);
    const range = /^([0-9]+)-([0-9]+)$/u.exec(label);
    if (!range) continue;
    for (let page = Number(range[1]); page <= Number(range[2]); page += 1) {
      covered.add(String(page));
    }
  }
  return pageLabelsOf(previous).filter((label) => !covered.has(label));
}

// The distinct scene labels of the listed lines, joined by " · ".
const sceneList = (lines: readonly { scene: string }[]) =>
  [...new Set(lines.map((line) => line.scene))].join(" · ");

/** The checks before an issue, in order. */
export function issueChecks(
  document: BrevaneDocument,
  previous: BrevaneDocument | null,
  diff: VersionComparison,
  subject: IssueSubject,
  marks: number,
): IssueCheck[] {
  const checks: IssueCheck[] = [];
  if (!previous) {
    checks.push({
      id: "first",
      status: "info",
      title: "First issue",
      detail: "There is no earlier issue to compare with, so every page counts as new.",
    });
  }
  if (hasPageLocks(document)) {
    checks.push({
      id: "locked",
      status: "pass",
      title: "Pages are locked",
      detail: "Revised pages replace the old ones page for page.",
    });
  } else {
    checks.push({
      id: "locked",
      status: previous ? "fail" : "warning",
      title: "Pages are not locked",
      detail: previous
        ? "Without locked pages, one added line moves the text of every later page, so revised pages no longer replace the old ones."
        : "Lock pages when you issue the production draft, so later revisions replace pages one for one.",
      fix: { kind: "lock_pages", label: "Lock pages now" },
    });
  }
  if (previous) {
    const missing = missingIssuedPages(previous, document);
    checks.push(
      missing.length === 0
        ? { id: "pages", status: "pass", title: "Every issued page is still there" }
        : {
            id: "pages",
            status: "fail",
            title: `${plural(missing.length, "Page", "Pages")} ${missing.join(", ")} ${plural(missing.length, "no longer exists", "no longer exist")}`,
            detail:
              "Pages were renumbered since the last issue. Lock pages before revising, or issue the full script.",
          },
    );
    const renumbered = diff.renumbered;
    checks.push(
      renumbered.length === 0
        ? { id: "scenes", status: "pass", title: "Scene numbers are unchanged" }
        : {
            id: "scenes",
            status: "warning",
            title: `${renumbered.length} ${plural(renumbered.length, "scene was", "scenes were")} renumbered`,
            detail: renumbered.map((scene) => `${scene.before} → ${scene.after}`).join(", "),
            elements: renumbered.map((scene) => scene.sceneId),
          },
    );
  }
  const pass = subject.pass;
  if (pass) {
    checks.push(
      marks > 0
        ? {
            id: "marks",
            status: "pass",
            title: `${subject.name} has ${marks} ${plural(marks, "mark", "marks")}`,
          }
        : {
            id: "marks",
            status: "fail",
            title: `${subject.name} has no marks`,
            detail: "There is nothing to issue yet: no text is marked with this pass.",
          },
    );
  }
  if (pass && previous) {
    const unmarked = diff.changedNotMarked;
    checks.push(
      unmarked.length === 0
        ? { id: "unmarked", status: "pass", title: "Every change is marked" }
        : {
            id: "unmarked",
            status: "warning",
            title: `${unmarked.length} ${plural(unmarked.length, "changed line is", "changed lines are")} not marked`,
            detail: sceneList(unmarked),
            fix: { kind: "mark_changes", label: `Mark with ${subject.name}` },
            elements: unmarked.map((line) => line.element),
          },
    );
    const marked = diff.markedUnchanged;
    checks.push(
      marked.length === 0
        ? { id: "marked", status: "pass", title: "No marks on unchanged lines" }
        : {
            id: "marked",
            status: "warning",
            title: `${marked.length} ${plural(marked.length, "marked line has", "marked lines have")} not changed`,
            detail: sceneList(marked),
            fix: { kind: "clear_unchanged", label: "Clear those marks" },
            elements: marked.map((line) => line.element),
          },
    );
  }
  if (pass) {
    const off = document.project.settings.revisions?.header?.pages === "off";
    checks.push(
      off
        ? {
            id: "header",
            status: "warning",
            title: "Revised pages carry no revision header",
            detail:
              "The pass name and date at the top of the page tell the crew which pages are new.",
            fix: { kind: "header_on", label: "Print it on revised pages" },
          }
        : { id: "header", status: "pass", title: "Revised pages carry the pass name and date" },
    );
  }
  return checks;
}

/** The document with its revisions shown as given (only when it has revisions settings). */
export function withRevisionsShown(
  document: BrevaneDocument,
  shown: RevisionsShown,
): BrevaneDocument {
  const { settings } = document.project;
  if (!settings.revisions) return document;
  const next = compactRevisions(settings, { ...settings.revisions, shown });
  return { ...document, project: { ...document.project, settings: next } };
}

/** The files of an issue of the archived document `archived`. */
export function issueFiles(
  archived: BrevaneDocument,
  subject: IssueSubject,
  options: DeliveryOptions,
  diff: VersionComparison,
  date: string,
  previous: BrevaneDocument | null,
): IssueFile[] {
  const base = issueArchiveName(archived, subject, date);
  const watermark = (archived.project.settings.watermark ?? "") !== "";
  const request = (titlePage: boolean): IssuePdfRequest => ({
    content: "script",
    titlePage,
    castList: false,
    watermark,
    indexCards: [],
  });
  const files: IssueFile[] = [];
  if (options.revisedPages && subject.pass) {
    files.push({
      name: `${base} - Revised Pages.pdf`,
      document: withRevisionsShown(archived, "active"),
      options: { ...request(false), revisedOnly: true },
    });
  }
  if (options.fullScript || !subject.pass) {
    files.push({
      name: `${base} - Full Script.pdf`,
      document: subject.pass ? withRevisionsShown(archived, "collated") : archived,
      options: request(options.titlePage),
    });
  }
  if (options.summary && diff.scenes.length > 0) {
    files.push({
      name: `${base} - Change Summary.pdf`,
      document: archived,
      options: {
        ...request(false),
        content: "report",
        report: changeSummaryReport(
          diff,
          subject.name,
          trimWhiteSpace(archived.project.metadata.title),
          date,
          elementPageLabels(archived),
          previous ? elementPageLabels(previous) : new Map(),
        ),
      },
    });
  }
  return files;
}
