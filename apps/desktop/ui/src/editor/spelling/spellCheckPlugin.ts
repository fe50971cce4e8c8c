/**
 * Misspelling underlines ("TovikCheck") and the editor's own context menu.
 *
 * The plug-in only reads what the spelling service already knows; unknown words are collected as
 * pending and handed to the service after the view updates. An edit checks only the elements it
 * touched (spellingMarks.ts); the service's notification brings either its answers, drawn where
 * those words wait, or, when its word lists or language changed, a "refresh" that checks
 * everything again. While the writer types, the word at the caret is not flagged until the caret
 * leaves it.
 */

import { Plugin, PluginKey, TextSelection, type EditorState } from "prosemirror-state";
import { DecorationSet, type EditorView } from "prosemirror-view";
import { takePendingSelection } from "../pendingSelection";
import type { SpellingService } from "./spellingService";
import type { MenuOpening } from "../../kit/menuPlacement";
import { closeSpellingMenu, openSpellingMenu, type MenuWord } from "./SpellingMenu";
import { answeredMarks, checkAllMarks, updateMarks, type SpellingMarks } from "./spellingMarks";
import { findWords } from "./spellingWords";

interface SpellState {
  /** The marks, null while spelling is off. */
  marks: SpellingMarks | null;
  typing: boolean;
  /** Words without a verdict found by the latest transaction, handed to the service. */
  pending: Set<string>;
}

/**
 * The meta under the plug-in's key: "refresh" checks everything again (the word lists or the
 * language changed), "answered" takes in the verdicts the service has since given.
 */
type SpellMeta = "refresh" | "answered";

/** The spelling plug-in's key. */
export const spellCheckKey = new PluginKey<SpellState>("tovikCheck");

/** What the plug-in needs from its host; functions are asked on every use. */
interface SpellCheckOptions {
  service: SpellingService;
  enabled: () => boolean;
  synonyms?: (word: string) => Promise<string[] | null> | null;
  onThesaurus?: (word: string) => void;
  /** True where the page view draws the underlines (`spellingUnderlines`) with its own. */
  drawnWithPageView?: boolean;
}

/** The underlines drawn in `state` (none while spelling is off). */
export function misspellings(state: EditorState): DecorationSet {
  return spellCheckKey.getState(state)?.marks?.errors ?? DecorationSet.empty;
}

/** The underlines to draw in `state`: while typing, none on the word at the caret. */
export function spellingUnderlines(state: EditorState): DecorationSet | null {
  const spell = spellCheckKey.getState(state);
  if (!spell?.marks) return null;
  const errors = spell.marks.errors;
  if (!spell.typing) return errors;
  const head = state.selection.head;
  const touching = errors.find(head, head);
  return touching.length > 0 ? errors.remove(touching) : errors;
}

/** The spell-check plug-in. */
export function spellCheckPlugin(options: SpellCheckOptions): Plugin<SpellState> {
  const { service } = options;
  return new Plugin<SpellState>({
    key: spellCheckKey,
    state: {
      init(_config, state) {
        const pending = new Set<string>();
        const marks = options.enabled() ? checkAllMarks(state.doc, service, pending) : null;
        return { marks, typing: false, pending };
      },
      apply(tr, old, _before, after) {
        const typing = tr.docChanged ? after.selection.empty : tr.selectionSet ? false : old.typing;
        const pending = new Set<string>();
        if (!options.enabled()) return { marks: null, typing, pending };
        const meta = tr.getMeta(spellCheckKey) as SpellMeta | undefined;
        let marks: SpellingMarks;
        if (meta === "refresh" || !old.marks) {
          marks = checkAllMarks(after.doc, service, pending);
        } else {
          marks = tr.docChanged ? updateMarks(old.marks, tr, service, pending) : old.marks;
          if (meta === "answered") marks = answeredMarks(marks, after.doc, service);
        }
        return { marks, typing, pending };
      },
    },
    props: {
      decorations: options.drawnWithPageView ? undefined : spellingUnderlines,
      handleDOMEvents: {
        contextmenu(view, event) {
          event.preventDefault();
          openContextMenu(view, event, options);
          return true;
        },
      },
    },
    view(view) {
      const unsubscribe = service.subscribe((answered) => {
        if (view.isDestroyed) return;
        // The answers come at any time, perhaps just after the writer moved the caret.
        takePendingSelection(view);
        view.dispatch(answered ? takeAnswers(view.state) : refreshSpelling(view.state));
      });
      const hand = () => {
        const pending = spellCheckKey.getState(view.state)?.pending;
        if (pending && pending.size > 0) service.request([...pending]);
      };
      hand();
      return {
        update: hand,
        destroy: () => {
          unsubscribe();
          closeSpellingMenu();
        },
      };
    },
  });
}

