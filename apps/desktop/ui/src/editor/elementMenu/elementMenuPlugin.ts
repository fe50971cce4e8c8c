/**
 * The element popup: Enter on an empty element, or Tab anywhere in an element, opens a list of
 * the element types, each with a letter; the letter, or the arrows and Enter, give the element
 * its type.
 *
 * The popup's state (open, selected entry, anchor) lives in the editor state, and its changes
 * are transactions kept out of the undo history. Any transaction after which the caret no longer
 * sits at the anchor of an empty element closes it, so typing, clicking elsewhere or a
 * collaborator's edit that fills the element all close it without special cases. A popup opened
 * inside text (by Tab) asks only that the caret stays at its anchor.
 */

import {
  Plugin,
  PluginKey,
  type Command,
  type EditorState,
  type Transaction,
} from "prosemirror-state";
import type { ElementType } from "../../model/elementTypes";
import { caretElement } from "../commands/caretElement";
import { ElementMenuView } from "./elementMenuView";

/** One entry of the popup. */
interface ElementMenuItem {
  type: ElementType;
  letter: string;
  label: string;
}

/** The popup's entries, in order. */
export const elementMenuItems: readonly ElementMenuItem[] = [
  { type: "general_text", letter: "G", label: "General" },
  { type: "scene_heading", letter: "S", label: "Scene Heading" },
  { type: "action", letter: "A", label: "Action" },
  { type: "character", letter: "C", label: "Character" },
  { type: "parenthetical", letter: "P", label: "Parenthetical" },
  { type: "dialogue", letter: "D", label: "Dialogue" },
  { type: "transition", letter: "T", label: "Transition" },
  { type: "shot", letter: "H", label: "Shot" },
  { type: "lyrics", letter: "L", label: "Lyrics" },
  { type: "centered", letter: "R", label: "Centered" },
  { type: "new_act", letter: "N", label: "New Act" },
  { type: "end_of_act", letter: "E", label: "End of Act" },
  { type: "script_title", letter: "I", label: "Script Title" },
  { type: "end_of_script", letter: "F", label: "End of Script" },
];

/** The entry selected when the popup opens: Scene Heading. */
const defaultMenuIndex = 1;

/** The popup's state. */
interface ElementMenuState {
  open: boolean;
  selected: number;
  /** The caret position in the element the popup belongs to. */
  anchor: number | null;
  /** True when the popup was opened inside text, to change a written element's type. */
  inText: boolean;
}

type MenuAction =
  | { kind: "open"; anchor: number; inText: boolean; selected: number }
  | { kind: "close" }
  | { kind: "select"; index: number };

const closedMenu: ElementMenuState = {
  open: false,
  selected: defaultMenuIndex,
  anchor: null,
  inText: false,
};

/** The plug-in's key ("elementMenu"). */
const elementMenuKey = new PluginKey<ElementMenuState>("elementMenu");

/** The popup state of an editor state (closed when the plug-in is absent). */
export function elementMenuState(state: EditorState): ElementMenuState {
  return elementMenuKey.getState(state) ?? closedMenu;
}

/** True when the caret is an empty selection inside an element with no text. */
function caretInEmptyElement(state: EditorState): boolean {
  const element = caretElement(state);
  return state.selection.empty && element !== null && element.node.content.size === 0;
}

/** Opens the popup at the caret; applies only with the caret in an empty element. */
export const openElementMenu: Command = (state, dispatch) => {
  if (!caretInEmptyElement(state)) return false;
  dispatch?.(withElementMenuOpen(state.tr).setMeta("addToHistory", false));
  return true;
};

/**
 * Makes `tr` open the popup at its caret. In an empty element Scene Heading is selected; inside
 * text (`inText`) the element's own type is, so Enter keeps it.
 */
