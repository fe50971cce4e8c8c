/**
 * Speaks the element type where the caret goes. Screen readers read the text of the line but
 * not its format, so when the caret enters an element of another type (or the element it is in
 * changes type) a polite live region says the type's name. Typing within an
 * element says nothing.
 */

import { Plugin, type EditorState } from "prosemirror-state";
import { elementTypeLabels, isElementType, type ElementType } from "../../model/elementTypes";

/** The type of the element holding the caret, or null outside the script's elements. */
function caretType(state: EditorState): ElementType | null {
  const { $head } = state.selection;
  if ($head.depth < 1) return null;
  const type: unknown = $head.node(1).attrs.elementType;
  return isElementType(type) ? type : null;
}

/** The announcer: a plug-in whose view keeps the live region for the editor. */
export function elementAnnouncer(): Plugin {
  return new Plugin({
    view(view) {
      const region = document.createElement("div");
      region.className = "visually-hidden";
      region.dataset.announces = "element-type";
      region.setAttribute("role", "status");
      region.setAttribute("aria-live", "polite");
      // In the body, not beside the editor, where the page's own components own the children.
      document.body.append(region);
      let spoken = caretType(view.state);
      return {
        update(view) {
          const type = caretType(view.state);
          if (type === spoken) return;
          spoken = type;
          // Only the writer's own moves are spoken, not a script loading behind the scenes.
          if (type && view.hasFocus()) region.textContent = elementTypeLabels[type];
        },
        destroy() {
          region.remove();
        },
      };
    },
  });
}
