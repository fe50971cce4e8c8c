/**
 * Editor states for the editor's unit tests: a script from a few elements, the caret or a
 * selection placed by element index and offset, and a command run to its new state.
 */

import { EditorState, TextSelection, type Command, type Plugin } from "prosemirror-state";
import { editorDocToElements } from "../../src/editor/convert/fromEditor";
import { elementsToEditorDoc } from "../../src/editor/convert/toEditor";
import type { ScreenplayElement } from "../../src/model/document";
import type { ElementType } from "../../src/model/elementTypes";

/** A short element form for tests: [type, text] or a whole element. */
export type TestElement = [ElementType | string, string] | ScreenplayElement;

/** Elements from their short forms; ids are "e1", "e2", ... in order. */
export function testElements(elements: readonly TestElement[]): ScreenplayElement[] {
  return elements.map((element, index) =>
    Array.isArray(element)
      ? ({ id: `e${index + 1}`, type: element[0], text: element[1] } as ScreenplayElement)
      : element,
  );
}

/** The document position of UTF-16 offset `offset` in the text of element `index`. */
export function positionIn(state: EditorState, index: number, offset: number): number {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += state.doc.child(i).nodeSize;
  return pos + 1 + offset;
}

/** A state holding `elements` with the given plug-ins, the caret at the start. */
export function stateOf(elements: readonly TestElement[], plugins: Plugin[] = []): EditorState {
  return EditorState.create({ doc: elementsToEditorDoc(testElements(elements)), plugins });
}

/**
 * `state` with a selection from (element, offset) to (element, offset); with one point, the
 * caret. Offset -1 is the end of the element's text.
 */
export function select(
  state: EditorState,
  from: [number, number],
  to: [number, number] = from,
): EditorState {
  const at = ([index, offset]: [number, number]) =>
    positionIn(state, index, offset < 0 ? state.doc.child(index).content.size : offset);
  return state.apply(state.tr.setSelection(TextSelection.create(state.doc, at(from), at(to))));
}

/** The state after `command`, or null when it does not apply. */
export function run(state: EditorState, command: Command): EditorState | null {
  let next: EditorState | null = null;
  const applies = command(state, (tr) => {
    next = (next ?? state).applyTransaction(tr).state;
  });
  return applies ? (next ?? state) : null;
}

/** [type, text] of every element of `state`. */
export function typesAndTexts(state: EditorState): [string, string][] {
  return editorDocToElements(state.doc).map((element) => [element.type, element.text]);
}

/** The index of the element holding the caret and the caret's offset in its text. */
export function caretOf(state: EditorState): [number, number] {
  const { $head } = state.selection;
  return [$head.index(0), $head.parentOffset];
}

/**
 * Gives jsdom's ranges and elements the layout queries ProseMirror's view asks when it scrolls
 * the selection into view; every box is empty. Call once per test file that mounts a view.
 */
export function fakeLayout(): void {
  const noRects = () => [] as unknown as DOMRectList;
  const emptyBox = () => new DOMRect();
  for (const proto of [Range.prototype, Element.prototype] as { getClientRects?: unknown }[]) {
    proto.getClientRects ??= noRects;
  }
  (Range.prototype as { getBoundingClientRect?: unknown }).getBoundingClientRect ??= emptyBox;
}