export function withElementMenuOpen(tr: Transaction, inText = false): Transaction {
  const { $from } = tr.selection;
  const type: unknown = inText && $from.depth >= 1 ? $from.node(1).attrs.elementType : null;
  const index = elementMenuItems.findIndex((item) => item.type === type);
  const action: MenuAction = {
    kind: "open",
    anchor: tr.selection.from,
    inText,
    selected: index < 0 ? defaultMenuIndex : index,
  };
  return tr.setMeta(elementMenuKey, action);
}

/** Closes the popup; applies only while it is open. */
const closeElementMenu: Command = (state, dispatch) => {
  if (!elementMenuState(state).open) return false;
  const action: MenuAction = { kind: "close" };
  dispatch?.(state.tr.setMeta(elementMenuKey, action).setMeta("addToHistory", false));
  return true;
};

/** Selects the entry `index` of the open popup. */
function selectMenuEntry(index: number): Command {
  return (state, dispatch) => {
    if (!elementMenuState(state).open) return false;
    const action: MenuAction = { kind: "select", index };
    dispatch?.(state.tr.setMeta(elementMenuKey, action).setMeta("addToHistory", false));
    return true;
  };
}

/**
 * Gives the caret's element `type` (when it differs) and closes the popup; the caret is scrolled
 * into view and the editor keeps the focus.
 */
export function chooseMenuElementType(type: ElementType): Command {
  return (state, dispatch, view) => {
    const element = caretElement(state);
    if (!element) return false;
    if (!dispatch) return true;
    const close: MenuAction = { kind: "close" };
    const tr = state.tr.setMeta(elementMenuKey, close).scrollIntoView();
    if (element.node.attrs.elementType !== type) {
      tr.setNodeAttribute(element.pos, "elementType", type);
    } else {
      tr.setMeta("addToHistory", false);
    }
    dispatch(tr);
    view?.focus();
    return true;
  };
}

function wrap(index: number): number {
  const count = elementMenuItems.length;
  return ((index % count) + count) % count;
}

/**
 * The plug-in: popup state, its keys while open (arrows, Enter, Escape, the entry letters; any
 * other key closes it and then acts as usual) and the popup view.
 */
export function elementMenuPlugin(): Plugin<ElementMenuState> {
  return new Plugin<ElementMenuState>({
    key: elementMenuKey,
    state: {
      init: () => closedMenu,
      apply(tr, value, _oldState, newState) {
        const action = tr.getMeta(elementMenuKey) as MenuAction | undefined;
        let next = value;
        if (action?.kind === "open") {
          next = {
            open: true,
            selected: action.selected,
            anchor: action.anchor,
            inText: action.inText,
          };
        } else if (action?.kind === "close") {
          next = closedMenu;
        } else if (action?.kind === "select" && value.open) {
          next = { ...value, selected: wrap(action.index) };
        } else if (value.open && value.anchor !== null && tr.docChanged) {
          next = { ...value, anchor: tr.mapping.map(value.anchor) };
        }
        if (!next.open) return next;
        const inPlace = next.inText
          ? newState.selection.empty && caretElement(newState) !== null
          : caretInEmptyElement(newState);
        const stillThere = inPlace && newState.selection.from === next.anchor;
        return stillThere ? next : closedMenu;
      },
    },
    props: {
      handleKeyDown(view, event) {
        const menu = elementMenuState(view.state);
        if (!menu.open) return false;
        const run = (command: Command) => command(view.state, view.dispatch, view);
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
          run(selectMenuEntry(menu.selected + (event.key === "ArrowDown" ? 1 : -1)));
          return true;
        }
        if (event.key === "Enter") {
          return run(chooseMenuElementType(elementMenuItems[menu.selected]!.type));
        }
        if (event.key === "Escape") return run(closeElementMenu);
        const plain = !event.altKey && !event.ctrlKey && !event.metaKey;
        const item = plain
          ? elementMenuItems.find((entry) => entry.letter === event.key.toUpperCase())
          : undefined;
        if (item && event.key.length === 1) return run(chooseMenuElementType(item.type));
        run(closeElementMenu);
        return false;
      },
    },
    view: (editorView) => new ElementMenuView(editorView),
  });
}
