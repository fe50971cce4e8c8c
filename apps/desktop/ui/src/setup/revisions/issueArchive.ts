/**
 * The archive of issued versions kept in the document: each issue stores a snapshot holding the
 * whole element order and only the elements, title page and settings that changed since the issue
 * before, so the script at an issue is rebuilt by replaying the snapshots from the first issue up
 * to it. The native side rebuilds the same way when it validates a document.
 */

import { isoDate } from "../../model/dates";
import type {
  BrevaneDocument,
  Issue,
  IssueSnapshot,
  NoteAnchor,
  ScreenplayElement,
} from "../../model/document";
import type { DocumentSettings, TitlePage } from "../../model/settings";
import { comparableText } from "./compareVersions";

/** True when the two values give the same JSON text (key order counts). */
export function sameJson(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** The document as it stood at the issue with this id, or null when it does not rebuild. */
export function documentAtIssue(
  document: BrevaneDocument,
  issueId: string,
): BrevaneDocument | null {
  const issues = document.project.issues ?? [];
  const last = issues.findIndex((issue) => issue.id === issueId);
  if (last < 0) return null;
  const stored = new Map<string, ScreenplayElement>();
  let titlePage: TitlePage | undefined;
  let settings: DocumentSettings | undefined;
  for (const issue of issues.slice(0, last + 1)) {
    const snapshot = issue.snapshot;
    for (const element of snapshot.elements ?? []) stored.set(element.id, element);
    if (snapshot.title_page != null) titlePage = snapshot.title_page;
    if (snapshot.settings != null) settings = snapshot.settings;
  }
  const elements: ScreenplayElement[] = [];
  for (const id of issues[last]!.snapshot.order) {
    const element = stored.get(id);
    if (!element) return null;
    elements.push(element);
  }
  if (!titlePage || !settings) return null;
  return {
    ...document,
    project: { ...document.project, elements, title_page: titlePage, settings },
  };
}

/**
 * The issued version as a screenplay of its own: the rebuilt document with a new id and the issues
 * up to and including this one, so its own archive still rebuilds; null when it does not rebuild.
 */
export function issuedVersionCopy(
  document: BrevaneDocument,
  issueId: string,
): BrevaneDocument | null {
  const version = documentAtIssue(document, issueId);
  if (!version) return null;
  const issues = version.project.issues ?? [];
  const kept = issues.slice(0, issues.findIndex((issue) => issue.id === issueId) + 1);
  const notes = version.project.notes?.filter((note) =>
    anchorFits(note.anchor, version.project.elements),
  );
  return {
    ...version,
    project: {
      ...version.project,
      id: crypto.randomUUID(),
      issues: kept,
      ...(notes && { notes }),
    },
  };
}

// Today's notes stay on the copy only where their stretch of text is in the issued version too.
function anchorFits(anchor: NoteAnchor, elements: readonly ScreenplayElement[]): boolean {
  const from = elements.findIndex((element) => element.id === anchor.from.element_id);
  const to = elements.findIndex((element) => element.id === anchor.to.element_id);
  if (from < 0 || to < from || (to === from && anchor.to.offset < anchor.from.offset)) {
    return false;
  }
  const length = (element: ScreenplayElement) => [...comparableText(element)].length;
  return anchor.from.offset <= length(elements[from]!) && anchor.to.offset <= length(elements[to]!);
}

/** The document at its last issue; null without issues or when that issue does not rebuild. */
export function latestIssuedDocument(document: BrevaneDocument): BrevaneDocument | null {
  const last = document.project.issues?.at(-1);
  return last ? documentAtIssue(document, last.id) : null;
}

/**
 * The snapshot an issue made now would store: complete for a first issue (or when the archive no
 * longer rebuilds), else the order and what differs from the last issued version.
 */
export function issueSnapshotOf(document: BrevaneDocument): IssueSnapshot {
  const { elements, title_page, settings } = document.project;
  const order = elements.map((element) => element.id);
  const previous = latestIssuedDocument(document);
  if (!previous) return { order, elements: [...elements], title_page, settings };
  const before = new Map(previous.project.elements.map((element) => [element.id, element]));
  const changed = elements.filter((element) => !sameJson(element, before.get(element.id)));
  const snapshot: IssueSnapshot = { order };
  if (changed.length > 0) snapshot.elements = changed;
  if (!sameJson(title_page, previous.project.title_page)) snapshot.title_page = title_page;
  if (!sameJson(settings, previous.project.settings)) snapshot.settings = settings;
  return snapshot;
}

/** The fields of a new issue record. */
interface IssueFields {
  id?: string;
  pass?: number | null;
  issued_at: string;
  issued_by: string;
  notes: string;
  files: readonly string[];
}

/** The document with one new issue, snapshot of the document as given, appended. */
export function newIssueRecord(document: BrevaneDocument, fields: IssueFields): BrevaneDocument {
  // Keys in the order the native writer uses, so a saved and reloaded record reads back alike.
  const issue: Issue = {
    id: fields.id ?? crypto.randomUUID(),
    ...(fields.pass != null && { pass: fields.pass }),
    issued_at: fields.issued_at,
    ...(fields.issued_by !== "" && { issued_by: fields.issued_by }),
    ...(fields.notes !== "" && { notes: fields.notes }),
    ...(fields.files.length > 0 && { files: [...fields.files] }),
    snapshot: issueSnapshotOf(document),
  };
  const issues = [...(document.project.issues ?? []), issue];
  return { ...document, project: { ...document.project, issues } };
}

/** The local calendar date of an issue as "yyyy-mm-dd"; the stored text's start when unreadable. */
export function formatIssueDate(issue: Pick<Issue, "issued_at">): string {
  const moment = new Date(issue.issued_at);
  if (Number.isNaN(moment.getTime())) return issue.issued_at.slice(0, 10);
  return isoDate(moment);
}
