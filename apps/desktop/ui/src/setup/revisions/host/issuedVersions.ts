// Revision History's "Save as copy…" and "Export PDF…": an issued version, rebuilt from the
// archive, saved as a screenplay of its own or exported to PDF as the crew received it.

import { revisionSetsOf } from "../../../model/revisions";
import type { BrevaneDocument, Issue } from "../../../model/document";
import { trimWhiteSpace } from "../../../model/unicodeText";
import { documentAtIssue, formatIssueDate, issuedVersionCopy } from "../issueArchive";
import { dashedDate, productionDraftName, scriptTitle, withRevisionsShown } from "../issuing";
import {
  documentFileName,
  joinPath,
  parentFolder,
  withDocumentExtension,
  withExtension,
} from "../../../model/paths";
import type { AppBridge, AppStore } from "../../../app/appState";
import { replacedCharactersNoteFor } from "../../../app/replacedCharacters";

const unsafeRun = /[\\/:*?"<>|]+/gu;
const screenplayFilters = [{ name: "Brevane screenplay", extensions: ["brevane"] }];
const pdfFilters = [{ name: "PDF document", extensions: ["pdf"] }];

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The name of an issue's pass, or "Production Draft". */
export function issuedPassName(document: BrevaneDocument, issue: Issue): string {
  const pass = revisionSetsOf(document.project.settings.revisions).find(
    (set) => set.id === issue.pass,
  );
  return pass?.name ?? productionDraftName;
}

/** "<title> - <pass name without a final "."> - <yyyy-mm-dd>", safe as a file name. */
export function issuedCopyName(document: BrevaneDocument, issue: Issue): string {
  const pass = trimWhiteSpace(issuedPassName(document, issue)).replace(/\.$/u, "");
  return [scriptTitle(document), pass, formatIssueDate(issue)]
    .filter((part) => part !== "")
    .join(" - ")
    .replace(unsafeRun, "-");
}

/** "<title> - <pass name> <mm-dd-yyyy>.pdf", safe as a file name. */
export function issuedPdfName(document: BrevaneDocument, issue: Issue): string {
  const date = dashedDate(formatIssueDate(issue));
  const name = `${scriptTitle(document)} - ${issuedPassName(document, issue)} ${date}`;
  return `${name.replace(unsafeRun, "-")}.pdf`;
}

/** What the two actions need of the frame. */
interface IssuedVersionFrame {
  store: AppStore;
  bridge: AppBridge;
}

function issueOf(document: BrevaneDocument, issueId: string): Issue | null {
  return document.project.issues?.find((issue) => issue.id === issueId) ?? null;
}

/** Saves the issued version as a screenplay of its own, where the writer chooses. */
export async function saveIssuedCopy(frame: IssuedVersionFrame, issueId: string): Promise<void> {
  const { store, bridge } = frame;
  const state = store.get();
  const issue = issueOf(state.document, issueId);
  const copy = issue && issuedVersionCopy(state.document, issueId);
  if (!issue || !copy || !bridge.desktop()) return;
  const folder =
    (state.documentPath && parentFolder(state.documentPath)) || state.storageLocations?.projectsDir;
  const name = `${issuedCopyName(state.document, issue)}.brevane`;
  const chosen = await bridge.showSaveDialog({
    title: "Save the issued version as a copy",
    defaultPath: folder ? joinPath(folder, name) : name,
    filters: screenplayFilters,
  });
  if (chosen === null) return;
  const path = withDocumentExtension(chosen);
  try {
    await bridge.invoke("save_document", { path, document: copy });
    store.set({ statusMessage: `Saved the issued version as ${documentFileName(path)}.` });
  } catch (reason) {
    store.set({ statusMessage: `Saving the copy failed: ${errorText(reason)}` });
  }
}

/** Exports the issued version to PDF, every pass shown collated, where the writer chooses. */
export async function exportIssuedVersion(
  frame: IssuedVersionFrame,
  issueId: string,
): Promise<void> {
  const { store, bridge } = frame;
  const state = store.get();
  const issue = issueOf(state.document, issueId);
  const version = issue && documentAtIssue(state.document, issueId);
  if (!issue || !version || !bridge.desktop()) return;
  const name = issuedPdfName(state.document, issue);
  const folder = state.storageLocations?.exportsDir;
  const chosen = await bridge.showSaveDialog({
    title: "Export the issued version",
    defaultPath: folder ? joinPath(folder, name) : name,
    filters: pdfFilters,
  });
  if (chosen === null) return;
  const options = {
    content: "script" as const,
    titlePage: true,
    castList: false,
    watermark: (version.project.settings.watermark ?? "") !== "",
    indexCards: [],
  };
  try {
    const document = withRevisionsShown(version, "collated");
    const pages = await bridge.invoke("export_pdf", {
      path: withExtension(chosen, "pdf"),
      document,
      options,
    });
    const note = await replacedCharactersNoteFor(bridge, document, options);
    store.set({
      statusMessage:
        `Exported ${pages} ${pages === 1 ? "page" : "pages"} of the issued version.` + note,
    });
  } catch (reason) {
    store.set({ statusMessage: `Export failed: ${errorText(reason)}` });
  }
}
