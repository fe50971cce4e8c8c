/**
 * The frame's side of the thesaurus: the page's one thesaurus client, the synonyms the editor's
 * menu offers, and the word the Thesaurus dialog was opened on, which its Replace puts back into
 * the script only while the script still holds it there.
 */

import { useMemo } from "react";
import { TextSelection } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { thesaurusTarget } from "../../editor/spelling/spellCheckPlugin";
import { matchWordCase } from "../../editor/spelling/spellingWords";
import { findLanguage } from "../../model/scriptLanguages";
import { thesaurusIdOf } from "../dictionaryCatalogue";
import { createThesaurusBackend } from "../thesaurusBackend";
import { ThesaurusClient, topSynonyms } from "../thesaurusClient";
import type { ScriptEditorProps } from "../../editor/ScriptEditor";
import type { AppStore } from "../../app/appState";
import { dictionaryService } from "./scriptSpelling";

type EditorThesaurus = Required<Pick<ScriptEditorProps, "synonyms" | "onThesaurus">>;

export const thesaurusService = new ThesaurusClient((id) =>
  createThesaurusBackend(id, dictionaryService),
);

/** The open-dialog id of the Thesaurus dialog. */
export const thesaurusDialog = "thesaurus";

/** Shown when Replace finds other text where the word was. */
export const wordChangedText = "The word changed in the script, so it was not replaced.";

/** The script's text the dialog was opened on: the trimmed word and the selected range. */
interface ThesaurusTarget {
  word: string;
  from: number;
  to: number;
  /** The text between `from` and `to` at opening. */
  text: string;
}

/**
 * The editor menu's synonyms of `word` in a script of language `languageTag`: none without an
 * installed thesaurus for it, else up to six, each in the case of the word as written.
 */
function editorSynonyms(
  languageTag: string | undefined,
  word: string,
  client: ThesaurusClient = thesaurusService,
): Promise<string[] | null> | null {
  const language = findLanguage(languageTag);
  const id = thesaurusIdOf(language);
  if (id === null || !dictionaryService.hasThesaurus(language)) return null;
  return client
    .lookup(id, word)
    .then((result) => topSynonyms(result, word, 6).map((text) => matchWordCase(word, text)));
}

/**
 * Makes the editor's selection the one the page shows. The editor reads a selection made with
 * the keys a moment after it is made, so a button pressed right after it could find the one
 * before.
 */
function takeShownSelection(view: EditorView): void {
  const shown = view.dom.ownerDocument.getSelection();
  const { anchorNode, focusNode } = shown ?? {};
  if (!shown || !anchorNode || !focusNode) return;
  if (!view.dom.contains(anchorNode) || !view.dom.contains(focusNode)) return;
  try {
    const anchor = view.posAtDOM(anchorNode, shown.anchorOffset);
    const head = view.posAtDOM(focusNode, shown.focusOffset);
    const { selection, doc } = view.state;
    if (selection.anchor === anchor && selection.head === head) return;
    view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, anchor, head)));
  } catch {
    // A place the editor cannot map (inside a widget) leaves its own selection.
  }
}

/**
 * The word for the dialog from the editor: the selection or the word at the caret, selected so
 * the writer sees what Replace will change. Null without a usable word.
 */
export function takeThesaurusTarget(view: EditorView | null): ThesaurusTarget | null {
  if (!view) return null;
  takeShownSelection(view);
  const found = thesaurusTarget(view.state);
  if (!found) return null;
  const { doc } = view.state;
  if (view.state.selection.from !== found.from || view.state.selection.to !== found.to) {
    view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, found.from, found.to)));
  }
  return { ...found, text: doc.textBetween(found.from, found.to) };
}

/**
 * Puts `replacement` (in the case of the word) where the target was; false, changing nothing,
 * when the script's text there is no longer the target's.
 */
export function replaceThesaurusTarget(
  view: EditorView,
  target: ThesaurusTarget,
  replacement: string,
): boolean {
  const { doc } = view.state;
  if (target.to > doc.content.size || doc.textBetween(target.from, target.to) !== target.text) {
    return false;
  }
  const text = matchWordCase(target.word, replacement);
  const tr = view.state.tr.insertText(text, target.from, target.to);
  view.dispatch(tr.setSelection(TextSelection.create(tr.doc, target.from + text.length)));
  return true;
}

/** The editor's thesaurus props: the menu's synonyms, and the dialog on Shift+F7 or the menu. */
export function useEditorThesaurus(store: AppStore): EditorThesaurus {
  return useMemo(
    () => ({
      synonyms: (word: string) =>
        editorSynonyms(store.get().document.project.settings.language, word),
      onThesaurus: () => store.set({ openDialog: thesaurusDialog }),
    }),
    [store],
  );
}
