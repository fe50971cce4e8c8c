/**
 * Editing steps in a live session: the collaboration plug-in on the editor, the steps it has to
 * send, receiving the authority's steps, and the host's history of accepted steps for catching
 * returning guests up. Steps from a peer are read against the editor's schema inside a guard, and
 * a batch that cannot be applied leaves the editor as it was.
 */

import { collab, getVersion, receiveTransaction, sendableSteps } from "prosemirror-collab";
import { Node } from "prosemirror-model";
import { TextSelection, type EditorState, type Plugin, type Transaction } from "prosemirror-state";
import { Step, Transform } from "prosemirror-transform";
import { changedChildren } from "../editor/changedChildren";
import { remoteMetaKey } from "../editor/meta";
import { maxStepsPerMessage, stepHistoryLimit } from "./peerMessages";
import { remoteCursorsPlugin } from "./remoteCursors";

/** The part of the editor view a session uses. */
export interface SessionEditor {
  readonly state: EditorState;
  dispatch(tr: Transaction): void;
  updateState(state: EditorState): void;
  /**
   * Takes in a caret move the page has made and the editor has not read yet, before a change
   * from the session is built on the editor's state; without it the change would put the caret
   * back where it was.
   */
  takePendingSelection?(): void;
}

/** Plug-ins made by `attachCollab`, so that they can be told from the editor's own. */
const sessionPlugins = new WeakSet<Plugin>();

/**
 * Adds the collaboration plug-in at `version` for `clientID` and the collaborators' carets,
 * replacing earlier ones.
 */
export function attachCollab(editor: SessionEditor, version: number, clientID: string): void {
  const added = [collab({ version, clientID }), remoteCursorsPlugin()];
  for (const plugin of added) sessionPlugins.add(plugin);
  const own = editor.state.plugins.filter((p) => !sessionPlugins.has(p));
  editor.updateState(editor.state.reconfigure({ plugins: [...own, ...added] }));
}

/** Removes the session's plug-ins when the editor carries them. */
export function detachCollab(editor: SessionEditor): void {
  if (!isCollabAttached(editor.state)) return;
  const own = editor.state.plugins.filter((p) => !sessionPlugins.has(p));
  editor.updateState(editor.state.reconfigure({ plugins: own }));
}

export const isCollabAttached = (state: EditorState): boolean =>
  state.plugins.some((p) => sessionPlugins.has(p));

export const collabVersion = (state: EditorState): number => getVersion(state);

/** The unconfirmed steps (at most 1,000 of them) and the version they follow, or null. */
export function unconfirmedSteps(
  state: EditorState,
): { version: number; steps: readonly Step[]; clientID: string } | null {
  const sendable = sendableSteps(state);
  if (!sendable) return null;
  const steps = sendable.steps;
  return {
    version: sendable.version,
    steps: steps.length > maxStepsPerMessage ? steps.slice(0, maxStepsPerMessage) : steps,
    clientID: String(sendable.clientID),
  };
}

/** One unconfirmed step as the collaboration plug-in keeps it, with its inverse. */
interface Rebaseable {
  inverted: Step;
}

/**
 * The text of the elements the unconfirmed steps changed, as they read now, one per line: what
 * this writer typed that the host has not confirmed. Empty without such steps.
 */
export function unsentText(state: EditorState): string {
  const collabState = state.plugins
    .filter((p) => sessionPlugins.has(p))
    .map((p) => p.getState(state) as { unconfirmed?: readonly Rebaseable[] } | undefined)
    .find((value) => Array.isArray(value?.unconfirmed));
  const unconfirmed = collabState?.unconfirmed ?? [];
  if (unconfirmed.length === 0) return "";
  const back = new Transform(state.doc);
  for (let i = unconfirmed.length - 1; i >= 0; i--)
    if (back.maybeStep(unconfirmed[i]!.inverted).failed) return "";
  const { from, endNew } = changedChildren(back.doc, state.doc);
  const lines: string[] = [];
  for (let index = from; index < endNew; index++) {
    const line = state.doc.child(index).textContent;
    if (line.trim() !== "") lines.push(line);
  }
  return lines.join("\n");
}

/** The unconfirmed steps as a `steps` message body (at most 1,000 of them), or null. */
export function sendableStepsJSON(
  state: EditorState,
): { version: number; steps: object[]; clientID: string } | null {
  const unconfirmed = unconfirmedSteps(state);
  if (!unconfirmed) return null;
  return {
    version: unconfirmed.version,
    steps: unconfirmed.steps.map((step) => step.toJSON() as object),
    clientID: unconfirmed.clientID,
  };
}

/** Steps of the editor's schema, or null when one of them does not read. */
export function stepsFromJSON(state: EditorState, json: readonly unknown[]): Step[] | null {
  try {
    return json.map((item) => Step.fromJSON(state.schema, item));
  } catch {
    return null;
  }
}

/**
 * Applies the authority's steps: a leading run of the editor's own steps confirms them, others
 * apply and the unconfirmed steps are rebased over them. The transaction is marked remote, so
 * the editor derives nothing from it. False, with the editor unchanged, when they do not apply.
 */
export function receiveRemoteSteps(
  editor: SessionEditor,
  steps: readonly Step[],
  clientIDs: readonly string[],
): boolean {
  editor.takePendingSelection?.();
  let tr: Transaction;
  try {
    tr = receiveTransaction(editor.state, steps, clientIDs, { mapSelectionBackward: true });
  } catch {
    return false;
  }
  editor.dispatch(tr.setMeta(remoteMetaKey, true).setMeta("addToHistory", false));
  return true;
}

/** Replaces the editor's content and document attributes by a document's JSON. */
export function replaceEditorDoc(editor: SessionEditor, doc: Node): void {
  const current = editor.state.doc;
  const tr = editor.state.tr.replaceWith(0, current.content.size, doc.content);
  for (const [name, value] of Object.entries(doc.attrs))
    if (JSON.stringify(value) !== JSON.stringify(current.attrs[name]))
      tr.setDocAttribute(name, value);
  tr.setSelection(TextSelection.atStart(tr.doc));
  editor.dispatch(tr.setMeta(remoteMetaKey, true).setMeta("addToHistory", false));
}

/**
 * The host's accepted steps: the newest 50,000, from version `start` on. Steps that fall out of
 * the window are let go in batches, so that appending stays cheap however long the session.
 */
export class StepHistory {
  start: number;
  /** Held steps and their senders; the first `dropped` of them are outside the window. */
  private readonly steps: object[] = [];
  private readonly clientIDs: string[] = [];
  private dropped = 0;

  constructor(start: number) {
    this.start = start;
  }

  /** The version after the newest step. */
  get end(): number {
    return this.start + this.steps.length - this.dropped;
  }

  append(steps: readonly object[], clientIDs: readonly string[]): void {
    for (const step of steps) this.steps.push(step);
    for (const id of clientIDs) this.clientIDs.push(id);
    const excess = this.steps.length - this.dropped - stepHistoryLimit;
    if (excess > 0) {
      this.dropped += excess;
      this.start += excess;
    }
    if (this.dropped >= stepHistoryLimit) {
      this.steps.splice(0, this.dropped);
      this.clientIDs.splice(0, this.dropped);
      this.dropped = 0;
    }
  }

  /** The steps since `version` when it lies within the history, else null. */
  since(version: number): { steps: object[]; clientIDs: string[] } | null {
    if (version < this.start || version > this.end) return null;
    const at = this.dropped + version - this.start;
    return { steps: this.steps.slice(at), clientIDs: this.clientIDs.slice(at) };
  }
}
