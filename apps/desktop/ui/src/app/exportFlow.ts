// The export flows of the frame: the Export dialog's choice, exports into the exports folder
// (asking before a file of the same name is replaced) or through the save dialog, and the status
// line that reports them. Each export sends the document as it is at the moment of the call; the
// dirty flag is left alone.

import { buildCastList } from "../model/castList";
import type { BrevaneDocument } from "../model/document";
import { titlePageHasContent } from "../model/titleLines";
import { fileNameOfPath, friendlyFolderPath } from "../library/libraryPaths";
import { documentSceneStatistics } from "../pagination/sceneStatistics";
import { buildExportOptions, type IndexCardScene } from "../setup/export/buildExportOptions";
import {
  exportFormatDescriptions,
  exportFormatLabels,
  type ExportChoice,
  type ExportSummary,
} from "../setup/export/exportChoice";
import { exportContentName } from "../setup/export/exportFileNames";
import { exportChoiceFrom } from "../setup/export/exportPrefs";
import type { ExportRequest, ExportTarget, FdxExportResult } from "./commandRecords";
import { exportBaseName, joinPath, parentFolder, withExtension } from "../model/paths";
import { readStoredJson, storageKeys, writeStoredJson } from "./storage";
import type { AppBridge, AppState, AppStore } from "./appState";
import { replacedCharactersNoteFor } from "./replacedCharacters";
import { SessionPolicySlot } from "./sessionPolicy";
import { fdxExportMessage } from "./statusTexts";

/** Outside the desktop host, for every export. */
export const exportNeedsDesktopText = "Exporting is available in the desktop build.";

/** The stored export preferences, field by field (see `exportChoiceFrom`). */
export function loadExportPrefs(): ExportChoice {
  return exportChoiceFrom(readStoredJson(storageKeys.exportPrefs));
}

export function saveExportPrefs(choice: ExportChoice): void {
  writeStoredJson(storageKeys.exportPrefs, choice);
}

/** An export into the exports folder that met a file of the same name. */
export interface ExportConflict {
  target: ExportTarget;
  choice: ExportChoice;
}

/** The frame's export state. */
export interface ExportState {
  exporting: boolean;
  /** What the Export dialog opens with. */
  exportChoice: ExportChoice;
  /** Set while the file-exists dialog asks. */
  exportConflict: ExportConflict | null;
}

const errorText = (reason: unknown) => (typeof reason === "string" ? reason : String(reason));

// The name of the folder that holds `path`, as the messages show it.
const folderNameOf = (path: string) => fileNameOfPath(parentFolder(path) ?? path);

/** Send to Scheduling without a scene heading. */
export const schedulingNoScenesText =
  "Scheduling works scene by scene; the script has no scene headings yet.";

/** Send to Scheduling with automatic numbering off and a scene heading without its number. */
export const schedulingUnnumberedText =
  "Number the scenes first (Document → Scene Numbers): scheduling apps sort and track scenes by number.";

/** Why the document cannot go to scheduling yet, or null when it can. */
export function schedulingRefusal(document: BrevaneDocument): string | null {
  const { elements, settings } = document.project;
  const headings = elements.filter((element) => element.type === "scene_heading");
  if (headings.length === 0) return schedulingNoScenesText;
  if (settings.auto_scene_numbers !== true && headings.some((h) => !h.scene_number)) {
    return schedulingUnnumberedText;
  }
  return null;
}

/** The status after an FDX export; an export for scheduling says how to open it there. */
function fdxExportStatus(path: string, result: FdxExportResult, scheduling: boolean): string {
  const text = fdxExportMessage(fileNameOfPath(path), folderNameOf(path), result);
  return scheduling
    ? `${text} In Movie Magic Scheduling, open it with File → Import Script.`
    : text;
}

