/**
 * Turning a thesaurus file's bytes into text: gzip when the bytes say so, then the encoding its
 * first line names.
 */

import { errorText } from "./workerMessages";

/** The bytes decompressed when they start with the gzip magic 0x1F 0x8B, else as they are. */
export async function gunzipIfNeeded(bytes: Uint8Array): Promise<Uint8Array> {
  if (bytes.length < 2 || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes;
  try {
    const stream = new Response(bytes as Uint8Array<ArrayBuffer>).body!.pipeThrough(
      new DecompressionStream("gzip"),
    );
    return new Uint8Array(await new Response(stream).arrayBuffer());
  } catch (error) {
    throw new Error(`could not decompress the thesaurus: ${errorText(error)}`);
  }
}

/**
 * The canonical form of an encoding name from a thesaurus's first line: "ISO8859-1" becomes
 * "iso-8859-1", "cp1252" and "windows1252" become "windows-1252", an empty name "utf-8".
 */
export function normalizeEncodingName(name: string): string {
  const plain = name
    .replace(/^\uFEFF/, "")
    .trim()
    .toLowerCase();
  if (plain === "") return "utf-8";
  const iso = /^iso-?8859-?(\d+)$/.exec(plain);
  if (iso) return `iso-8859-${iso[1]}`;
  const windows = /^(?:cp|windows-?)(\d{3,4})$/.exec(plain);
  if (windows) return `windows-${windows[1]}`;
  return plain;
}

/** The whole file as text, in the encoding named by its first line (UTF-8 when unknown). */
export function decodeThesaurusText(bytes: Uint8Array): string {
  let end = 0;
  while (end < bytes.length && end < 64 && bytes[end] !== 0x0a) end++;
  const firstLine = new TextDecoder("latin1").decode(bytes.subarray(0, end));
  return decoderFor(normalizeEncodingName(firstLine)).decode(bytes);
}

function decoderFor(encoding: string): TextDecoder {
  try {
    return new TextDecoder(encoding);
  } catch {
    return new TextDecoder("utf-8");
  }
}
