// The application's state around the one open screenplay: the document, its identity on disk,
// the unsaved flag, the screen and the status line. The state object is replaced on every
// change and read synchronously through `get()`, so a flow that resumes after an await always
// sees the newest document, path, name and dirty flag instead of a copy captured earlier.

import {
  createEmptyDocument,
  untitledScreenplayName,
  type BrevaneDocument,
} from "../model/document";
import type { ProjectRef, RecoveryEntry, StorageLocations } from "./commandRecords";
import type { CommandInvoker } from "./commands";
import { invoke, reportUnkeptChanges, showOpenDialog, showSaveDialog } from "./host";
import { isDesktopHost } from "./desktopHost";
import { documentFileName, stripDocumentExtension } from "../model/paths";
import { appSettings, type AppSettings } from "./appSettings";
import { readyText } from "./statusTexts";
import type { DialogName } from "./dialogNames";

/** What a leave request is for; each has its own phrase in the leave dialog. */
export type LeaveAction = "close" | "new" | "open" | "collaborate" | "update";

/** A leave request waiting for the Save changes? dialog. */
export interface PendingLeave {
  action: LeaveAction;
  resolve: (leave: boolean) => void;
}

export type Screen = "home" | "editor";

/** Everything the frame renders from. */
export interface AppState {
  document: BrevaneDocument;
  documentPath: string | null;
  documentName: string | null;
  projectRef: ProjectRef | null;
  dirty: boolean;
  /** Raised by one on every replacement of the document. */
  changeCount: number;
  documentLoaded: boolean;
  screen: Screen;
  saving: boolean;
  statusMessage: string;
  homeNotice: string | null;
  storageLocations: StorageLocations | null;
  /** Raised by every load, so that each load builds a fresh editor. */
  editorGeneration: number;
  /** The one open dialog. */
  openDialog: DialogName | null;
  pendingLeave: PendingLeave | null;
  /** Unsaved copies of an earlier run that the home screen offers. */
  recoverable: RecoveryEntry[];
}

/** The native side as the flows use it; tests give a fake. */
export interface AppBridge {
  desktop(): boolean;
  invoke: CommandInvoker;
  showOpenDialog: typeof showOpenDialog;
  showSaveDialog: typeof showSaveDialog;
  /** The desktop program's note of unkept typing; absent where nothing outlives the page. */
  reportUnkept?: typeof reportUnkeptChanges;
}

/** The bridge to the real host. */
export const hostBridge: AppBridge = {
  desktop: isDesktopHost,
  invoke,
  showOpenDialog,
  showSaveDialog,
  reportUnkept: reportUnkeptChanges,
};

/** The application settings this frame reads: autosave and the language of new screenplays. */
export type FrameSettings = Pick<AppSettings, "autosave" | "newScriptLanguage">;

/** The current application settings of the run. */
export function readFrameSettings(): FrameSettings {
  return appSettings.get();
}

/** A new document in the language new scripts get. */
export function newDocument(language: string): BrevaneDocument {
  const document = createEmptyDocument();
  document.project.settings.language = language;
  return document;
}

/** The state at start: a new, clean document on the home screen. */
export function initialState(language = "en"): AppState {
  return {
    document: newDocument(language),
    documentPath: null,
    documentName: null,
    projectRef: null,
    dirty: false,
    changeCount: 0,
    documentLoaded: false,
    screen: "home",
    saving: false,
    statusMessage: readyText,
    homeNotice: null,
    storageLocations: null,
    editorGeneration: 0,
    openDialog: null,
    pendingLeave: null,
    recoverable: [],
  };
}

/** The name shown for the document: its file without ".brevane", its name, or "Untitled". */
export function shownName(state: Pick<AppState, "documentPath" | "documentName">): string {
  if (state.documentPath) return stripDocumentExtension(documentFileName(state.documentPath));
  return state.documentName ?? untitledScreenplayName;
}

/** The page title: "Brevane" on the home screen, else the name with the unsaved mark. */
export function pageTitle(
  state: Pick<AppState, "screen" | "dirty" | "documentPath" | "documentName">,
) {
  if (state.screen === "home") return "Brevane";
  return `${state.dirty ? "• " : ""}${shownName(state)} — Brevane`;
}

/** Observes document and dirty changes (autosave and recovery copies). */
export type ChangeObserver = (next: AppState, previous: AppState) => void;

/** The state holder: synchronous reads, replaced-object writes, subscribers. */
export class AppStore {
  private state: AppState;
  private readonly listeners = new Set<() => void>();
  private readonly observers: ChangeObserver[] = [];

  constructor(state: AppState = initialState()) {
    this.state = state;
  }

  /** The newest state; also the synchronous mirror every flow reads. */
  get = (): AppState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Runs `observer` after every state change, with the state before it. */
  observe(observer: ChangeObserver): void {
    this.observers.push(observer);
  }

  set(change: Partial<AppState>): void {
    const previous = this.state;
    this.state = { ...previous, ...change };
    for (const observer of this.observers) observer(this.state, previous);
    for (const listener of [...this.listeners]) listener();
  }

  /** The one writer of the document and its unsaved flag; raises `changeCount`. */
  replaceDocument(document: BrevaneDocument, dirty: boolean): void {
    this.set({ document, dirty, changeCount: this.state.changeCount + 1 });
  }

  /** Replaces the document with `change` of the current one and marks it unsaved. */
  updateDocument(change: (document: BrevaneDocument) => BrevaneDocument): void {
    this.replaceDocument(change(this.state.document), true);
  }

  /** Shows `message` in the status line, and on the home screen as its notice too. */
  reportFailure(message: string): void {
    this.set(
      this.state.screen === "home"
        ? { statusMessage: message, homeNotice: message }
        : { statusMessage: message },
    );
  }
}
