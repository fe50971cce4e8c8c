/**
 * Reading a picture file into a document picture, and the sizes a picture takes in the script.
 *
 * PNG and JPEG files that are small enough are kept byte for byte; anything else (another type, a
 * longer side, a bigger file) is drawn again on a canvas no larger than the longest side allows
 * and encoded as JPEG when it was JPEG, else as PNG, so that the document only ever holds the
 * two types every reader can show.
 */

import type { EmbeddedImage } from "../../model/document";

/** The longest side of a picture in the script. */
export const scriptPictureMaxSide = 2400;
/** The longest side of a picture on the Beat Board. */
export const boardPictureMaxSide = 2000;
/** The largest file kept as it is. */
const maxKeptPictureBytes = 3_145_728;
/** The media types a document picture may have. */
const keptPictureTypes: ReadonlySet<string> = new Set(["image/png", "image/jpeg"]);

/** The failure of a picture the canvas cannot draw or encode. */
const unreadablePictureText = "This picture could not be read.";

const pixelsPerInch = 150;
const firstMinWidth = 2;
const firstMaxHeight = 4;
const resizedMinWidth = 0.5;

function hundredths(value: number): number {
  return Math.round(value * 100) / 100;
}

function sized(width: number, ratio: number): { width: number; height: number } {
  const rounded = hundredths(width);
  return { width: rounded, height: Math.max(0.01, hundredths(rounded * ratio)) };
}

/**
 * The first size of a picture of `w` × `h` pixels in a column of `column` inches: 150 pixels per
 * inch, at least 2 inches wide (or the column), at most the column wide and 4 inches high.
 */
export function initialPictureSize(
  w: number,
  h: number,
  column: number,
): { width: number; height: number } {
  const ratio = h / w;
  let width = Math.min(column, w / pixelsPerInch);
  const least = Math.min(column, firstMinWidth);
  if (width < least) width = least;
  if (width * ratio > firstMaxHeight) width = firstMaxHeight / ratio;
  return sized(width, ratio);
}

/** A picture resized to `width` inches, kept between half an inch and the column. */
export function resizedPictureSize(
  width: number,
  ratio: number,
  column: number,
): { width: number; height: number } {
  return sized(Math.min(column, Math.max(resizedMinWidth, width)), ratio);
}

/** The data address of a stored picture; only PNG and JPEG pictures have one. */
export function imageDataUrl(picture: { media_type?: unknown; data?: unknown }): string | null {
  const type = picture.media_type;
  if (typeof type !== "string" || !keptPictureTypes.has(type)) return null;
  if (typeof picture.data !== "string" || !/^[A-Za-z0-9+/]*={0,2}$/.test(picture.data)) {
    return null;
  }
  return `data:${type};base64,${picture.data}`;
}

/** Standard Base64 of `bytes`. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return btoa(binary);
}

/** The canvas size for a picture of `w` × `h` whose longest side may be `longest`. */
export function reducedSize(w: number, h: number, longest: number): [number, number] {
  const scale = Math.min(1, longest / Math.max(w, h));
  return [Math.max(1, Math.round(w * scale)), Math.max(1, Math.round(h * scale))];
}

/**
 * The decoded picture. Decoding goes through `createImageBitmap` where the web view has it: the
 * window's content security policy allows no object addresses as image sources.
 */
async function decode(file: Blob): Promise<{ image: CanvasImageSource; w: number; h: number }> {
  if (typeof createImageBitmap === "function") {
    const bitmap = await createImageBitmap(file);
    return { image: bitmap, w: bitmap.width, h: bitmap.height };
  }
  const address = URL.createObjectURL(file);
  try {
    const image = new Image();
    image.src = address;
    await image.decode();
    return { image, w: image.naturalWidth, h: image.naturalHeight };
  } finally {
    URL.revokeObjectURL(address);
  }
}

function encode(canvas: HTMLCanvasElement, type: string): Promise<Blob> {
  return new Promise((done, fail) => {
    canvas.toBlob(
      (blob) => (blob ? done(blob) : fail(new Error(unreadablePictureText))),
      type,
      type === "image/jpeg" ? 0.9 : undefined,
    );
  });
}

/**
 * The document picture for `file`, reduced to `longest` pixels on its longest side when needed.
 * Rejects with the decoder's error, or "This picture has no size." / "This picture could not be
 * read.".
 */
export async function importPicture(
  file: File,
  longest: number = scriptPictureMaxSide,
): Promise<EmbeddedImage> {
  const { image, w, h } = await decode(file);
  try {
    return await pictureOf(file, image, w, h, longest);
  } finally {
    if (typeof ImageBitmap !== "undefined" && image instanceof ImageBitmap) image.close();
  }
}

async function pictureOf(
  file: File,
  image: CanvasImageSource,
  w: number,
  h: number,
  longest: number,
): Promise<EmbeddedImage> {
  if (w === 0 || h === 0) throw new Error("This picture has no size.");
  const named = file.name === "" ? {} : { name: file.name };
  if (keptPictureTypes.has(file.type) && Math.max(w, h) <= longest) {
    if (file.size <= maxKeptPictureBytes) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      return {
        id: crypto.randomUUID(),
        media_type: file.type,
        data: bytesToBase64(bytes),
        pixel_width: w,
        pixel_height: h,
        ...named,
      };
    }
  }
  const [width, height] = reducedSize(w, h, longest);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error(unreadablePictureText);
  context.drawImage(image, 0, 0, width, height);
  const type = file.type === "image/jpeg" ? "image/jpeg" : "image/png";
  const blob = await encode(canvas, type);
  return {
    id: crypto.randomUUID(),
    media_type: type,
    data: bytesToBase64(new Uint8Array(await blob.arrayBuffer())),
    pixel_width: width,
    pixel_height: height,
    ...named,
  };
}
