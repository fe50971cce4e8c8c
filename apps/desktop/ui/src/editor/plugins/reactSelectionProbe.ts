/**
 * Before every commit of any React root on the page, React reads the selection of the focused
 * editable element by walking all of its text, and it uses that reading only to put the selection
 * back when the commit moved the focus away. Inside a script of thousands of elements the walk
 * costs milliseconds, paid by every update of the ribbon, status bar or panels while the writer
 * types. React recognises an editable element by its `contentEditable` property, so the editor's
 * root answers that property as "inherit"; the attribute, which the browser, CSS and ProseMirror
 * go by, still says "true". Focus moved away still comes back through React, and ProseMirror
 * draws its own selection again when the editor regains focus.
 */

import { Plugin } from "prosemirror-state";

export function reactSelectionProbe(): Plugin {
  return new Plugin({
    view(view) {
      const dom = view.dom as HTMLElement;
      const property = Object.getOwnPropertyDescriptor(HTMLElement.prototype, "contentEditable");
      Object.defineProperty(dom, "contentEditable", {
        configurable: true,
        get: () => "inherit",
        set: (value: string) => {
          property?.set?.call(dom, value);
        },
      });
      return { destroy: () => delete (dom as { contentEditable?: string }).contentEditable };
    },
  });
}
