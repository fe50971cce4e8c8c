// The frame's side of the title page: the Title Page view over the open document, the
// TovikCover dialog it opens, and the one-step undo of a build or of the switch to the standard
// fields. Every edit replaces the document's title page as an unsaved change and renames the
// document when the title changes. The undo holds only while the title page is still the one the
// build or switch produced: a change from elsewhere (a co-writer's, shared in a live session)
// drops it, so Undo never puts an old page back over that change.

import { useState } from "react";
import type { BrevaneDocument } from "../../../model/document";
import type { TitlePage } from "../../../model/settings";
import { CoverDialog } from "../CoverDialog";
import { titlePageFromForm, type CoverForm } from "../coverForm";
import {
  buildReplacesEdits,
  coverFormKey,
  initialCoverForm,
  syncTitleWithName,
  titlePageBlocks,
} from "../coverGuess";
import { TitlePageEditor } from "../TitlePageEditor";
import type { AppStore } from "../../../app/appState";

/** The document with `page` as its title page, renamed when the page's title changed. */
function withTitlePage(document: BrevaneDocument, page: TitlePage): BrevaneDocument {
  const { project } = document;
  const oldTitle = project.title_page.title ?? "";
  const newTitle = page.title ?? "";
  const metadata =
    oldTitle === newTitle
      ? project.metadata
      : { ...project.metadata, title: syncTitleWithName(project.metadata, oldTitle, newTitle) };
  return { ...document, project: { ...project, metadata, title_page: page } };
}

/** The title page after TovikCover built it from `form`, keeping the page's other keys. */
function builtTitlePage(page: TitlePage, form: CoverForm): TitlePage {
  const { as_written: _lines, ...rest } = page;
  const built = titlePageFromForm(form);
  const { as_written: _none, ...fields } = built;
  return { ...rest, ...fields, [coverFormKey]: form };
}

/** The title page with its kept lines turned into the standard fields. */
function standardFieldsOf(page: TitlePage, pageSize: "letter" | "a4"): TitlePage {
  const blocks = titlePageBlocks(page.as_written ?? [], pageSize);
  const { as_written: _lines, ...rest } = page;
  return { ...rest, ...blocks };
}

/** What Undo puts back (`page`) and the title page it was taken for (`after`). */
interface TitlePageSnapshot {
  label: string;
  page: TitlePage;
  after: TitlePage;
}

interface TitlePageScreenProps {
  store: AppStore;
  document: BrevaneDocument;
  zoom: number;
  onBack: () => void;
}

/** The Title Page view with its builder dialog. */
export function TitlePageScreen({ store, document, zoom, onBack }: TitlePageScreenProps) {
  const { project } = document;
  const page = project.title_page;
  const pageSize = project.settings.page_size === "a4" ? "a4" : "letter";
  const [snapshot, setSnapshot] = useState<TitlePageSnapshot | null>(null);
  const [building, setBuilding] = useState(false);
  // Only this screen's own writes keep the title page object it made.
  const undo = snapshot?.after === page ? snapshot : null;

  const replace = (next: TitlePage, undoEntry: { label: string; page: TitlePage } | null) => {
    store.updateDocument((current) => withTitlePage(current, next));
    setSnapshot(undoEntry && { ...undoEntry, after: next });
  };
  const edit = (change: (current: TitlePage) => TitlePage) =>
    replace(change(store.get().document.project.title_page), null);

  return (
    <>
      <TitlePageEditor
        page={page}
        pageSize={pageSize}
        zoom={zoom}
        undoLabel={undo?.label ?? null}
        onChange={(field, text) => edit((current) => ({ ...current, [field]: text }))}
        onAuthorsChange={(authors) => edit((current) => ({ ...current, authors }))}
        onLinesChange={(lines) => edit((current) => ({ ...current, as_written: lines }))}
        onToggleUnderline={() =>
          edit((current) => ({ ...current, underline_title: current.underline_title !== true }))
        }
        onUseFields={() => replace(standardFieldsOf(page, pageSize), { label: "the switch", page })}
        onOpenTovikCover={() => setBuilding(true)}
        onUndo={() => undo && replace(undo.page, null)}
        onBack={onBack}
      />
      {building && (
        <CoverDialog
          initial={initialCoverForm(page, project.metadata, pageSize)}
          page={page}
          pageSize={pageSize}
          replacesEdits={buildReplacesEdits(page)}
          onBuild={(form) => {
            replace(builtTitlePage(page, form), { label: "TovikCover", page });
            setBuilding(false);
            store.set({ statusMessage: "TovikCover built the title page." });
          }}
          onClose={() => setBuilding(false)}
        />
      )}
    </>
  );
}
