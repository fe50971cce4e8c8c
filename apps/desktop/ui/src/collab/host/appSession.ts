// The App's side of live co-writing: the one session of the run, bound to the App's editor,
// document and profile; the guards that end or leave it before another document replaces the
// shared one; the session's events followed in the status line and in the document's name; and
// every document change handed to the session.

import type { EditorView } from "prosemirror-view";
import { createCollabSession } from "../collabSession";
import type { SessionEditor } from "../collabSteps";
import { applyDocumentPatches, type PatchOp } from "../documentPatches";
import type { OpenSignaling } from "../hostRoom";
import { copyOutcome, endNotice, newCodeNotice, sessionEndMessages } from "../sessionEndMessages";
import {
  linkCloseDelayMs,
  type CollabSession,
  type OpenPeer,
  type SessionSnapshot,
} from "../sessionTypes";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { ElementFormats } from "../../model/elementFormats";
import {
  newDocument,
  type AppStore,
  type LeaveAction,
  type PendingLeave,
} from "../../app/appState";
import type { DocumentFlows } from "../../app/documentFlows";
import type { RecoveryCopies } from "../../app/recoveryStore";
import type { SessionPolicy } from "../../app/sessionPolicy";
import type { AppSettingsStore } from "../../app/appSettings";
import { openSessionPeer, openSessionSignaling } from "../../app/desktopHost";
import { takePendingSelection } from "../../editor/pendingSelection";

/** Put after a shared document's title while the session runs. */
export const liveSessionSuffix = " (live session)";
/** Put in its place once the session has ended. */
export const sessionCopySuffix = " (session copy)";
export const joinedText = "You joined the live session. Everyone's changes appear as they type.";
export const copyClosedText = "The live session's screenplay was closed.";
export const nowHostText =
  "You are the host of the live session now. Save the screenplay (File → Save As) to keep it.";
export const cannotHostText = "Open or create a screenplay first; then share it from here.";
export const hostOnlyNotice =
  "In a live session, the host runs revisions, page locking, scene numbering and issuing.";
export const guestPrivateNotice =
  "The host keeps this screenplay private: it cannot be saved, exported or printed here, and it closes when you leave the session.";

const livePhases = new Set(["hosting", "guest", "reconnecting", "disconnected"]);
const guestPhases = new Set(["guest", "reconnecting", "disconnected"]);

/** True while the session's phase is one of the four live ones. */
export const isCollaborating = (snapshot: SessionSnapshot) => livePhases.has(snapshot.phase);

/** What the App gives its session. */
export interface AppSessionDeps {
  store: AppStore;
  flows: DocumentFlows;
  editor: () => ScriptEditorHandle | null;
  settings: AppSettingsStore;
  /** Empties the App's own undo history (the Beat Board's). */
  clearBoardHistory: () => void;
  /** Cleared while a guest of a private session writes. */
  recovery: RecoveryCopies;
  openSignaling?: OpenSignaling;
  openPeer?: OpenPeer;
}

/** A leave question about the session, waiting for the End/Leave dialog. */
export interface PendingSessionLeave extends PendingLeave {
  host: boolean;
}

export interface AppSession {
  readonly session: CollabSession;
  /** The ribbon's Collaborate and the home screen's Join. */
  startCollaboration(): Promise<void>;
  /** The dialog's Join: asks about unsaved changes first, since the host's screenplay replaces them. */
  joinSession(code: string): Promise<void>;
  /** The End/Leave question while it waits, for the App to draw. */
  pendingLeave(): PendingSessionLeave | null;
  subscribe(listener: () => void): () => void;
  answerLeave(leave: boolean): void;
  /** True (with the status set) when a guest may not run a host-only command. */
  refuseForGuest(): boolean;
  /** True (with the status set) when a guest of a private session may not keep the screenplay. */
  refuseForPrivateGuest(): boolean;
  /**
   * The editor's question about new element formats: true, once, for the formats a shared change
   * brought, which the collaborator's editor has already applied to the text.
   */
  formatsFromSession(formats: ElementFormats | undefined): boolean;
  dispose(): void;
}

