/**
 * The two sequence comparisons of version comparing: word runs of a changed line (longest common
 * subsequence of words and blanks), and which ids of a list keep their order against a reference
 * (longest increasing subsequence by the patience method).
 */

export interface WordChange {
  kind: "same" | "removed" | "added";
  text: string;
}

/** Above this many token pairs a changed line shows as one removed and one added run. */
const maxWordDiffCells = 250_000;

// Alternating runs of white space and of other characters.
function tokens(text: string): string[] {
  return text.match(/\s+|\S+/gu) ?? [];
}

/** The runs of `before` kept, removed and added in `after`. */
export function wordDiff(before: string, after: string): WordChange[] {
  const a = tokens(before);
  const b = tokens(after);
  if (a.length * b.length > maxWordDiffCells) {
    return mergeWordChanges([
      { kind: "removed", text: before },
      { kind: "added", text: after },
    ]);
  }
  // lengths[i][j]: the common-subsequence length of a[i..] and b[j..], one flat row-major table.
  const width = b.length + 1;
  const lengths = new Uint32Array((a.length + 1) * width);
  for (let i = a.length - 1; i >= 0; i -= 1) {
    for (let j = b.length - 1; j >= 0; j -= 1) {
      lengths[i * width + j] =
        a[i] === b[j]
          ? lengths[(i + 1) * width + j + 1]! + 1
          : Math.max(lengths[(i + 1) * width + j]!, lengths[i * width + j + 1]!);
    }
  }
  const parts: WordChange[] = [];
  const push = (kind: WordChange["kind"], text: string) => {
    const last = parts.at(-1);
    if (last?.kind === kind) last.text += text;
    else parts.push({ kind, text });
  };
  let i = 0;
  let j = 0;
  while (i < a.length && j < b.length) {
    if (a[i] === b[j]) {
      push("same", a[i]!);
      i += 1;
      j += 1;
    } else if (lengths[(i + 1) * width + j]! >= lengths[i * width + j + 1]!) {
      push("removed", a[i]!);
      i += 1;
    } else {
      push("added", b[j]!);
      j += 1;
    }
  }
  for (; i < a.length; i += 1) push("removed", a[i]!);
  for (; j < b.length; j += 1) push("added", b[j]!);
  return mergeWordChanges(parts);
}

/**
 * Joins the removed and added runs between unchanged ones, a blank between two changes going into
 * both, so the result alternates unchanged runs with one removed and one added run.
 */
function mergeWordChanges(parts: readonly WordChange[]): WordChange[] {
  const merged: WordChange[] = [];
  let removed = "";
  let added = "";
  const flush = () => {
    if (removed !== "") merged.push({ kind: "removed", text: removed });
    if (added !== "") merged.push({ kind: "added", text: added });
    removed = "";
    added = "";
  };
  parts.forEach((part, index) => {
    if (part.kind === "removed") removed += part.text;
    else if (part.kind === "added") added += part.text;
    else {
      const pending = removed !== "" || added !== "";
      const next = parts[index + 1];
      if (pending && /^\s+$/u.test(part.text) && next !== undefined && next.kind !== "same") {
        removed += part.text;
        added += part.text;
        return;
      }
      flush();
      const last = merged.at(-1);
      if (last?.kind === "same") last.text += part.text;
      else merged.push({ kind: "same", text: part.text });
    }
  });
  flush();
  return merged;
}

/** The ids of `ids` (those the reference has) that keep their relative order in `reference`. */
export function keptInOrder(ids: readonly string[], reference: readonly string[]): Set<string> {
  const position = new Map(reference.map((id, index) => [id, index]));
  const items = ids.filter((id) => position.has(id));
  const tops: number[] = [];
  const topItem: number[] = [];
  const previous: number[] = [];
  items.forEach((id, index) => {
    const value = position.get(id)!;
    let low = 0;
    let high = tops.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (tops[middle]! < value) low = middle + 1;
      else high = middle;
    }
    tops[low] = value;
    topItem[low] = index;
    previous[index] = low > 0 ? topItem[low - 1]! : -1;
  });
  const kept = new Set<string>();
  for (let index = topItem.at(-1) ?? -1; index >= 0; index = previous[index]!) {
    kept.add(items[index]!);
  }
  return kept;
}
