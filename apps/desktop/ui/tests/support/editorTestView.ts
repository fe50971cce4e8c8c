/**
 * Editor views for the editor's unit tests in jsdom: mounting a focused view and typing text the
 * way the browser's input does (through `handleTextInput`, then the default insertion).
 */

import { EditorState, Selection, type Plugin } from "prosemirror-state";
import { EditorView } from "prosemirror-view";
import { elementsToEditorDoc } from "../../src/editor/convert/toEditor";
import { testElements, type TestElement } from "./editorTestState";

/** A focused view of `elements` with `plugins`, the caret at the end of the script. */
export function mountView(elements: readonly TestElement[], plugins: Plugin[]): EditorView {
  let state = EditorState.create({ doc: elementsToEditorDoc(testElements(elements)), plugins });
  state = state.apply(state.tr.setSelection(Selection.atEnd(state.doc)));
  const place = document.createElement("div");
  document.body.append(place);
  const view = new EditorView(place, { state });
  view.focus();
  return view;
}

/** Types `text` one character at a time at the selection. */
export function typeText(view: EditorView, text: string): void {
  for (const character of text) {
    const { from, to } = view.state.selection;
    const deflt = () => view.state.tr.insertText(character, from, to);
    const handled = view.someProp("handleTextInput", (f) => f(view, from, to, character, deflt));
    if (!handled) view.dispatch(deflt());
  }
}
