/**
 * Commands on the look of the selected text: letter case, the four text styles, text colour and
 * highlight.
 */

import { toggleMark } from "prosemirror-commands";
import type { Mark } from "prosemirror-model";
import { TextSelection, type Command } from "prosemirror-state";
import { screenplaySchema } from "../schema";

/** The letter-case conversions. */
export type CaseMode = "upper" | "lower" | "title";

/** The characters after which title case starts a capital. */
const titleBreaks = new Set([" ", "-", "(", "/", '"']);

/**
 * `text` in title case, `previous` being the character before it (null at the start): all in
 * lower case, then each letter at the start or after a blank, "-", "(", "/" or '"' in upper case.
 * An apostrophe starts nothing: o'neil gives O'neil.
 */
function titleCase(text: string, previous: string | null): string {
  let result = "";
  let before = previous;
  for (const character of text.toLocaleLowerCase()) {
    result +=
      before === null || titleBreaks.has(before) ? character.toLocaleUpperCase() : character;
    before = character;
  }
  return result;
}

/** One selected piece of a text node. */
interface Piece {
  from: number;
  to: number;
  text: string;
  marks: readonly Mark[];
  /** The character before the piece in the same element's selected text, or null. */
  previous: string | null;
}

/**
 * Converts the selected text to upper, lower or title case, each run keeping its marks, and keeps
 * the selection over the converted text. Does not apply to an empty selection.
 */
export function changeCaseCommand(mode: CaseMode): Command {
  return (state, dispatch) => {
    const { selection } = state;
    if (selection.empty) return false;
    if (!dispatch) return true;
    const pieces: Piece[] = [];
    for (const range of selection.ranges) {
      const from = range.$from.pos;
      const to = range.$to.pos;
      let previous: string | null = null;
      let parent: unknown = null;
      state.doc.nodesBetween(from, to, (node, pos, nodeParent) => {
        if (!node.isText) return true;
        if (nodeParent !== parent) previous = null;
        parent = nodeParent;
        const start = Math.max(from, pos);
        const end = Math.min(to, pos + node.nodeSize);
        const text = node.text!.slice(start - pos, end - pos);
        pieces.push({ from: start, to: end, text, marks: node.marks, previous });
        previous = text === "" ? previous : text.slice(-1);
        return false;
      });
    }
    const tr = state.tr;
    for (const piece of pieces) {
      const converted =
        mode === "upper"
          ? piece.text.toLocaleUpperCase()
          : mode === "lower"
            ? piece.text.toLocaleLowerCase()
            : titleCase(piece.text, piece.previous);
      if (converted === piece.text) continue;
      const from = tr.mapping.map(piece.from);
      const to = tr.mapping.map(piece.to);
      tr.replaceWith(from, to, screenplaySchema.text(converted, piece.marks));
    }
    const anchor = tr.mapping.map(selection.from, -1);
    const head = tr.mapping.map(selection.to, 1);
    dispatch(tr.setSelection(TextSelection.create(tr.doc, anchor, head)).scrollIntoView());
    return true;
  };
}

/** The four marks the style toggles act on. */
export type StyleMarkName = "bold" | "italic" | "underline" | "strikethrough";

/**
 * Toggles a text style: with an empty selection for what is typed next; over a range it is
 * removed everywhere when any part has it, else added (blanks at the ends of the range left
 * unmarked).
 */
export function toggleStyleMark(name: StyleMarkName | string): Command {
  const type = screenplaySchema.marks[name];
  if (!type) throw new Error(`The screenplay schema has no ${name} mark`);
  return toggleMark(type, null, { removeWhenPresent: true, includeWhitespace: false });
}

/**
 * Sets or clears the text colour (`color`) or the highlight: with an empty selection for what
 * is typed next; over each selected range the mark is removed and, when `value` is given, added
 * with that colour.
 */
export function setColorMark(kind: "color" | "highlight", value: string | null): Command {
  const type =
    kind === "color" ? screenplaySchema.marks.text_color! : screenplaySchema.marks.highlight!;
  return (state, dispatch) => {
    if (!dispatch) return true;
    const tr = state.tr;
    if (state.selection.empty) {
      tr.removeStoredMark(type);
      if (value !== null) tr.addStoredMark(type.create({ color: value }));
    } else {
      for (const range of state.selection.ranges) {
        tr.removeMark(range.$from.pos, range.$to.pos, type);
        if (value !== null)
          tr.addMark(range.$from.pos, range.$to.pos, type.create({ color: value }));
      }
    }
    dispatch(tr.scrollIntoView());
    return true;
  };
}
