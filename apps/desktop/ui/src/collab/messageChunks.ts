/**
 * Long peer messages travel as chunks, {"$f":id,"i":index,"n":count,"d":piece}, so that no
 * single data-channel message is large. Lengths count UTF-16 code units: a piece may end inside
 * a surrogate pair, which JSON carries as a lone "\u" escape and joining restores.
 */

/** The longest message sent whole, and the length of every piece but the last. */
export const messageChunkLength = 16000;

/** What every chunk's text begins with. */
const chunkMark = '{"$f":';

/** The most pieces one message may announce. */
export const maxChunkCount = 2048;

/** The most messages a link keeps unfinished at once. */
export const maxUnfinishedMessages = 32;

/** The texts to send for one message: itself when short enough, else its chunks in order. */
export function splitIntoChunks(text: string, id: number, size = messageChunkLength): string[] {
  if (text.length <= size) return [text];
  const count = Math.ceil(text.length / size);
  const chunks: string[] = [];
  for (let i = 0; i < count; i++) {
    const piece = text.slice(i * size, (i + 1) * size);
    chunks.push(JSON.stringify({ $f: id, i, n: count, d: piece }));
  }
  return chunks;
}

interface Chunk {
  id: number;
  index: number;
  count: number;
  piece: string;
}

const isCount = (value: unknown, min: number): value is number =>
  typeof value === "number" && Number.isSafeInteger(value) && value >= min;

/** The chunk a text holds, or null when it does not parse or lacks a field. */
function readChunk(text: string): Chunk | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null) return null;
  const { $f: id, i: index, n: count, d: piece } = value as Record<string, unknown>;
  if (!isCount(id, 1) || !isCount(count, 1) || !isCount(index, 0) || index >= count) return null;
  if (typeof piece !== "string") return null;
  return { id, index, count, piece };
}

/**
 * Joins the chunks of one peer link's messages. Pieces of a message that never completes are
 * kept, but within caps a peer cannot raise: at most 2,048 pieces a message, 16,000 units a
 * piece and 32 unfinished messages. A chunk that breaks a cap drops its message and counts in
 * `capBreaks`; the link gives up on a peer that keeps doing it.
 */
export class ChunkAssembler {
  private readonly pending = new Map<number, { count: number; pieces: Map<number, string> }>();
  private breaks = 0;

  /** How many chunks broke a cap so far. */
  get capBreaks(): number {
    return this.breaks;
  }

  /** One received text -> the whole message text, or null while pieces are missing. */
  push(text: string): string | null {
    if (!text.startsWith(chunkMark)) return text;
    const chunk = readChunk(text);
    if (!chunk) return null;
    let entry = this.pending.get(chunk.id);
    if (
      chunk.count > maxChunkCount ||
      chunk.piece.length > messageChunkLength ||
      (!entry && chunk.count > 1 && this.pending.size >= maxUnfinishedMessages)
    ) {
      this.pending.delete(chunk.id);
      this.breaks++;
      return null;
    }
    if (entry && entry.count !== chunk.count) {
      // Pieces that disagree on their number cannot make one message.
      this.pending.delete(chunk.id);
      return null;
    }
    if (!entry) {
      entry = { count: chunk.count, pieces: new Map() };
      this.pending.set(chunk.id, entry);
    }
    entry.pieces.set(chunk.index, chunk.piece);
    if (entry.pieces.size < entry.count) return null;
    this.pending.delete(chunk.id);
    let whole = "";
    for (let i = 0; i < entry.count; i++) whole += entry.pieces.get(i)!;
    return whole;
  }
}

/** A whole message text -> the message object (a non-null object with a string `type`), or null. */
export function parsePeerMessage(
  text: string,
): ({ type: string } & Record<string, unknown>) | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const type = (value as { type?: unknown }).type;
  return typeof type === "string" ? (value as { type: string } & Record<string, unknown>) : null;
}
