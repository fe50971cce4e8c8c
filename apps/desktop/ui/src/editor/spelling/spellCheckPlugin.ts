/**
 * Misspelling underlines ("TovikCheck") and the editor's own context menu.
 *
 * The plug-in only reads what the spelling service already knows; unknown words are collected as
 * pending, handed to the service after the view updates, and the service's notification brings a
 * "refresh" that redraws. While the writer types, the word at the caret is not flagged until the
 * caret leaves it.
 */

import type { Node } from "prosemirror-model";
import { Plugin, PluginKey, TextSelection, type EditorState } from "prosemirror-state";
import { Decoration, DecorationSet, type EditorView } from "prosemirror-view";
import { isElementType, type ElementType } from "../../model/elementTypes";
import type { SpellingService } from "./spellingService";
import { closeSpellingMenu, openSpellingMenu, type MenuWord } from "./SpellingMenu";
import {
  characterNameWords,
  findWords,
  isCheckableWord,
  straightenApostrophes,
} from "./spellingWords";

interface SpellState {
  decorations: DecorationSet;
  typing: boolean;
  names: Set<string>;
  enabled: boolean;
  pending: Set<string>;
}

/** The spelling plug-in's key; the meta "refresh" under it rebuilds every underline. */
export const spellCheckKey = new PluginKey<SpellState>("tovikCheck");

/** What the plug-in needs from its host; functions are asked on every use. */
export interface SpellCheckOptions {
  service: SpellingService;
  enabled: () => boolean;
  synonyms?: (word: string) => Promise<string[] | null> | null;
  onThesaurus?: (word: string) => void;
}

function cueNames(doc: Node): Set<string> {
  const cues: string[] = [];
  doc.forEach((node) => {
    if (node.attrs.elementType === "character") cues.push(node.textContent);
  });
  return characterNameWords(cues);
}

/** The underlines of one element at `pos`; unknown words go to `pending`. */
export function misspellingDecorations(
  node: Node,
  pos: number,
  service: SpellingService,
  names: ReadonlySet<string>,
  pending: Set<string>,
): Decoration[] {
  const type: ElementType = isElementType(node.attrs.elementType)
    ? node.attrs.elementType
    : "action";
  const text = node.textContent;
  const decorations: Decoration[] = [];
  for (const found of findWords(text)) {
    if (!isCheckableWord(found, text, type, names)) continue;
    const word = straightenApostrophes(found.word);
    const misspelt = service.isMisspelled(word);
    if (misspelt === undefined) pending.add(word);
    else if (misspelt) {
      decorations.push(
        Decoration.inline(pos + 1 + found.from, pos + 1 + found.to, { class: "tovikcheck-error" }),
      );
    }
  }
  return decorations;
}

function checkAll(doc: Node, service: SpellingService, names: Set<string>, pending: Set<string>) {
  const decorations: Decoration[] = [];
  doc.forEach((node, pos) => {
    decorations.push(...misspellingDecorations(node, pos, service, names, pending));
  });
  return DecorationSet.create(doc, decorations);
}

/** Whether the element's text, lower-cased and straightened, contains any of `words`. */
function mentionsAny(node: Node, words: readonly string[]): boolean {
  if (words.length === 0 || node.attrs.elementType === "character") return false;
  const text = straightenApostrophes(node.textContent.toLowerCase());
  return words.some((word) => text.includes(word));
}

/** The spell-check plug-in. */
export function spellCheckPlugin(options: SpellCheckOptions): Plugin<SpellState> {
  const { service } = options;
  return new Plugin<SpellState>({
    key: spellCheckKey,
    state: {
      init(_config, state) {
        const enabled = options.enabled();
        const names = cueNames(state.doc);
        const pending = new Set<string>();
        const decorations = enabled
          ? checkAll(state.doc, service, names, pending)
          : DecorationSet.empty;
        return { decorations, typing: false, names, enabled, pending };
      },
      apply(tr, old, _before, after) {
        const enabled = options.enabled();
        const typing = tr.docChanged ? after.selection.empty : tr.selectionSet ? false : old.typing;
        if (!enabled) {
          return {
            decorations: DecorationSet.empty,
            typing,
            names: old.names,
            enabled,
            pending: new Set(),
          };
        }
        const names = tr.docChanged ? cueNames(after.doc) : old.names;
        const pending = new Set<string>();
        if (tr.getMeta(spellCheckKey) === "refresh" || !old.enabled) {
          const decorations = checkAll(after.doc, service, names, pending);
          return { decorations, typing, names, enabled, pending };
        }
        if (!tr.docChanged) return { ...old, typing, pending };
        // Only the changed stretch is checked again, and, when the cue names changed, the
        // elements that mention a name word that came or went: no other word's verdict can change.
        const nameChanges = [...names, ...old.names].filter(
          (word) => names.has(word) !== old.names.has(word),
        );
        const start = tr.before.content.findDiffStart(after.doc.content);
        const end = tr.before.content.findDiffEnd(after.doc.content);
        const to = start === null || !end ? -1 : Math.max(start, end.b);
        let decorations = old.decorations.map(tr.mapping, after.doc);
        after.doc.forEach((node, pos) => {
          const changed = start !== null && pos + node.nodeSize >= start && pos <= to;
          if (!changed && !mentionsAny(node, nameChanges)) return;
          decorations = decorations.remove(decorations.find(pos, pos + node.nodeSize));
          decorations = decorations.add(
            after.doc,
            misspellingDecorations(node, pos, service, names, pending),
          );
        });
        return { decorations, typing, names, enabled, pending };
      },
    },
    props: {
      decorations(state) {
        const spell = spellCheckKey.getState(state);
        if (!spell) return null;
        if (!spell.typing) return spell.decorations;
        const head = state.selection.head;
        const touching = spell.decorations.find(head, head);
        return touching.length > 0 ? spell.decorations.remove(touching) : spell.decorations;
      },
      handleDOMEvents: {
        contextmenu(view, event) {
          event.preventDefault();
          openContextMenu(view, event, options);
          return true;
        },
      },
    },
    view(view) {
      const unsubscribe = service.subscribe(() => {
        if (!view.isDestroyed) view.dispatch(refreshSpelling(view.state));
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

/** A transaction that rebuilds every underline, kept out of the undo history. */
export function refreshSpelling(state: EditorState) {
  return state.tr.setMeta(spellCheckKey, "refresh").setMeta("addToHistory", false);
}

/** The word at document position `pos` with its range, or null. */
export function wordAtPosition(state: EditorState, pos: number): MenuWord | null {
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
  let pos: number;
  let point: { x: number; y: number };
  if (fromKeyboard) {
    pos = view.state.selection.head;
    const caret = view.coordsAtPos(pos);
    point = { x: caret.left, y: caret.bottom };
  } else {
    pos =
      view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos ??
      view.state.selection.head;
    point = { x: event.clientX, y: event.clientY };
  }
  const underline = spellCheckKey.getState(view.state)?.decorations.find(pos, pos)[0];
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
