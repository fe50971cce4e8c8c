/**
 * The formatting state the editor reports to its host after every transaction: which styles and
 * colours the selection carries, whether its scene is omitted and what the dual dialogue and
 * page break controls would do. Where the caret stands (its element, scene and tags) is not in
 * it: the ribbon would render again on every move into another element.
 */

import type { Mark } from "prosemirror-model";
import type { EditorState } from "prosemirror-state";
import { caretSpeech, dualDialogueTarget } from "./dualDialogue";
import { elementShape, sceneIndex, selectionElementIndex } from "./elementShape";

/** The formatting state. */
export interface SelectionFormat {
  bold: boolean;
  italic: boolean;
  underline: boolean;
  strikethrough: boolean;
  /** The text colour, or null. */
  color: string | null;
  /** The highlight colour, or null. */
  highlight: string | null;
  dualDialogue: boolean;
  canDualDialogue: boolean;
  hasSelection: boolean;
  sceneOmitted: boolean;
  pageBreak: boolean;
}

/** The state with nothing selected and no formatting. */
export const emptySelectionFormat: Readonly<SelectionFormat> = {
  bold: false,
  italic: false,
  underline: false,
  strikethrough: false,
  color: null,
  highlight: null,
  dualDialogue: false,
  canDualDialogue: false,
  hasSelection: false,
  sceneOmitted: false,
  pageBreak: false,
};

/**
 * The marks that count: with an empty selection those stored for the next typing, else those at
 * the caret; with a range, those every text run in it carries.
 */
function selectionMarks(state: EditorState): readonly Mark[] {
  const { selection } = state;
  if (selection.empty) return state.storedMarks ?? selection.$from.marks();
  let common: readonly Mark[] | null = null;
  for (const range of selection.ranges) {
    state.doc.nodesBetween(range.$from.pos, range.$to.pos, (node) => {
      if (!node.isText) return true;
      common = common === null ? node.marks : common.filter((mark) => mark.isInSet(node.marks));
      return false;
    });
  }
  return common ?? [];
}

/**
 * The breakdown item ids tagged at the caret (and on the character after it) or on any text in
 * the selection, each once, in the order met.
 */
export function tagsAtSelection(state: EditorState): string[] {
  const items: string[] = [];
  const collect = (marks: readonly Mark[]) => {
    for (const mark of marks) {
      const item: unknown = mark.attrs.item;
      if (mark.type.name === "tag" && typeof item === "string" && !items.includes(item)) {
        items.push(item);
      }
    }
  };
  const { selection } = state;
  if (selection.empty) {
    const $caret = selection.$from;
    collect($caret.marks());
    collect($caret.nodeAfter?.marks ?? []);
  } else {
    state.doc.nodesBetween(selection.from, selection.to, (node) => {
      if (node.isText) collect(node.marks);
      return true;
    });
  }
  return items;
}

/** The formatting state of `state`. */
export function selectionFormat(state: EditorState): SelectionFormat {
  const marks = selectionMarks(state);
  const markNamed = (name: string) => marks.find((mark) => mark.type.name === name);
  const colorOf = (name: string) => {
    const color: unknown = markNamed(name)?.attrs.color;
    return typeof color === "string" ? color : null;
  };
  const shape = elementShape(state.doc);
  const index = selectionElementIndex(state);
  const heading = index < 0 ? -1 : sceneIndex(shape).lastHeading[index]!;
  const omitted = heading >= 0 && shape[heading]!.omitted;
  const pageBreak = index >= 0 && state.doc.child(index).attrs.pageBreak === true;
  const speech = caretSpeech(state);
  return {
    bold: markNamed("bold") !== undefined,
    italic: markNamed("italic") !== undefined,
    underline: markNamed("underline") !== undefined,
    strikethrough: markNamed("strikethrough") !== undefined,
    color: colorOf("text_color"),
    highlight: colorOf("highlight"),
    dualDialogue: speech !== null && speech.side !== null,
    canDualDialogue: dualDialogueTarget(state) !== null,
    hasSelection: !state.selection.empty,
    sceneOmitted: omitted,
    pageBreak,
  };
}

/** True when two formatting states differ in any field. */
export function selectionFormatChanged(a: SelectionFormat, b: SelectionFormat): boolean {
  return (Object.keys(a) as (keyof SelectionFormat)[]).some((key) => a[key] !== b[key]);
}