/** What the Export and Print dialogs are told about the open screenplay. */
export function exportSummary(state: AppState, pages: number): ExportSummary {
  const { project } = state.document;
  const elements = project.elements;
  const exportsDir = state.storageLocations?.exportsDir;
  return {
    pages,
    hasTitlePage: titlePageHasContent(project.title_page),
    cards: elements.filter((element) => element.type === "scene_heading").length,
    beats: project.beat_board?.beats?.length ?? 0,
    cast: buildCastList(elements, project.characters ?? [], "appearance").length,
    revised: elements.some((element) => (element.revisions?.length ?? 0) > 0),
    tagged: elements.some((element) => (element.tags?.length ?? 0) > 0),
    watermark: project.settings.watermark ?? "",
    baseName: baseNameOf(state),
    exportsFolder: exportsDir ? friendlyFolderPath(exportsDir) : null,
  };
}

function baseNameOf(state: AppState): string {
  return exportBaseName(
    state.documentPath,
    state.documentName ?? state.document.project.metadata.title,
  );
}

/** The scenes of the index cards: the scene statistics of the document as it paginates. */
export function indexCardScenes(document: BrevaneDocument): IndexCardScene[] {
  const { elements, settings } = document.project;
  return documentSceneStatistics(elements, settings).map((scene) => ({
    number: scene.number ?? null,
    heading: scene.heading,
    synopsis: scene.synopsis,
    preview: scene.preview,
    color: scene.color ?? null,
    characters: scene.characters,
    startPage: scene.page,
    eighths: scene.eighths,
  }));
}

/** The export flows over one store. */
export class ExportFlow {
  private state: ExportState;
  private readonly listeners = new Set<() => void>();

  constructor(
    private readonly store: AppStore,
    private readonly bridge: AppBridge,
    /** What a live session allows; every export road starts by asking it. */
    private readonly policy: SessionPolicySlot = new SessionPolicySlot(),
  ) {
    this.state = { exporting: false, exportChoice: loadExportPrefs(), exportConflict: null };
  }

  get = (): ExportState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** The file name of an export without its extension. */
  exportNameFor(choice: ExportChoice): string {
    const base = baseNameOf(this.store.get());
    switch (choice.format) {
      case "fdx":
        return choice.scheduling ? `${base} - Scheduling` : base;
      case "fountain":
      case "txt":
        return base;
      case "pdf":
        if (choice.breakdown) return `${base} - Breakdown Sheets`;
        if (choice.report) return `${base} - ${choice.report.title}`;
        return exportContentName(base, choice.content, choice.breakdownTags === true);
    }
  }

  /** The PDF request of a choice for the open document. */
  pdfOptionsFor(choice: ExportChoice): ExportRequest {
    const { settings } = this.store.get().document.project;
    // Reports and breakdown sheets arrive on the choice as the frame built them, whole.
    const scenes =
      choice.content === "index_cards" ? indexCardScenes(this.store.get().document) : [];
    return buildExportOptions(choice, scenes, (settings.watermark ?? "") !== "") as ExportRequest;
  }

  /** Writes the export of `choice` to `path`, reporting in the status line. */
  async runExport(path: string, choice: ExportChoice): Promise<void> {
    this.set({ exportConflict: null, exporting: true });
    const document: BrevaneDocument = this.store.get().document;
    const { bridge } = this;
    try {
      if (choice.format === "fdx") {
        this.status("Exporting to Final Draft…");
        try {
          const result = await bridge.invoke("export_fdx", { path, document });
          this.status(fdxExportStatus(path, result, choice.scheduling === true));
        } catch (reason) {
          this.status(`Final Draft export failed: ${errorText(reason)}`);
        }
      } else if (choice.format === "pdf") {
        this.status("Exporting PDF…");
        try {
          const options = this.pdfOptionsFor(choice);
          const pages = await bridge.invoke("export_pdf", { path, document, options });
          const note = await replacedCharactersNoteFor(bridge, document, options);
          const unit = pages === 1 ? "page" : "pages";
          this.status(
            `Exported ${pages} ${unit} to ${fileNameOfPath(path)} in ${folderNameOf(path)}.` + note,
          );
        } catch (reason) {
          this.status(`PDF export failed: ${errorText(reason)}`);
        }
      } else {
        const label = exportFormatLabels[choice.format];
        this.status(`Exporting to ${label}…`);
        try {
          await bridge.invoke("export_text", { path, document, format: choice.format });
          this.status(
            `Exported the screenplay as ${label} to ${fileNameOfPath(path)} in ${folderNameOf(path)}.`,
          );
        } catch (reason) {
          this.status(`${label} export failed: ${errorText(reason)}`);
        }
      }
    } finally {
      this.set({ exporting: false });
    }
  }

