/**
 * Every reach into what prosemirror-view and prosemirror-state keep out of their types.
 *
 * The editor leans on a few private fields and one private constructor where the public interface
 * costs too much on a long script (a decoration set built element by element, an edit hidden from
 * the DOM observer) or offers no way at all (a transaction's metadata by key). Each assumption is
 * named here once, and `prosemirrorInternals.test.ts` checks each against the installed versions,
 * which package.json pins exactly: a new version that breaks one fails that test by name.
 */

import type { Transaction } from "prosemirror-state";
import { DecorationSet, type Decoration, type EditorView } from "prosemirror-view";

/**
 * A decoration set's parts: its own decorations (`local`, those not inside any child: widgets
 * between top-level nodes, decorations spanning several), then for each child holding some, the
 * child's start, its end and the child's own set, positions counted from the child's content
 * (`children`, flat in threes).
 */
export interface DecorationSetParts {
  readonly local: readonly Decoration[];
  readonly children: readonly (number | DecorationSet)[];
}

/** The set's constructor, which takes its parts as they are kept (and keeps empty lists shared). */
export const DecorationSetOfParts = DecorationSet as unknown as new (
  local: readonly Decoration[],
  children: readonly (number | DecorationSet)[],
) => DecorationSet;

/** `set`'s parts, as the set keeps them in its fields `local` and `children`. */
export function decorationSetParts(set: DecorationSet): DecorationSetParts {
  return set as unknown as DecorationSetParts;
}

/** Whether `decoration` is an inline one; a decoration knows by its getter `inline`. */
export function isInlineDecoration(decoration: Decoration): boolean {
  return (decoration as unknown as { readonly inline: boolean }).inline;
}

/**
 * The metadata set on `tr`, by key: a transaction keeps it in its field `meta`, a plug-in key's
 * entry under the key's string (`PluginKey.key`), which `setMeta` takes back as it is.
 */
export function transactionMetas(tr: Transaction): Readonly<Record<string, unknown>> {
  return (tr as unknown as { readonly meta: Record<string, unknown> }).meta;
}

/** The view's DOM observer, where it has one: the field `domObserver`, with `stopped(edit)`. */
interface DomObserver {
  stopped<T>(edit: () => T): T;
}

/** The DOM observer of `view`, or null where the view has none offering `stopped`. */
export function domObserverOf(view: EditorView): DomObserver | null {
  const observer = (view as unknown as { readonly domObserver?: Partial<DomObserver> }).domObserver;
  return typeof observer?.stopped === "function" ? (observer as DomObserver) : null;
}

/**
 * Runs `edit`, a change to the view's DOM, with the view's DOM observer disconnected, so that the
 * view does not read the change back as an edit of its own; without an observer it simply runs.
 */
export function unobservedByView<T>(view: EditorView, edit: () => T): T {
  const observer = domObserverOf(view);
  return observer ? observer.stopped(edit) : edit();
}
