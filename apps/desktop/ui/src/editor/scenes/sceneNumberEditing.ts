/**
 * The scene-number editing gestures: F2 (without Alt, Ctrl or Meta) asks the host to edit the
 * number of the scene holding the caret; so does a double-click in a page's scene-number margin
 * beside a heading. The host opens its editor at the anchor given.
 */

import { Plugin } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import { currentSceneIndex, sceneRanges } from "./sceneCommands";

/** Where the scene-number editor opens, in window coordinates. */
export interface SceneNumberAnchor {
  left: number;
  top: number;
}

/** The host's callback: the scene index and the anchor, or null when the heading is not drawn. */
export type EditSceneNumber = (index: number, anchor: SceneNumberAnchor | null) => void;

const inches = (page: HTMLElement, property: string, fallback: number) => {
  const value = parseFloat(getComputedStyle(page).getPropertyValue(property));
  return Number.isFinite(value) ? value : fallback;
};

/** Inches to pixels on `page` as drawn: 96 px per inch scaled by its drawn width. */
function pixelsPerInch(page: HTMLElement): number {
  return page.getBoundingClientRect().width / inches(page, "--page-width", 8.5);
}

/**
 * The scene whose heading a double-click at `event` hits in a number margin: left of the
 * heading's box, or at or beyond the right number column less 4 px. Null for anything else.
 */
function sceneAtNumberMargin(view: EditorView, event: MouseEvent): number | null {
  const scenes = sceneRanges(view.state.doc);
  for (let index = 0; index < scenes.length; index += 1) {
    const dom = view.nodeDOM(scenes[index]!.from);
    if (!(dom instanceof HTMLElement)) continue;
    const box = dom.getBoundingClientRect();
    if (event.clientY < box.top || event.clientY > box.bottom) continue;
    const page = dom.closest<HTMLElement>(".screenplay-page");
    if (!page) return null;
    const rightColumn =
      page.getBoundingClientRect().left +
      inches(page, "--scene-right", 7.375) * pixelsPerInch(page) -
      4;
    return event.clientX < box.left || event.clientX >= rightColumn ? index : null;
  }
  return null;
}

/**
 * The anchor of scene `index`'s number: the page's left scene-number column (scaled to the page's
 * drawn width) at the heading's top; without a page sheet the heading's own corner.
 */
export function sceneNumberAnchor(view: EditorView, index: number): SceneNumberAnchor | null {
  const scene = sceneRanges(view.state.doc)[index];
  const dom = scene ? view.nodeDOM(scene.from) : null;
  if (!(dom instanceof HTMLElement)) return null;
  const box = dom.getBoundingClientRect();
  const page = dom.closest<HTMLElement>(".screenplay-page");
  if (!page) return { left: box.left, top: box.top };
  const left = page.getBoundingClientRect().left;
  return { left: left + inches(page, "--scene-left", 0.75) * pixelsPerInch(page), top: box.top };
}

/** Asks `onEdit` to edit the current scene's number; false without a callback or a scene. */
function editCurrentSceneNumber(view: EditorView, onEdit: EditSceneNumber | undefined) {
  const index = currentSceneIndex(view.state);
  if (!onEdit || index < 0) return false;
  onEdit(index, sceneNumberAnchor(view, index));
  return true;
}

/** The scene-number plug-in; `onEdit` gives the host's current callback. */
export function sceneNumberEditing(onEdit: () => EditSceneNumber | undefined): Plugin {
  return new Plugin({
    props: {
      handleKeyDown(view, event) {
        if (event.key !== "F2" || event.altKey || event.ctrlKey || event.metaKey) return false;
        return editCurrentSceneNumber(view, onEdit());
      },
      handleDOMEvents: {
        dblclick(view, event) {
          const callback = onEdit();
          const index = callback ? sceneAtNumberMargin(view, event) : null;
          if (index === null || !callback) return false;
          event.preventDefault();
          callback(index, sceneNumberAnchor(view, index));
          return true;
        },
      },
    },
  });
}
