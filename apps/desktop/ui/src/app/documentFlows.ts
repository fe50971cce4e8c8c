// The flows that move the document between the editor and disk: new, open, import, save, save
// as, save a copy and revert, each reporting in the status line. Every flow reads the document,
// path and name from the store at the moment it needs them, never from a copy taken before an
// await.

import { untitledScreenplayName, type BrevaneDocument } from "../model/document";
import { uppercaseElements } from "../editor/capitals/trueCapitals";
import {
  documentFileName,
  isSamePath,
  joinPath,
  parentFolder,
  stripDocumentExtension,
  withDocumentExtension,
} from "../model/paths";
import {
  newDocument,
  readFrameSettings,
  shownName,
  type AppBridge,
  type AppStore,
  type FrameSettings,
  type LeaveAction,
} from "./appState";
import type { FdxImportResult, ProjectRef, RecoveryEntry } from "./commandRecords";
import { recoveredName } from "./recoveryLabels";
import { RecoveryCopies } from "./recoveryStore";
import { SessionPolicySlot } from "./sessionPolicy";
import * as texts from "./statusTexts";

const screenplayFilter = { name: "Brevane screenplay", extensions: ["brevane"] };
const openFilters = [
  { name: "All supported files", extensions: ["brevane", "bvproject", "fdx"] },
  screenplayFilter,
  { name: "Brevane project", extensions: ["bvproject"] },
  { name: "Final Draft script", extensions: ["fdx"] },
];
const saveFilters = [screenplayFilter];

/** The open dialog's title for the ribbon's Open and the keyboard. */
export const openDialogTitle = "Open a screenplay or project";

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

/** The document flows over one store. */
export class DocumentFlows {
  constructor(
    readonly store: AppStore,
    private readonly bridge: AppBridge,
    readonly recovery: RecoveryCopies,
    private readonly settings: () => FrameSettings = readFrameSettings,
    /** Focuses the editor after a load (next animation frame in the frame). */
    private readonly focusEditor: () => void = () => {},
    /** What a live session allows; the export flow and the recovery copies share it. */
    readonly policy: SessionPolicySlot = new SessionPolicySlot(),
  ) {}

  /** The document an FDX import opens; the frame sets it to detect the language and report. */
  prepareImport: (result: FdxImportResult, path: string) => BrevaneDocument = (result) =>
    result.document;

  // --- loading and leaving ---------------------------------------------------------------

  /** Puts `document` into a fresh editor, clean, with its file and project. */
  loadDocument(
    document: BrevaneDocument,
    path: string | null,
    projectRef: ProjectRef | null = null,
  ) {
    const { store } = this;
    this.policy.current.replacingDocument?.();
    void this.recovery.clear(store.get().document.project.id);
    store.set({ documentName: null });
    store.replaceDocument(uppercaseElements(document), false);
    store.set({
      documentPath: path,
      projectRef,
      documentLoaded: true,
      editorGeneration: store.get().editorGeneration + 1,
      screen: "editor",
    });
    this.focusEditor();
  }

  /**
   * Resolves true when the current document may be left: it is clean, or the writer answered
   * the Save changes? dialog with Don't Save, or with Save and the save succeeded. A request
   * made while another waits answers the earlier one with false, so no caller waits forever.
   */
  confirmLeave(action: LeaveAction): Promise<boolean> {
    const ask = this.policy.current.confirmLeave;
    if (!ask) return this.askToSave(action);
    return ask(action).then((leave) => leave && this.askToSave(action));
  }

  private askToSave(action: LeaveAction): Promise<boolean> {
    const { store } = this;
    if (!store.get().dirty) return Promise.resolve(true);
    return new Promise((resolve) => {
      store.get().pendingLeave?.resolve(false);
      store.set({ pendingLeave: { action, resolve } });
    });
  }

  /** The Save changes? dialog's Save: answers the request with the save's result. */
  async answerLeaveWithSave(): Promise<void> {
    const pending = this.store.get().pendingLeave;
    if (!pending) return;
    this.store.set({ pendingLeave: null });
    pending.resolve(await this.save());
  }

  /** Don't Save: removes this run's recovery copy and lets the flow go on. */
  answerLeaveWithDiscard(): void {
    const pending = this.store.get().pendingLeave;
    if (!pending) return;
    void this.recovery.clear(this.store.get().document.project.id);
    pending.resolve(true);
    this.store.set({ pendingLeave: null });
  }

