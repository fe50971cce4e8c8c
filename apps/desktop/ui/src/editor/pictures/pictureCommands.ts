/**
 * Editor commands for pictures: insert one at the caret, resize or remove an element's picture,
 * and paste an image file. The stored picture joins the top node's picture list, so inserting is
 * one transaction with the text and is undone with it.
 */

import { Plugin, TextSelection, type Command } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { EmbeddedImage } from "../../model/document";
import { isElementType, type ElementType } from "../../model/elementTypes";
import { showsPicture } from "../../pagination";
import { elementNodeType } from "../schema";
import { importPicture, scriptPictureMaxSide } from "./importPicture";

/** A picture's size in inches. */
export interface PictureSize {
  width: number;
  height: number;
}

/** Puts `picture` at the caret with `size`: in an empty description element, else after it. */
export function insertPicture(
  picture: EmbeddedImage,
  size: PictureSize,
  type: ElementType = "centered",
): Command {
  return (state, dispatch) => {
    const { $head } = state.selection;
    if ($head.depth < 1) return false;
    if (!dispatch) return true;
    const element = $head.node(1);
    const tr = state.tr;
    const images: unknown = state.doc.attrs.images;
    const list = Array.isArray(images) ? images : [];
    if (!list.some((image: { id?: unknown }) => image?.id === picture.id)) {
      tr.setDocAttribute("images", [...list, picture]);
    }
    const image = { id: picture.id, width: size.width, height: size.height };
    const elementType: unknown = element.attrs.elementType;
    const start = $head.before(1);
    let textStart: number;
    if (
      element.content.size === 0 &&
      element.attrs.image == null &&
      isElementType(elementType) &&
      showsPicture(elementType)
    ) {
      tr.setNodeAttribute(start, "image", image);
      textStart = start + 1;
    } else {
      const after = start + element.nodeSize;
      tr.insert(
        after,
        elementNodeType.create({ id: crypto.randomUUID(), elementType: type, image }),
      );
      textStart = after + 1;
    }
    tr.setSelection(TextSelection.create(tr.doc, textStart));
    dispatch(tr.scrollIntoView());
    return true;
  };
}

/** Gives the element at `pos` (its start) the picture size `size`. */
export function resizePicture(pos: number, size: PictureSize): Command {
  return (state, dispatch) => {
    const node = state.doc.nodeAt(pos);
    const image: unknown = node?.attrs.image;
    if (!node || node.type !== elementNodeType || !image || typeof image !== "object") {
      return false;
    }
    const current = image as { width?: unknown; height?: unknown };
    if (current.width === size.width && current.height === size.height) return true;
    if (dispatch) {
      dispatch(state.tr.setNodeAttribute(pos, "image", { ...image, ...size }));
    }
    return true;
  };
}

/** The caret's element stops showing its picture. */
export const removePicture: Command = (state, dispatch) => {
  const { $head } = state.selection;
  if ($head.depth < 1 || $head.node(1).attrs.image == null) return false;
  if (dispatch) dispatch(state.tr.setNodeAttribute($head.before(1), "image", null));
  return true;
};

/** Backspace at the start of an element's text removes its picture first. */
export const removeImageBackspace: Command = (state, dispatch) => {
  const { selection } = state;
  if (!selection.empty || selection.$head.parentOffset !== 0) return false;
  return removePicture(state, dispatch);
};

/**
 * Pasting an image file imports it and inserts it at the caret when the import finishes, with
 * the size `sizeOf` gives; a picture that cannot be read is ignored.
 */
export function picturePaste(sizeOf: (picture: EmbeddedImage) => PictureSize): Plugin {
  return new Plugin({
    props: {
      handlePaste(view: EditorView, event: ClipboardEvent) {
        const files = Array.from(event.clipboardData?.files ?? []);
        const file = files.find((candidate) => candidate.type.startsWith("image/"));
        if (!file) return false;
        importPicture(file, scriptPictureMaxSide).then(
          (picture) => {
            if (!view.isDestroyed) {
              insertPicture(picture, sizeOf(picture))(view.state, view.dispatch);
            }
          },
          () => undefined,
        );
        return true;
      },
    },
  });
}
