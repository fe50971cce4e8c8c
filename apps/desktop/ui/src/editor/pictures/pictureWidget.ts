/**
 * The picture drawn at the start of a description element, sized to the rows the pagination gave
 * it, with a handle that resizes it by dragging: the size shows at once through two style
 * properties and is applied as one transaction when the drag ends, so a drag is one undo step.
 */

import type { Node } from "prosemirror-model";
import { TextSelection } from "prosemirror-state";
import { Decoration, type EditorView } from "prosemirror-view";
import {
  resolveElementFormat,
  formatColumns,
  type ElementFormats,
} from "../../model/elementFormats";
import { isElementType } from "../../model/elementTypes";
import { showsPicture, wantedPictureRows } from "../../pagination";
import { imageDataUrl, resizedPictureSize } from "./importPicture";
import { resizePicture } from "./pictureCommands";

/** An element picture: the stored picture's id and its size in inches. */
interface ElementPicture {
  id: string;
  width: number;
  height: number;
}

/** What the widget draws. */
interface PictureDrawing {
  picture: { media_type?: unknown; data?: unknown; name?: unknown } | null;
  image: ElementPicture;
  width: number;
  height: number;
  rows: number;
  left: number;
  column: number;
}

/** The element picture of `node`, or null when it shows none. */
function elementPictureOf(node: Node): ElementPicture | null {
  const image: unknown = node.attrs.image;
  if (!image || typeof image !== "object") return null;
  const { id, width, height } = image as Record<string, unknown>;
  if (typeof id !== "string" || typeof width !== "number" || typeof height !== "number") {
    return null;
  }
  if (!(width > 0) || !(height > 0)) return null;
  return { id, width, height };
}

/** The column of an element type in inches: its format's columns divided by 10. */
export function pictureColumn(
  type: string,
  pageSize: string,
  elementFormats?: ElementFormats,
): { column: number; alignment: string } {
  const format = resolveElementFormat(
    { page_size: pageSize === "a4" ? "a4" : "letter", element_formats: elementFormats },
    isElementType(type) ? type : "action",
  );
  return { column: formatColumns(format) / 10, alignment: format.alignment };
}

function pictureById(images: unknown, id: string): PictureDrawing["picture"] {
  if (!Array.isArray(images)) return null;
  const found: unknown = images.find(
    (image: unknown) =>
      !!image && typeof image === "object" && (image as { id?: unknown }).id === id,
  );
  return found ? (found as PictureDrawing["picture"]) : null;
}

function setSize(node: HTMLElement, width: number, height: number): void {
  node.style.setProperty("--image-width", `${width}in`);
  node.style.setProperty("--image-height", `${height}in`);
}

/** The picture widget; `view` and `getPos` make the handle and presses work. */
function elementImageDom(
  drawing: PictureDrawing,
  view?: EditorView,
  getPos?: () => number | undefined,
): HTMLSpanElement {
  const node = document.createElement("span");
  node.className = "bv-image";
  node.contentEditable = "false";
  setSize(node, drawing.width, drawing.height);
  node.style.setProperty("--image-rows", String(drawing.rows));
  node.style.setProperty("--image-left", `${drawing.left}in`);
  const address = drawing.picture ? imageDataUrl(drawing.picture) : null;
  if (address !== null) {
    const img = document.createElement("img");
    img.className = "bv-image__picture";
    img.src = address;
    const name = drawing.picture?.name;
    img.alt = typeof name === "string" && name !== "" ? name : "Picture";
    img.draggable = false;
    node.append(img);
  } else {
    node.classList.add("bv-image--missing");
    node.append(document.createTextNode("Picture missing"));
  }
  const handle = document.createElement("span");
  handle.className = "bv-image__handle";
  handle.title = "Drag to resize";
  node.append(handle);
  if (view && getPos) wirePicture(node, handle, drawing, view, getPos);
  return node;
}

function wirePicture(
  node: HTMLElement,
  handle: HTMLElement,
  drawing: PictureDrawing,
  view: EditorView,
  getPos: () => number | undefined,
): void {
  const ratio = drawing.image.height / drawing.image.width;
  handle.addEventListener("pointerdown", (event) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    handle.setPointerCapture(event.pointerId);
    const startX = event.clientX;
    const startWidth = node.getBoundingClientRect().width || 1;
    let size: { width: number; height: number } | null = null;
    node.classList.add("is-resizing");
    const move = (e: PointerEvent) => {
      const width = (startWidth + e.clientX - startX) * (drawing.width / startWidth);
      size = resizedPictureSize(width, ratio, drawing.column);
      setSize(node, size.width, size.height);
    };
    const end = () => {
      handle.removeEventListener("pointermove", move);
      handle.removeEventListener("pointerup", end);
      handle.removeEventListener("pointercancel", end);
      node.classList.remove("is-resizing");
      const pos = getPos();
      if (size && pos !== undefined) {
        resizePicture(pos - 1, size)(view.state, view.dispatch);
      }
    };
    handle.addEventListener("pointermove", move);
    handle.addEventListener("pointerup", end);
    handle.addEventListener("pointercancel", end);
  });
  node.addEventListener("mousedown", (event) => {
    if (event.target === handle || event.button !== 0) return;
    event.preventDefault();
    const pos = getPos();
    if (pos === undefined) return;
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, pos)));
    view.focus();
  });
}

/**
 * The picture decorations of element `node` at `pos` given `rows` rows: the widget at the start
 * of its text and the element's class, or nothing when it shows no picture.
 */
export function pictureDecorations(
  node: Node,
  pos: number,
  rows: number,
  images: unknown,
  pageSize: string,
  elementFormats?: ElementFormats,
): Decoration[] {
  const type: unknown = node.attrs.elementType;
  const image = elementPictureOf(node);
  if (image === null || !isElementType(type) || !showsPicture(type)) return [];
  const { column, alignment } = pictureColumn(type, pageSize, elementFormats);
  const scale = Math.min(1, rows / wantedPictureRows(image.height), column / image.width);
  const width = image.width * scale;
  const height = image.height * scale;
  const left =
    alignment === "center" ? (column - width) / 2 : alignment === "right" ? column - width : 0;
  const picture = pictureById(images, image.id);
  const drawing: PictureDrawing = { picture, image, width, height, rows, left, column };
  const key = [
    "image",
    image.id,
    image.width,
    image.height,
    width,
    rows,
    left,
    picture ? "" : "missing",
  ].join("-");
  return [
    Decoration.widget(pos + 1, (view, getPos) => elementImageDom(drawing, view, getPos), {
      key,
      side: -1,
      marks: [],
      ignoreSelection: true,
    }),
    Decoration.node(pos, pos + node.nodeSize, { class: "bv-has-image" }),
  ];
}