  /** Cancel, or the dialog closed any other way. */
  answerLeaveWithCancel(): void {
    const pending = this.store.get().pendingLeave;
    if (!pending) return;
    pending.resolve(false);
    this.store.set({ pendingLeave: null });
  }

  // --- new and open ------------------------------------------------------------------------

  async newScreenplay(): Promise<void> {
    if (!(await this.confirmLeave("new"))) return;
    this.loadDocument(newDocument(this.settings().newScriptLanguage), null);
    this.status(texts.newScreenplayText);
  }

  /** Opens the file at `path`; the file already open only brings the editor back. */
  async openPath(path: string): Promise<void> {
    const { store } = this;
    const current = store.get();
    if (current.documentLoaded && current.documentPath && isSamePath(current.documentPath, path)) {
      store.set({ screen: "editor" });
      return;
    }
    if (!(await this.confirmLeave("open"))) return;
    this.status(texts.openingText);
    let document: BrevaneDocument;
    try {
      document = await this.bridge.invoke("read_document", { path });
    } catch (reason) {
      store.reportFailure(texts.openFailedText(path, errorText(reason)));
      return;
    }
    const projectRef = await this.recordOpen(path);
    this.loadDocument(document, path, projectRef);
    this.status(texts.openedText(path));
  }

  /** The native open dialog, then the open, import or project flow the chosen file needs. */
  async openWithDialog(title = openDialogTitle): Promise<void> {
    const { store, bridge } = this;
    if (!bridge.desktop()) return store.reportFailure(texts.openNeedsDesktopText);
    try {
      const projectsDir = store.get().storageLocations?.projectsDir;
      const path = await bridge.showOpenDialog({
        title,
        multiple: false,
        directory: false,
        ...(projectsDir ? { defaultPath: projectsDir } : {}),
        filters: openFilters,
      });
      if (path === null) return;
      await this.openChosen(path);
    } catch (reason) {
      store.reportFailure(texts.openDialogFailedText(errorText(reason)));
    }
  }

  /**
   * Opens a file the writer chose, in the Open dialog or by starting the program with it: an FDX
   * file through the import, a project folder through the library, anything else as a
   * screenplay. Rejects only when a project cannot be added.
   */
  async openChosen(path: string): Promise<void> {
    const { store, bridge } = this;
    if (/\.fdx$/i.test(path)) return await this.importFdx(path);
    if (/\.bvproject$/i.test(path)) {
      const screenplay = await bridge.invoke("add_to_library", { path });
      if (screenplay !== null) return await this.openPath(screenplay);
      store.reportFailure(texts.emptyProjectAddedText);
      store.set({ screen: "home" });
      return;
    }
    await this.openPath(path);
  }

  /** Imports a Final Draft file as a new, unsaved screenplay. */
  async importFdx(path: string): Promise<void> {
    if (!(await this.confirmLeave("open"))) return;
    this.status(texts.importingText);
    let result: FdxImportResult;
    try {
      result = await this.bridge.invoke("import_fdx", { path });
    } catch (reason) {
      this.store.reportFailure(texts.importFailedText(errorText(reason)));
      return;
    }
    this.loadDocument(this.prepareImport(result, path), null);
    this.store.set({ documentName: result.name, dirty: true });
    this.status(texts.importedText(path));
  }

  /** Opens a recovery copy as a new, unsaved screenplay that never takes the original's path. */
  async openRecovered(entry: RecoveryEntry): Promise<void> {
    if (!(await this.confirmLeave("open"))) return;
    let document: BrevaneDocument;
    try {
      document = await this.bridge.invoke("recovery_read", { key: entry.key });
    } catch (reason) {
      this.store.reportFailure(texts.recoverFailedText(errorText(reason)));
      return;
    }
    // The copy itself stays in Recover until the writer deletes it there.
    this.loadDocument(document, null);
    const name = recoveredName(entry);
    this.store.set({ documentName: name, dirty: true });
    this.status(texts.recoveredText(name, entry.path));
  }

  // --- saving ------------------------------------------------------------------------------

  /**
   * Saves the document to `path`; answers whether it succeeded. The document turns clean only
   * when nothing changed while the save ran.
   */
  async saveTo(path: string, automatic = false): Promise<boolean> {
    if (!this.policy.current.canSave()) return false;
    const { store } = this;
    const { document, changeCount } = store.get();
    store.set(automatic ? { saving: true } : { saving: true, statusMessage: texts.savingText });
    try {
      const projectRef = await this.bridge.invoke("save_document", { path, document });
      const unchanged = store.get().changeCount === changeCount;
      store.set({ projectRef, documentPath: path, ...(unchanged ? { dirty: false } : {}) });
      this.status(automatic ? texts.autosavedText : texts.savedText(path));
      return true;
    } catch (reason) {
      this.status(texts.saveFailedText(automatic, errorText(reason)));
      return false;
    } finally {
      store.set({ saving: false });
    }
  }

