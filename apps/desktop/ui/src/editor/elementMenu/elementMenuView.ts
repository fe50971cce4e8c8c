/**
 * The element popup on the page: a list box in the page body, shown while the popup is open and
 * the editor has the focus, placed under (or over) the caret's element.
 */

import type { EditorView } from "prosemirror-view";
import {
  followScrollAndResize,
  hidePopupOn,
  placePopup,
  showPopupOn,
  type PopupAnchor,
} from "../popupPlacement";
import { chooseMenuElementType, elementMenuItems, elementMenuState } from "./elementMenuPlugin";

let popupCount = 0;

/** The popup view of `elementMenuPlugin`. */
export class ElementMenuView {
  private readonly popup: HTMLDivElement;
  private readonly options: HTMLButtonElement[];
  private readonly stopFollowing: () => void;
  private readonly refresh = () => this.update(this.view);
  private shown = false;
  /** The option drawn as selected; -1 before the first drawing. */
  private drawnSelected = -1;

  constructor(private view: EditorView) {
    popupCount += 1;
    const popup = document.createElement("div");
    popup.id = `element-menu-${popupCount}`;
    popup.className = "element-menu-popup";
    popup.setAttribute("role", "listbox");
    popup.setAttribute("aria-label", "Screenplay elements");
    popup.style.position = "fixed";
    popup.hidden = true;

    const header = document.createElement("div");
    header.className = "element-menu-popup__header";
    const title = document.createElement("span");
    title.textContent = "Elements";
    const hint = document.createElement("span");
    hint.className = "element-menu-popup__hint";
    hint.textContent = "Enter to choose";
    header.append(title, hint);
    popup.append(header);

    this.options = elementMenuItems.map((item, index) => {
      const option = document.createElement("button");
      option.type = "button";
      option.id = `${popup.id}-option-${index}`;
      option.className = "element-menu-popup__option";
      option.setAttribute("role", "option");
      option.tabIndex = -1;
      const shortcut = document.createElement("span");
      shortcut.className = "element-menu-popup__shortcut";
      shortcut.textContent = `[${item.letter}]`;
      option.append(shortcut, ` ${item.label}`);
      // A press must not take the focus from the editor, which would hide the popup first.
      option.addEventListener("mousedown", (event) => {
        event.preventDefault();
        chooseMenuElementType(item.type)(this.view.state, this.view.dispatch, this.view);
      });
      popup.append(option);
      return option;
    });

    document.body.append(popup);
    this.popup = popup;
    view.dom.addEventListener("focus", this.refresh);
    view.dom.addEventListener("blur", this.refresh);
    this.stopFollowing = followScrollAndResize(() => {
      if (this.shown) this.place();
    });
    this.update(view);
  }

  update(view: EditorView): void {
    this.view = view;
    const menu = elementMenuState(view.state);
    // Every transaction comes here, most of them keystrokes with the popup closed: the options
    // are written only when the selected one changed, and the focus asked only of an open menu.
    if (menu.selected !== this.drawnSelected) {
      this.drawnSelected = menu.selected;
      this.options.forEach((option, index) => {
        const selected = index === menu.selected;
        option.classList.toggle("is-selected", selected);
        option.setAttribute("aria-selected", String(selected));
      });
    }
    if (menu.open && view.hasFocus()) {
      this.popup.hidden = false;
      this.shown = true;
      showPopupOn(view.dom, this.popup.id, this.options[menu.selected]!.id);
      this.place();
    } else if (this.shown) {
      this.popup.hidden = true;
      this.shown = false;
      hidePopupOn(view.dom, this.popup.id);
    }
  }

  /** The caret element's box, or the caret's own when the element cannot be found. */
  private anchor(): PopupAnchor | null {
    const { anchor } = elementMenuState(this.view.state);
    if (anchor === null) return null;
    try {
      const $pos = this.view.state.doc.resolve(anchor);
      const dom = $pos.depth > 0 ? this.view.nodeDOM($pos.before(1)) : null;
      if (dom instanceof HTMLElement) return dom.getBoundingClientRect();
      return this.view.coordsAtPos(anchor);
    } catch {
      return null; // no layout (the document changed under a pending placement)
    }
  }

  private place(): void {
    const anchor = this.anchor();
    if (anchor) placePopup(this.popup, anchor);
  }

  destroy(): void {
    this.stopFollowing();
    this.view.dom.removeEventListener("focus", this.refresh);
    this.view.dom.removeEventListener("blur", this.refresh);
    hidePopupOn(this.view.dom, this.popup.id);
    this.view.dom.removeAttribute("aria-expanded");
    this.popup.remove();
  }
}
