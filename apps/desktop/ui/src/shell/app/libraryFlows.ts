// The frame's side of the home screen: creating a project or a screenplay inside one, opening a
// sample, and following a file or folder that the home screen moved, renamed or deleted.

import type { BrevaneDocument } from "../../model/document";
import { type LibraryService, documentFromSample, type SampleEntry } from "../../library";
import { documentFileName, rebasePath } from "../../model/paths";
import { newDocument, type AppStore, type FrameSettings } from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The home screen's flows over one store. */
export class LibraryFlows {
  constructor(
    private readonly store: AppStore,
    private readonly flows: DocumentFlows,
    private readonly library: LibraryService,
    private readonly settings: () => FrameSettings,
  ) {}

  private status(statusMessage: string): void {
    this.store.set({ statusMessage });
  }

  private titled(title: string): BrevaneDocument {
    const document = newDocument(this.settings().newScriptLanguage);
    document.project.metadata.title = title;
    document.project.title_page.title = title;
    return document;
  }

  /** Creates a project with its first screenplay and opens it; a rejection goes to the dialog. */
  async createProject(title: string): Promise<void> {
    if (!(await this.flows.confirmLeave("new"))) return;
    const document = this.titled(title);
    const created = await this.library.createProject(title, document);
    const projectRef = await this.library.recordOpen(created.screenplay).catch(() => null);
    this.flows.loadDocument(document, created.screenplay, projectRef);
    this.status(`Created the project ${title}. Everything you write here is saved in its folder.`);
  }

  /** A new screenplay: written into the project folder when one is given, else unsaved. */
  async newScreenplay(folder?: string, projectTitle?: string): Promise<void> {
    if (!folder) return this.flows.newScreenplay();
    if (!(await this.flows.confirmLeave("new"))) return;
    const document = newDocument(this.settings().newScriptLanguage);
    if (projectTitle) {
      document.project.metadata.title = projectTitle;
      document.project.title_page.title = projectTitle;
    }
    let path: string;
    try {
      path = await this.library.createScreenplayInProject(
        folder,
        projectTitle || "Untitled Screenplay",
        document,
      );
    } catch (reason) {
      this.store.reportFailure(`Could not create the screenplay: ${errorText(reason)}`);
      return;
    }
    const projectRef = await this.library.recordOpen(path).catch(() => null);
    this.flows.loadDocument(document, path, projectRef);
    this.status(
      `New screenplay ${documentFileName(path)} in ${projectTitle || "the project"}. Rename it from the Home Screen, or use Save As for a new draft.`,
    );
  }

  /** Opens a sample as a new, clean screenplay without a file. */
  async openSample(entry: SampleEntry): Promise<void> {
    if (!(await this.flows.confirmLeave("new"))) return;
    this.flows.loadDocument(documentFromSample(entry, this.settings().newScriptLanguage), null);
    this.store.set({ documentName: entry.name, dirty: false });
    this.status(
      `Opened the sample ${entry.name}. It is a new screenplay: change anything, and save it if you want to keep it.`,
    );
  }

  /**
   * Follows a move of `oldPath` (a file or a folder) to `newPath`; null means it was deleted, so
   * the open document loses its file and counts as changed.
   */
  async pathMoved(oldPath: string, newPath: string | null): Promise<void> {
    const { documentPath } = this.store.get();
    if (!documentPath) return;
    if (newPath === null) {
      if (rebasePath(documentPath, oldPath, oldPath) === null) return;
      this.store.set({ documentPath: null, projectRef: null, dirty: true });
      return;
    }
    const moved = rebasePath(documentPath, oldPath, newPath);
    if (moved === null) return;
    this.store.set({ documentPath: moved });
    const projectRef = await this.library.recordOpen(moved).catch(() => null);
    if (projectRef && this.store.get().documentPath === moved) this.store.set({ projectRef });
  }
}