function spellMeta(state: EditorState, meta: SpellMeta) {
  return state.tr.setMeta(spellCheckKey, meta).setMeta("addToHistory", false);
}

/** A transaction that rebuilds every underline, kept out of the undo history. */
export function refreshSpelling(state: EditorState) {
  return spellMeta(state, "refresh");
}

/** A transaction that draws the verdicts the service gave since, kept out of the undo history. */
export function takeAnswers(state: EditorState) {
  return spellMeta(state, "answered");
}

/** The word at document position `pos` with its range, or null. */
function wordAtPosition(state: EditorState, pos: number): MenuWord | null {
  const $pos = state.doc.resolve(pos);
  if (!$pos.parent.isTextblock) return null;
  const offset = $pos.parentOffset;
  const found = findWords($pos.parent.textContent).find((w) => w.from <= offset && offset <= w.to);
  if (!found) return null;
  const start = $pos.start();
  return { word: found.word, from: start + found.from, to: start + found.to };
}

/**
 * The word for the thesaurus: a selection in one element, not blank, at most 60 characters and
 * on one line (trimmed); with an empty selection the word at the caret.
 */
export function thesaurusTarget(state: EditorState): MenuWord | null {
  const { selection } = state;
  if (selection.empty) return wordAtPosition(state, selection.head);
  if (!selection.$from.sameParent(selection.$to)) return null;
  const text = state.doc.textBetween(selection.from, selection.to);
  const word = text.trim();
  if (word === "" || text.length > 60 || /[\r\n]/.test(text)) return null;
  return { word, from: selection.from, to: selection.to };
}

function openContextMenu(view: EditorView, event: MouseEvent, options: SpellCheckOptions): void {
  const fromKeyboard = event.clientX === 0 && event.clientY === 0;
  const pos = fromKeyboard
    ? view.state.selection.head
    : (view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos ??
      view.state.selection.head);
  // Where there is no room below, the menu ends above the line it was opened on (the engines
  // open a keyboard's menu at the caret's bottom), so that the word it is about stays in sight.
  const line = view.coordsAtPos(pos);
  const { clientX: x, clientY: y } = event;
  const point: MenuOpening = fromKeyboard
    ? { x: line.left, y: line.bottom, above: line.top }
    : { x, y, above: y >= line.top && y <= line.bottom ? line.top : y };
  const underline = misspellings(view.state).find(pos, pos)[0];
  let word: MenuWord | null = null;
  let misspelt = false;
  if (underline) {
    word = {
      word: view.state.doc.textBetween(underline.from, underline.to),
      from: underline.from,
      to: underline.to,
    };
    misspelt = true;
    view.dispatch(
      view.state.tr.setSelection(TextSelection.create(view.state.doc, word.from, word.to)),
    );
  } else {
    const { from, to } = view.state.selection;
    if (pos < from || pos > to) {
      view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, pos)));
    }
    if (view.state.selection.empty) word = wordAtPosition(view.state, pos);
  }
  openSpellingMenu({ view, point, word, misspelt, ...options });
}