  /** Save to the open file, or Save As when there is none. */
  save(): Promise<boolean> {
    const path = this.store.get().documentPath;
    return path ? this.saveTo(path) : this.saveAs();
  }

  async saveAs(): Promise<boolean> {
    if (!this.policy.current.canSave()) return false;
    if (!this.bridge.desktop()) {
      this.status(texts.nativeDialogsText);
      return false;
    }
    const path = await this.chooseSavePath("Save screenplay as");
    return path === null ? false : this.saveTo(path);
  }

  /** Saves the document under a new screenplay id elsewhere; the open file stays the same. */
  async saveCopy(): Promise<void> {
    if (!this.policy.current.canSave()) return;
    const { store } = this;
    if (!this.bridge.desktop()) return this.status(texts.nativeDialogsText);
    const path = await this.chooseSavePath("Save a copy of the screenplay");
    if (path === null) return;
    const open = store.get().documentPath;
    if (open && isSamePath(path, open)) return this.status(texts.copyOntoItselfText);
    const current = store.get().document;
    const copy = { ...current, project: { ...current.project, id: crypto.randomUUID() } };
    store.set({ saving: true });
    try {
      await this.bridge.invoke("save_document", { path, document: copy });
      if (open) await this.recordOpen(open);
      this.status(texts.copySavedText(path, open));
    } catch (reason) {
      this.status(texts.copyFailedText(errorText(reason)));
    } finally {
      store.set({ saving: false });
    }
  }

  /** The native save dialog with a proposed folder and name; null when cancelled. */
  async chooseSavePath(title: string): Promise<string | null> {
    const folder = await this.defaultSaveFolder();
    const state = this.store.get();
    const base =
      (state.documentPath && stripDocumentExtension(documentFileName(state.documentPath))) ||
      state.documentName ||
      state.document.project.metadata.title ||
      untitledScreenplayName;
    const name = `${base}.brevane`;
    const chosen = await this.bridge.showSaveDialog({
      title,
      defaultPath: folder ? joinPath(folder, name) : name,
      filters: saveFilters,
    });
    return chosen === null ? null : withDocumentExtension(chosen);
  }

  private async defaultSaveFolder(): Promise<string | null> {
    const state = this.store.get();
    const projectFolder = state.projectRef?.project?.folder;
    if (typeof projectFolder === "string" && projectFolder) return projectFolder;
    const fileFolder = state.documentPath ? parentFolder(state.documentPath) : null;
    if (fileFolder) return fileFolder;
    if (state.storageLocations) return state.storageLocations.projectsDir;
    try {
      const storageLocations = await this.bridge.invoke("storage_locations");
      this.store.set({ storageLocations });
      return storageLocations.projectsDir;
    } catch {
      return null;
    }
  }

  // --- revert ------------------------------------------------------------------------------

  requestRevert(): void {
    const state = this.store.get();
    if (!state.documentPath || !this.bridge.desktop())
      return this.status(texts.revertNeedsFileText);
    if (state.dirty) this.store.set({ openDialog: "revert" });
    else this.status(texts.nothingToRevertText);
  }

  /** Reloads the open file, keeping its project. */
  async revertToSaved(): Promise<void> {
    const { store } = this;
    store.set({ openDialog: null });
    const { documentPath: path, projectRef } = store.get();
    if (!path) return;
    try {
      const document = await this.bridge.invoke("read_document", { path });
      this.loadDocument(document, path, projectRef);
      this.status(texts.revertedText(path));
    } catch (reason) {
      this.status(texts.revertFailedText(errorText(reason)));
    }
  }

  /** The shown name of the open document. */
  shownName(): string {
    return shownName(this.store.get());
  }

  // --- internals ---------------------------------------------------------------------------

  private status(statusMessage: string): void {
    this.store.set({ statusMessage });
  }

  // The library's answer for the file; it only orders the library, so a failure is no error.
  private recordOpen(path: string): Promise<ProjectRef | null> {
    return this.bridge.invoke("record_open", { path }).catch(() => null);
  }
}
