// The continuation switches of the Preferences as steps of the script's undo. Each change saves
// the switches before it beside the editor's history, stamped with the editor's depths, so that
// one Undo takes back whichever came last: the switch change or the editor's newest step. A
// watcher on the editor notices the editor's new steps, which end every redo of the switches.

import { closeHistory, redoDepth, undoDepth } from "prosemirror-history";
import type { EditorState } from "prosemirror-state";
import { SideHistory, type HistoryDepths, type UndoDirection } from "../../kit/undoHistory";
import { continuationsOf, withContinuations, withWholeSentences } from "../../model/pageBands";
import type { Continuations, DocumentSettings } from "../../model/settings";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { AppStore } from "../appState";
import type { UndoEditor } from "./undoRouting";

/** The switches of the Continuations section. */
export interface ContinuationSwitches {
  continuations: Continuations;
  wholeSentences: boolean;
}

/** The switches `settings` hold, defaults filled in. */
export function switchesOf(settings: DocumentSettings): ContinuationSwitches {
  return {
    continuations: continuationsOf(settings),
    wholeSentences: settings.whole_sentences !== false,
  };
}

/** `settings` with `switches`; keys back at their defaults are dropped. */
export function withSwitches(
  settings: DocumentSettings,
  switches: ContinuationSwitches,
): DocumentSettings {
  return withWholeSentences(
    withContinuations(settings, switches.continuations),
    switches.wholeSentences,
  );
}

/** The depths of the editor history in `state`; none without an editor. */
function depthsOf(state: EditorState | undefined): HistoryDepths {
  return state ? { undo: undoDepth(state), redo: redoDepth(state) } : { undo: 0, redo: 0 };
}

/**
 * When the editor went from `last` to `now` by a step of its own history (not an undo or redo),
 * how many of its oldest steps it forgot meanwhile; null when it took no new step.
 */
export function newEditorStep(last: HistoryDepths, now: HistoryDepths): number | null {
  if (now.redo !== 0) return null;
  if (last.redo === 0 && now.undo === last.undo) return null;
  return Math.max(0, last.undo + 1 - now.undo);
}

/**
 * The script editor as the switches' undo uses it: its undo and redo, and its view and updates,
 * through which settings steps are ordered against its steps. An editor without them counts as
 * one with an empty history.
 */
export type SettingsUndoEditor = UndoEditor &
  Partial<Pick<ScriptEditorHandle, "view" | "subscribe">>;

/** The switches' undo beside the script editor's. */
export interface SettingsUndo {
  history: SideHistory<ContinuationSwitches>;
  /** Sets the switches in `change` as one undoable step. */
  change(change: Partial<ContinuationSwitches>): void;
  /** Takes back or restores a switch change when it goes before the editor's steps. */
  step(direction: UndoDirection): boolean;
  /** The editor's undo and redo, which the watcher then knows for its own. */
  editor(): UndoEditor | null;
}

/** The switches' undo over the document in `store` and the editor `editor()` gives. */
export function createSettingsUndo(
  store: AppStore,
  editor: () => SettingsUndoEditor | null,
): SettingsUndo {
  const history = new SideHistory<ContinuationSwitches>();
  const current = () => switchesOf(store.get().document.project.settings);
  const depths = () => depthsOf(editor()?.view?.()?.state);
  const apply = (switches: ContinuationSwitches) =>
    store.updateDocument((document) => ({
      ...document,
      project: {
        ...document.project,
        settings: withSwitches(document.project.settings, switches),
      },
    }));

  // The editor's depths after every transaction; its own undo and redo are not new steps.
  let watched: { handle: SettingsUndoEditor; stop: () => void } | null = null;
  let last: HistoryDepths = { undo: 0, redo: 0 };
  let ownStep = false;
  const watch = (handle: SettingsUndoEditor | null) => {
    if (!handle?.subscribe || watched?.handle === handle) return;
    watched?.stop();
    last = depths();
    const stop = handle.subscribe((state) => {
      const now = depthsOf(state);
      const dropped = ownStep ? null : newEditorStep(last, now);
      if (dropped !== null) history.otherStepAdded(dropped);
      last = now;
    });
    watched = { handle, stop };
  };
  const own = (run: () => boolean): boolean => {
    ownStep = true;
    try {
      return run();
    } finally {
      ownStep = false;
    }
  };

  return {
    history,
    change(change) {
      const handle = editor();
      watch(handle);
      // Typing after the change starts an editor step of its own, after this one.
      const view = handle?.view?.();
      if (view) view.dispatch(closeHistory(view.state.tr));
      const before = current();
      history.record(before, depths());
      apply({ ...before, ...change });
    },
    step(direction) {
      const at = depths();
      const answer =
        direction === "undo" ? history.undo(current(), at) : history.redo(current(), at);
      if (answer) apply(answer.state);
      return answer !== null;
    },
    editor() {
      const handle = editor();
      if (!handle) return null;
      return {
        undo: () => own(() => handle.undo()),
        redo: () => own(() => handle.redo()),
      };
    },
  };
}