/** The editor view as the session uses it: its state always read afresh. */
export function sessionEditorView(view: EditorView): SessionEditor {
  return {
    get state() {
      return view.state;
    },
    dispatch: (tr) => view.dispatch(tr),
    updateState: (state) => view.updateState(state),
    takePendingSelection: () => takePendingSelection(view),
  };
}

/** The shared document's name from its title: the title, or "Untitled", and the suffix. */
export function liveSessionName(title: string): string {
  return (title.trim() || "Untitled") + liveSessionSuffix;
}

export function createAppSession(deps: AppSessionDeps): AppSession {
  const { store, flows, editor, settings } = deps;
  const { session, bind } = createCollabSession(
    deps.openSignaling ?? openSessionSignaling,
    deps.openPeer ?? openSessionPeer,
  );
  let loadingForSession = false;
  // The element formats of the last shared change that brought new ones, until the editor asks.
  let sessionFormats: { formats: ElementFormats | undefined } | null = null;
  let pending: PendingSessionLeave | null = null;
  const leaveListeners = new Set<() => void>();
  const setPending = (next: PendingSessionLeave | null) => {
    pending = next;
    for (const listener of [...leaveListeners]) listener();
  };

  bind({
    editor: () => {
      const view = editor()?.view();
      return view ? sessionEditorView(view) : null;
    },
    subscribe: (listener) => editor()?.subscribe(listener) ?? (() => {}),
    document: () => store.get().document,
    async openDocument(document) {
      const before = editor()?.view() ?? null;
      loadingForSession = true;
      try {
        flows.loadDocument(document, null);
      } finally {
        loadingForSession = false;
      }
      store.set({
        documentName: liveSessionName(document.project.metadata.title),
        statusMessage: joinedText,
      });
      await editorReplaced(before, () => editor()?.view() ?? null);
    },
    profile: () => {
      const { displayName, cursorColor } = settings.get();
      return { name: displayName, color: cursorColor };
    },
    applyShared(ops: PatchOp[]) {
      const current = store.get().document;
      const next = applyDocumentPatches(current, ops);
      if (next === current) return;
      const formats = next.project.settings.element_formats;
      if (formats !== current.project.settings.element_formats) sessionFormats = { formats };
      if (ops.some((op) => op.path[1] === "beat_board")) deps.clearBoardHistory();
      store.replaceDocument(next, true);
    },
    discardCopy() {
      loadingForSession = true;
      try {
        flows.loadDocument(newDocument(settings.get().newScriptLanguage), null);
      } finally {
        loadingForSession = false;
      }
      store.set({ documentLoaded: false, screen: "home", statusMessage: copyClosedText });
    },
  });

  // A private copy waiting to close after its session ended is still the host's: not saved,
  // exported or kept for recovery here.
  const guestOf = (privateOnly: boolean) => {
    const snapshot = session.getSnapshot();
    if (snapshot.closingCopy) return true;
    return guestPhases.has(snapshot.phase) && !(privateOnly && snapshot.guestCopies);
  };
  function refuseForPrivateGuest(): boolean {
    if (!guestOf(true)) return false;
    store.set({ statusMessage: guestPrivateNotice });
    return true;
  }

  // The session's limits on the flows. Loading any other document ends the session first;
  // asking to leave asks about it first. A guest of a private session keeps nothing: no save,
  // save as, copy or export, and no recovery copy.
  const { recovery } = deps;
  const policy: SessionPolicy = {
    canSave: () => !refuseForPrivateGuest(),
    canExport: () => !refuseForPrivateGuest(),
    keepsRecovery: () => !guestOf(true),
    async confirmLeave(action: LeaveAction) {
      if (!session.active) return true;
      const snapshot = session.getSnapshot();
      const host = snapshot.self?.host === true || snapshot.phase === "opening";
      const leave = await new Promise<boolean>((resolve) => {
        pending?.resolve(false);
        setPending({ action, host, resolve });
      });
      // A session still running is ended here. Closing the window ends the program and its
      // links with it, so the close waits until the links have had their time to send the last
      // message (the host's goodbye, a guest's leave) and have closed, as after any end.
      if (leave && session.active) {
        session.end();
        if (action === "close") await new Promise((done) => setTimeout(done, linkCloseDelayMs));
      }
      return leave;
    },
    replacingDocument() {
      if (loadingForSession) return;
      if (session.active) session.end();
      else session.releaseCopy();
    },
  };
  const releasePolicy = flows.policy.enforce(policy);

  function answerLeave(leave: boolean) {
    const waiting = pending;
    if (!waiting) return;
    setPending(null);
    waiting.resolve(leave);
  }

  // Every change of the document goes to the session.
  let lastDocument = store.get().document;
  const stopDocument = store.subscribe(() => {
    const { document } = store.get();
    if (document === lastDocument) return;
    lastDocument = document;
    session.documentChanged(document);
  });

  // The session's events in the status line, the dialog and the document's name.
  let seen = session.getSnapshot();
  const stopSession = session.subscribe(() => {
    const now = session.getSnapshot();
    const before = seen;
    seen = now;
    if (now.ended && now.ended !== before.ended) {
      store.set({
        statusMessage: endNotice(now.ended, copyOutcome(now)),
        openDialog: "collaborate",
      });
    } else if (now.phase === "disconnected" && before.phase !== "disconnected") {
      store.set({ openDialog: "collaborate" });
    }
    if (
      now.notice === "new_code" &&
      now.code &&
      (before.notice !== now.notice || before.code !== now.code)
    )
      store.set({ statusMessage: newCodeNotice(now.code) });
    else if (now.notice && now.notice !== before.notice)
      store.set({
        statusMessage: now.notice === "now_host" ? nowHostText : sessionEndMessages.handover_failed,
      });
    if (guestOf(true)) void recovery.clear(store.get().document.project.id);
    if (session.active) return;
    const name = store.get().documentName;
    if (name?.endsWith(liveSessionSuffix))
      store.set({ documentName: name.slice(0, -liveSessionSuffix.length) + sessionCopySuffix });
    // The session ended by another road (the Collaborate dialog's Leave, the host's end) while
    // the End/Leave question waited: there is nothing left to leave, so the waiting flow goes on
    // (a close closes) instead of keeping a question about a session that is gone.
    answerLeave(true);
  });

  return {
    session,
    // The dialog opens without a question: starting a session shares the screenplay as it is,
    // unsaved changes and all, and only joining one puts another in its place.
    async startCollaboration() {
      store.set({ openDialog: "collaborate" });
    },
    async joinSession(code) {
      // The Save changes? question would open under the Collaborate dialog: the dialog steps
      // aside while it is asked, and comes back with the join under way or the writer's No.
      const asks = store.get().dirty;
      if (asks) store.set({ openDialog: null });
      if (await flows.confirmLeave("collaborate")) session.join(code);
      if (asks) store.set({ openDialog: "collaborate" });
    },
    pendingLeave: () => pending,
    subscribe(listener) {
      leaveListeners.add(listener);
      return () => void leaveListeners.delete(listener);
    },
    answerLeave,
    refuseForGuest() {
      if (!guestOf(false)) return false;
      store.set({ statusMessage: hostOnlyNotice });
      return true;
    },
    refuseForPrivateGuest,
    formatsFromSession(formats) {
      if (!sessionFormats || sessionFormats.formats !== formats) return false;
      sessionFormats = null;
      return true;
    },
    dispose() {
      stopDocument();
      stopSession();
      releasePolicy();
    },
  };
}

/** How long a load may take to show its editor before the session looks for itself. */
const editorWaitMs = 10000;

/** Resolves once the editor view is another than `before` (the rebuilt editor is in place). */
function editorReplaced(before: EditorView | null, current: () => EditorView | null) {
  const until = Date.now() + editorWaitMs;
  return new Promise<void>((resolve) => {
    const check = () => {
      const view = current();
      if ((view && view !== before) || Date.now() > until) resolve();
      else setTimeout(check, 10);
    };
    check();
  });
}
