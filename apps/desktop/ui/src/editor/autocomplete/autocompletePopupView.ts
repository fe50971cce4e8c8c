/**
 * The suggestion list on the page: a list box in the page body, shown while a match is offered
 * and the editor has the focus, placed under (or over) the end of the typed query.
 */

import type { EditorView } from "prosemirror-view";
import { followScrollAndResize, hidePopupOn, placePopup, showPopupOn } from "../popupPlacement";
import { acceptSuggestion, autocompleteState } from "./autocompletePlugin";
import type { SuggestionMatch } from "./lists";

let popupCount = 0;

/** The popup view of `autocompletePlugin`. */
export class AutocompletePopupView {
  private readonly popup: HTMLDivElement;
  private readonly list: HTMLDivElement;
  private readonly stopFollowing: () => void;
  private readonly refresh = () => this.update(this.view);
  private shownMatch: SuggestionMatch | null = null;
  private shownSelected = -1;

  constructor(private view: EditorView) {
    popupCount += 1;
    const popup = document.createElement("div");
    popup.id = `tovik-cue-${popupCount}`;
    popup.className = "tovik-cue-popup";
    popup.setAttribute("role", "listbox");
    popup.hidden = true;
    const header = document.createElement("div");
    header.className = "tovik-cue-popup__header";
    const title = document.createElement("span");
    title.textContent = "TovikCue";
    const hint = document.createElement("span");
    hint.className = "tovik-cue-popup__hint";
    hint.textContent = "Tab to complete";
    header.append(title, hint);
    this.list = document.createElement("div");
    this.list.className = "tovik-cue-popup__options";
    popup.append(header, this.list);
    document.body.append(popup);
    this.popup = popup;
    view.dom.addEventListener("focus", this.refresh);
    view.dom.addEventListener("blur", this.refresh);
    this.stopFollowing = followScrollAndResize(() => {
      if (this.shownMatch) this.place();
    });
    this.update(view);
  }

  update(view: EditorView): void {
    this.view = view;
    const { match, selected } = autocompleteState(view.state);
    if (!match || !view.hasFocus()) {
      if (this.shownMatch) {
        this.popup.hidden = true;
        this.shownMatch = null;
        hidePopupOn(view.dom, this.popup.id);
      }
      return;
    }
    if (match !== this.shownMatch) this.renderOptions(match);
    if (match !== this.shownMatch || selected !== this.shownSelected) {
      [...this.list.children].forEach((option, index) => {
        option.classList.toggle("is-selected", index === selected);
        option.setAttribute("aria-selected", String(index === selected));
      });
    }
    this.popup.hidden = false;
    this.shownMatch = match;
    this.shownSelected = selected;
    showPopupOn(view.dom, this.popup.id, `${this.popup.id}-option-${selected}`);
    this.place();
  }

  private renderOptions(match: SuggestionMatch): void {
    this.popup.setAttribute("aria-label", `TovikCue ${match.segment} suggestions`);
    const options = match.suggestions.map((suggestion, index) => {
      const option = document.createElement("button");
      option.type = "button";
      option.id = `${this.popup.id}-option-${index}`;
      option.className = "tovik-cue-popup__option";
      option.setAttribute("role", "option");
      option.tabIndex = -1;
      option.textContent = suggestion.label;
      // A press must not take the focus from the editor, which would hide the list first.
      option.addEventListener("mousedown", (event) => {
        event.preventDefault();
        acceptSuggestion(suggestion)(this.view.state, this.view.dispatch, this.view);
      });
      return option;
    });
    this.list.replaceChildren(...options);
  }

  private place(): void {
    const match = this.shownMatch;
    if (!match) return;
    try {
      placePopup(this.popup, this.view.coordsAtPos(match.to));
    } catch {
      // No layout for the position (the document changed under a pending placement).
    }
  }

  destroy(): void {
    this.stopFollowing();
    this.view.dom.removeEventListener("focus", this.refresh);
    this.view.dom.removeEventListener("blur", this.refresh);
    hidePopupOn(this.view.dom, this.popup.id);
    this.popup.remove();
  }
}
