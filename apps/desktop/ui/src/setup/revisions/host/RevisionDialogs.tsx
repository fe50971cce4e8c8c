// The frame's revision dialogs: Revision Colors, Issue Revision (with its file previews), Revision
// History and the page-lock guide, each shown while it is the open dialog, with their results applied to the open document as unsaved changes.

import type { Command } from "prosemirror-state";
import { useState } from "react";
import type { ScriptEditorHandle } from "../../../editor/scriptEditorHandle";
import { lockPagesCommand } from "../../../editor/revisions/pageLocks";
import { clearRevisionsCommand, markRevisedCommand } from "../../../editor/revisions/revisionMarks";
import { isoDate } from "../../../model/dates";
import type { BrevaneDocument } from "../../../model/document";
import {
  compactRevisions,
  countRevisionMarks,
  newRevisionSet,
  openRevisionSet,
  revisionSetsOf,
} from "../../../model/revisions";
import type { DocumentSettings } from "../../../model/settings";
import { formatIssueDate, newIssueRecord } from "../issueArchive";
import { IssueRevisionDialog } from "../IssueRevisionDialog";
import {
  issueArchiveName,
  issuesFolderName,
  markPassIssued,
  passToIssue,
  type IssueFixKind,
  type IssueRequest,
  type IssueSubject,
} from "../issuing";
import { RevisionHistoryDialog } from "../RevisionHistoryDialog";
import { PageLockGuideDialog } from "../PageLockGuideDialog";
import { RevisionsDialog } from "../RevisionsDialog";
import { PdfPreview } from "../../preview/PdfPreview";
import { joinPath } from "../../../model/paths";
import type { AppBridge, AppState, AppStore } from "../../../app/appState";
import { exportIssuedVersion, issuedPassName, saveIssuedCopy } from "./issuedVersions";
import { sceneMeasure } from "./sceneMeasure";

interface RevisionDialogsProps {
  store: AppStore;
  state: AppState;
  bridge: AppBridge;
  editor: () => ScriptEditorHandle | null;
  revealElement: (id: string) => void;
}

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

