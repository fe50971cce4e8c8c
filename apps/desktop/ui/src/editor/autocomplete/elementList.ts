/**
 * The index's elements as a persistent list of chunks: replacing a stretch copies the chunks it
 * touches and the short list of chunks, never the whole script, and every older list stays as
 * it was (editor states share it).
 */

import type { ElementSequence, TypedText } from "./cues";

/** Chunks hold up to this many elements; a replaced stretch is cut into chunks this long. */
const chunkSize = 64;
/** A stretch left shorter than this joins the chunk before it. */
const smallChunk = 16;

export class ElementList implements ElementSequence {
  /** The chunk that answered the latest `at`: scans read one chunk after another. */
  private cursor = 0;

  private constructor(
    private readonly chunks: readonly (readonly TypedText[])[],
    /** The index of each chunk's first element. */
    private readonly starts: readonly number[],
    readonly length: number,
  ) {}

  static of(elements: readonly TypedText[]): ElementList {
    const chunks = cut(elements);
    return new ElementList(chunks, startsOf(chunks), elements.length);
  }

  at(index: number): TypedText | undefined {
    if (index < 0 || index >= this.length) return undefined;
    let chunk = this.cursor;
    if (index < this.starts[chunk]! || index >= this.starts[chunk]! + this.chunks[chunk]!.length) {
      chunk = this.chunkOf(index);
      this.cursor = chunk;
    }
    return this.chunks[chunk]![index - this.starts[chunk]!];
  }

  /** Elements `from` up to (not including) `to`. */
  slice(from: number, to: number): TypedText[] {
    const out: TypedText[] = [];
    for (let i = from; i < to; i += 1) out.push(this.at(i)!);
    return out;
  }

  *[Symbol.iterator](): Iterator<TypedText> {
    for (const chunk of this.chunks) yield* chunk;
  }

  /** The list with elements `from` up to `to` replaced by `added`. */
  replace(from: number, to: number, added: readonly TypedText[]): ElementList {
    if (this.chunks.length === 0) return ElementList.of(added);
    // The chunks holding the stretch; an empty stretch at a chunk's border takes the chunk after
    // it, or the last chunk at the end of the list.
    let first = this.chunkOf(Math.min(from, this.length - 1));
    const last = to > from ? this.chunkOf(to - 1) : first;
    const kept = this.chunks[first]!;
    if (first === last && added.length === to - from) {
      // The usual edit within elements: one chunk copied, the chunk starts unchanged.
      const chunk = kept.slice();
      const offset = from - this.starts[first]!;
      added.forEach((entry, i) => (chunk[offset + i] = entry));
      const chunks = this.chunks.slice();
      chunks[first] = chunk;
      return new ElementList(chunks, this.starts, this.length);
    }
    let stretch = [
      ...kept.slice(0, from - this.starts[first]!),
      ...added,
      ...this.chunks[last]!.slice(to - this.starts[last]!),
    ];
    if (stretch.length < smallChunk && first > 0) {
      first -= 1;
      stretch = [...this.chunks[first]!, ...stretch];
    }
    const chunks = [
      ...this.chunks.slice(0, first),
      ...cut(stretch),
      ...this.chunks.slice(last + 1),
    ];
    return new ElementList(chunks, startsOf(chunks), this.length - (to - from) + added.length);
  }

  /** The chunk holding element `index` (which is in the list). */
  private chunkOf(index: number): number {
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle]! <= index) low = middle;
      else high = middle - 1;
    }
    return low;
  }
}

/** `elements` in chunks of nearly equal length, none longer than `chunkSize`. */
function cut(elements: readonly TypedText[]): TypedText[][] {
  const count = Math.ceil(elements.length / chunkSize);
  const chunks: TypedText[][] = [];
  for (let i = 0; i < count; i += 1) {
    chunks.push(
      elements.slice(
        Math.floor((i * elements.length) / count),
        Math.floor(((i + 1) * elements.length) / count),
      ),
    );
  }
  return chunks;
}

function startsOf(chunks: readonly (readonly TypedText[])[]): number[] {
  const starts: number[] = [];
  let start = 0;
  for (const chunk of chunks) {
    starts.push(start);
    start += chunk.length;
  }
  return starts;
}