  /** Exports into the exports folder, asking first when the file is already there. */
  async exportToExportsFolder(choice: ExportChoice): Promise<void> {
    if (!this.policy.current.canExport()) return;
    if (!this.bridge.desktop()) return this.status(exportNeedsDesktopText);
    let target: ExportTarget;
    try {
      target = await this.bridge.invoke("export_target", {
        name: this.exportNameFor(choice),
        extension: choice.format,
      });
    } catch (reason) {
      return this.status(`Export failed: ${errorText(reason)}`);
    }
    if (target.exists) this.set({ exportConflict: { target, choice } });
    else await this.runExport(target.path, choice);
  }

  /** Exports where the writer chooses in the native save dialog. */
  async exportWithDialog(choice: ExportChoice): Promise<void> {
    if (!this.policy.current.canExport()) return;
    this.set({ exportConflict: null });
    if (!this.bridge.desktop()) return this.status(exportNeedsDesktopText);
    const name = `${this.exportNameFor(choice)}.${choice.format}`;
    const folder = await this.exportsFolder();
    let chosen: string | null;
    try {
      chosen = await this.bridge.showSaveDialog({
        title: `Export as ${exportFormatLabels[choice.format]}`,
        defaultPath: folder ? joinPath(folder, name) : name,
        filters: [{ name: exportFormatDescriptions[choice.format], extensions: [choice.format] }],
      });
    } catch (reason) {
      return this.status(`Export failed: ${errorText(reason)}`);
    }
    if (chosen !== null) await this.runExport(withExtension(chosen, choice.format), choice);
  }

  /** An FDX of the script for scheduling applications, into the exports folder. */
  sendToScheduling(): Promise<void> {
    const refusal = schedulingRefusal(this.store.get().document);
    if (refusal !== null) {
      this.status(refusal);
      return Promise.resolve();
    }
    return this.exportToExportsFolder({ ...loadExportPrefs(), format: "fdx", scheduling: true });
  }

  /** Opens the Export dialog with the stored preferences. */
  openExportDialog(): void {
    if (!this.policy.current.canExport()) return;
    this.set({ exportChoice: loadExportPrefs() });
    this.store.set({ openDialog: "export" });
  }

  /** The Export dialog's Export and Export As…. */
  exportFromDialog(choice: ExportChoice, chooseLocation: boolean): Promise<void> {
    saveExportPrefs(choice);
    this.set({ exportChoice: choice });
    this.store.set({ openDialog: null });
    return chooseLocation ? this.exportWithDialog(choice) : this.exportToExportsFolder(choice);
  }

  // --- the file-exists dialog's answers -----------------------------------------------------

  replaceExisting(): Promise<void> {
    const conflict = this.state.exportConflict;
    return conflict ? this.runExport(conflict.target.path, conflict.choice) : Promise.resolve();
  }

  keepBoth(): Promise<void> {
    const conflict = this.state.exportConflict;
    return conflict
      ? this.runExport(conflict.target.alternative, conflict.choice)
      : Promise.resolve();
  }

  chooseLocation(): Promise<void> {
    const conflict = this.state.exportConflict;
    return conflict ? this.exportWithDialog(conflict.choice) : Promise.resolve();
  }

  cancelConflict(): void {
    this.set({ exportConflict: null });
  }

  // --- internals ---------------------------------------------------------------------------

  // The exports folder the library reported, else asked of the native side; null when unknown.
  private async exportsFolder(): Promise<string | null> {
    const known = this.store.get().storageLocations;
    if (known) return known.exportsDir;
    try {
      const storageLocations = await this.bridge.invoke("storage_locations");
      this.store.set({ storageLocations });
      return storageLocations.exportsDir;
    } catch {
      return null;
    }
  }

  private set(change: Partial<ExportState>): void {
    this.state = { ...this.state, ...change };
    for (const listener of [...this.listeners]) listener();
  }

  private status(statusMessage: string): void {
    this.store.set({ statusMessage });
  }
}
