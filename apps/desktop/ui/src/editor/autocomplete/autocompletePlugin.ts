/**
 * The completions as the writer types ("TovikCue"): the selected completion shows as grey ghost
 * text after the caret and the list as a popup; Tab accepts, the arrows choose, Escape dismisses
 * until the next change. Enter is left to the key map.
 *
 * The match is computed again after a transaction that may have changed it, from an index of
 * the script's elements that each transaction updates where its steps changed it. The index is
 * first built when a match needs it or once the opened script has been painted, not before the
 * first page is drawn. Choosing and dismissing are transactions kept out of the undo history.
 */

import {
  Plugin,
  PluginKey,
  TextSelection,
  type Command,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import { Decoration, DecorationSet } from "prosemirror-view";
import type { Node } from "prosemirror-model";
import { idleAfterPaint } from "../idleAfterPaint";
import { touchedElements, type TouchedElements } from "../plugins/touchedElements";
import { AutocompletePopupView } from "./autocompletePopupView";
import { indexElements, updateIndex, type ElementIndex } from "./elementIndex";
import { keptMatch } from "./keptMatch";
import type { Suggestion, SuggestionMatch } from "./lists";
import { autocompleteSuggestions } from "./suggestions";

/** The plug-in's state: the match shown (or null) and its selected suggestion. */
interface AutocompleteState {
  match: SuggestionMatch | null;
  selected: number;
}

/** The element index of one document, built the first time it is read. */
class LazyElementIndex {
  private built: ElementIndex | null = null;

  constructor(private readonly doc: Node) {}

  get(): ElementIndex {
    return (this.built ??= indexElements(this.doc));
  }

  /** The index after `tr`: updated where `changed` says once built, else built when read. */
  after(tr: Transaction, changed: TouchedElements | null): LazyElementIndex {
    if (!changed) return this;
    const next = new LazyElementIndex(tr.doc);
    if (this.built) next.built = updateIndex(this.built, tr, changed);
    return next;
  }
}

/** The plug-in's own state: the match shown and the element index of the document. */
interface IndexedState extends AutocompleteState {
  index: LazyElementIndex;
}

type AutocompleteAction = { kind: "select"; index: number } | { kind: "dismiss" };

/** The plug-in's key ("tovikCue"). */
export const autocompleteKey = new PluginKey<IndexedState>("tovikCue");

const noMatch: AutocompleteState = { match: null, selected: 0 };

/** The suggestion state of an editor state (no match when the plug-in is absent). */
export function autocompleteState(state: EditorState): AutocompleteState {
  return autocompleteKey.getState(state) ?? noMatch;
}

function sameQuery(a: SuggestionMatch | null, b: SuggestionMatch | null): boolean {
  return (
    a !== null &&
    b !== null &&
    a.segment === b.segment &&
    a.query === b.query &&
    a.from === b.from &&
    a.to === b.to
  );
}

/**
 * The part of the selected completion still to come: the completion without the typed query
 * when it starts with it (ignoring case), else the whole completion.
 */
export function ghostText(match: SuggestionMatch, selected: number): string {
  const completion = match.suggestions[selected]?.completion ?? "";
  const typed = match.query.toLocaleUpperCase();
  return completion.toLocaleUpperCase().startsWith(typed)
    ? completion.slice(match.query.length)
    : completion;
}

/**
 * Replaces the typed query with `suggestion`'s completion; the caret follows it, is scrolled into
 * view, and the editor keeps the focus.
 */
export function acceptSuggestion(suggestion: Suggestion): Command {
  return (state, dispatch, view) => {
    const { match } = autocompleteState(state);
    if (!match) return false;
    if (dispatch) {
      const tr = state.tr.insertText(suggestion.completion, match.from, match.to);
      const end = match.from + suggestion.completion.length;
      dispatch(tr.setSelection(TextSelection.create(tr.doc, end)).scrollIntoView());
      view?.focus();
    }
    return true;
  };
}

function act(action: AutocompleteAction): Command {
  return (state, dispatch) => {
    if (!autocompleteState(state).match) return false;
    dispatch?.(state.tr.setMeta(autocompleteKey, action).setMeta("addToHistory", false));
    return true;
  };
}

/** Selects the suggestion `index` (wrapping at both ends) of the match shown. */
const selectSuggestion = (index: number): Command => act({ kind: "select", index });

/** Hides the match shown until the next change. */
const dismissSuggestions: Command = act({ kind: "dismiss" });

/** The plug-in: suggestion state, ghost text, keys while a match shows, and the popup. */
export function autocompletePlugin(): Plugin<IndexedState> {
  return new Plugin<IndexedState>({
    key: autocompleteKey,
    state: {
      init(_config, state) {
        const index = new LazyElementIndex(state.doc);
        return { match: autocompleteSuggestions(state, () => index.get()), selected: 0, index };
      },
      apply(tr, previous, oldState, newState) {
        const changed = tr.docChanged ? touchedElements([tr], tr.before, tr.doc) : null;
        const index = previous.index.after(tr, changed);
        const action = tr.getMeta(autocompleteKey) as AutocompleteAction | undefined;
        if (action?.kind === "dismiss") return { ...noMatch, index };
        if (!action) {
          const kept = keptMatch(
            previous.match,
            tr,
            oldState,
            newState,
            changed,
            () => previous.index.get(),
            () => index.get(),
          );
          if (kept !== undefined) return { match: kept, selected: previous.selected, index };
        }
        const match = autocompleteSuggestions(newState, () => index.get());
        if (!match) return { ...noMatch, index };
        const count = match.suggestions.length;
        if (action?.kind === "select") {
          return { match, selected: ((action.index % count) + count) % count, index };
        }
        if (sameQuery(previous.match, match)) {
          return { match, selected: Math.min(previous.selected, count - 1), index };
        }
        return { match, selected: 0, index };
      },
    },
    props: {
      decorations(state) {
        const { match, selected } = autocompleteState(state);
        if (!match) return null;
        const ghost = ghostText(match, selected);
        if (ghost === "") return null;
        const widget = Decoration.widget(
          match.to,
          () => {
            const span = document.createElement("span");
            span.className = "tovik-cue-ghost";
            span.setAttribute("aria-hidden", "true");
            span.textContent = ghost;
            return span;
          },
          { side: 1, key: `ghost:${ghost}`, ignoreSelection: true },
        );
        return DecorationSet.create(state.doc, [widget]);
      },
      handleKeyDown(view, event) {
        const { match, selected } = autocompleteState(view.state);
        if (!match) return false;
        const modified = event.altKey || event.ctrlKey || event.metaKey || event.shiftKey;
        const run = (command: Command) => command(view.state, view.dispatch, view);
        if (event.key === "Tab" && !modified) {
          return run(acceptSuggestion(match.suggestions[selected]!));
        }
        if (event.key === "ArrowDown") return run(selectSuggestion(selected + 1));
        if (event.key === "ArrowUp") return run(selectSuggestion(selected - 1));
        if (event.key === "Escape") return run(dismissSuggestions);
        return false;
      },
    },
    view: (editorView) => {
      const popup = new AutocompletePopupView(editorView);
      const stopWaiting = idleAfterPaint(() =>
        autocompleteKey.getState(editorView.state)?.index.get(),
      );
      return {
        update: (view) => popup.update(view),
        destroy: () => {
          stopWaiting();
          popup.destroy();
        },
      };
    },
  });
}