export function RevisionDialogs({
  store,
  state,
  bridge,
  editor,
  revealElement,
}: RevisionDialogsProps) {
  const [subject, setSubject] = useState<IssueSubject | null>(null);
  const [preview, setPreview] = useState<{ title: string; bytes: Uint8Array } | null>(null);
  const document = state.document;
  const close = () => store.set({ openDialog: null });
  const status = (statusMessage: string) => store.set({ statusMessage });
  const updateSettings = (change: (settings: DocumentSettings) => DocumentSettings) =>
    store.updateDocument((current) => ({
      ...current,
      project: { ...current.project, settings: change(current.project.settings) },
    }));
  const run = (command: Command) => {
    const view = editor()?.view();
    return view ? command(view.state, view.dispatch, view) : false;
  };
  const jump = (id: string) => {
    close();
    requestAnimationFrame(() => revealElement(id));
  };

  if (state.openDialog === "revisionColors") {
    return (
      <RevisionsDialog
        initial={document.project.settings.revisions}
        counts={(pass) => countRevisionMarks(store.get().document.project.elements, pass)}
        onClearMarks={(pass) => {
          run(clearRevisionsCommand(pass == null ? { kind: "all" } : { kind: "pass", set: pass }));
          status(
            pass == null
              ? "Cleared every revision mark. Undo brings them back."
              : "Cleared that pass's marks. Undo brings them back.",
          );
        }}
        onApply={(revisions, removed) => {
          for (const set of removed) run(clearRevisionsCommand({ kind: "pass", set }));
          updateSettings((settings) => compactRevisions(settings, revisions));
          const open = openRevisionSet(revisions);
          close();
          status(
            revisions.mode && open
              ? `Revision Mode is on: new and changed text is marked ${open.name}`
              : "Revision settings saved.",
          );
        }}
        onClose={close}
      />
    );
  }

  if (state.openDialog === "issueRevision") {
    const fixed = subject ?? passToIssue(document);
    if (!fixed) return null;
    if (!subject) queueMicrotask(() => setSubject(fixed));
    const marks = fixed.pass
      ? countRevisionMarks(document.project.elements, fixed.pass.id).marks
      : 0;
    const onFix = (kind: IssueFixKind, elements: string[]) => {
      const open = openRevisionSet(store.get().document.project.settings.revisions);
      if (kind === "lock_pages") {
        if (!run(lockPagesCommand)) return;
        updateSettings((settings) => ({ ...settings, pages_locked_on: isoDate() }));
        status("Pages are locked where they are now.");
      } else if (kind === "header_on") {
        updateSettings((settings) => {
          const revisions = settings.revisions ?? {};
          return compactRevisions(settings, {
            ...revisions,
            header: { ...revisions.header, pages: "revised" },
          });
        });
      } else if (open) {
        for (const id of elements) {
          editor()?.selectElement(id);
          if (kind === "mark_changes") run(markRevisedCommand(open.id, []));
          else run(clearRevisionsCommand({ kind: "selection", kept: [] }));
        }
      }
    };
    const onIssue = async (request: IssueRequest) => {
      const current = store.get().document;
      const archived = markPassIssued(current, fixed, request.issuedOn);
      let stored: string[] = [];
      if (request.files.length > 0 && bridge.desktop()) {
        const locations = state.storageLocations ?? (await bridge.invoke("storage_locations"));
        const folder = joinPath(
          joinPath(locations.exportsDir, issuesFolderName(archived)),
          issueArchiveName(archived, fixed, request.issuedOn),
        );
        await bridge.invoke("issue_revision", { folder, files: request.files });
        stored = request.files.map((file) => joinPath(folder, file.name));
        const count = stored.length;
        status(`${fixed.name} is issued: ${count} ${count === 1 ? "file" : "files"} in ${folder}.`);
      } else {
        status(`${fixed.name} is issued and kept in Revision History.`);
      }
      const next: BrevaneDocument = newIssueRecord(archived, {
        ...(fixed.pass && { pass: fixed.pass.id }),
        issued_at: new Date().toISOString(),
        issued_by: request.issuedBy,
        notes: request.notes,
        files: stored,
      });
      store.updateDocument(() => next);
    };
    const revisions = document.project.settings.revisions;
    const dialog = (
      <IssueRevisionDialog
        document={document}
        subject={fixed}
        marks={marks}
        native={bridge.desktop()}
        folder={state.storageLocations?.exportsDir ?? null}
        nextName={newRevisionSet(revisions).name}
        measure={sceneMeasure}
        onJump={jump}
        onFix={onFix}
        onPreview={(file) => {
          if (!bridge.desktop()) return status("The preview works in the desktop app.");
          bridge
            .invoke("preview_pdf", { document: file.document, options: file.options })
            .then((bytes) => setPreview({ title: file.name, bytes: new Uint8Array(bytes) }))
            .catch((reason: unknown) => status(`Preview failed: ${errorText(reason)}`));
        }}
        onIssue={onIssue}
        onStartNext={() => {
          const r = store.get().document.project.settings.revisions ?? {};
          const pass = newRevisionSet(r);
          updateSettings((settings) =>
            compactRevisions(settings, {
              ...r,
              sets: [...revisionSetsOf(r), pass],
              current: pass.id,
              mode: true,
            }),
          );
          setSubject(null);
          close();
          status(`Revision Mode is on: new and changed text is marked ${pass.name}`);
        }}
        onClose={() => {
          // Escape reaches every open dialog: while the preview covers this one, only it closes.
          if (preview) return;
          setSubject(null);
          close();
        }}
      />
    );
    return preview ? (
      <>
        {dialog}
        <PdfPreview title={preview.title} bytes={preview.bytes} onClose={() => setPreview(null)} />
      </>
    ) : (
      dialog
    );
  }

  if (state.openDialog === "revisionHistory") {
    const exportsDir = state.storageLocations?.exportsDir ?? null;
    return (
      <RevisionHistoryDialog
        document={document}
        native={bridge.desktop()}
        measure={sceneMeasure}
        filePath={(issue, entry) => {
          if (/^([A-Za-z]:[\\/]|[\\/])/.test(entry)) return entry;
          if (!exportsDir) return null;
          const name = { name: issuedPassName(document, issue) };
          return joinPath(
            joinPath(
              joinPath(exportsDir, issuesFolderName(document)),
              issueArchiveName(document, name, formatIssueDate(issue)),
            ),
            entry,
          );
        }}
        onOpenFile={(path) =>
          void bridge
            .invoke("open_pdf", { path })
            .catch((reason: unknown) => status(`Could not open the PDF: ${errorText(reason)}`))
        }
        onRevealFile={(path) =>
          void bridge
            .invoke("reveal_path", { path })
            .catch((reason: unknown) => status(`Could not show the file: ${errorText(reason)}`))
        }
        onSaveCopy={(id) => void saveIssuedCopy({ store, bridge }, id)}
        onExport={(id) => void exportIssuedVersion({ store, bridge }, id)}
        onJump={jump}
        onClose={close}
      />
    );
  }
  if (state.openDialog === "pageLockGuide") return <PageLockGuideDialog onClose={close} />;
  return null;
}
