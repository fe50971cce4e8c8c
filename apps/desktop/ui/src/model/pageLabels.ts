/**
 * Page-label arithmetic for locked pages.
 *
 * Once pages are locked, a page that grows in between gets a letter label instead of a new number:
 * pages after locked page 12 become 12A, 12B, …, pages before the first locked page A1, B1, …, and
 * a locked page that lost all its text merges with the next one as 12-13. The paginator asks these
 * functions for every such page; the native paginator uses the same rules.
 */

/** The letters of n ≥ 1 in bijective base 26 (1 A, 26 Z, 27 AA); 0 and below give "". */
export function letterLabel(n: number): string {
  let rest = Math.floor(n);
  let letters = "";
  while (rest > 0) {
    rest -= 1;
    letters = String.fromCharCode(65 + (rest % 26)) + letters;
    rest = Math.floor(rest / 26);
  }
  return letters;
}

/**
 * The label of the n-th page added after a page labelled `label`: the label's last part (after its
 * last "-") followed by the letters of n. When that part with "A" appended is already in use, "A"s
 * are appended until it is free, so that pages added after 12 when 12A exists become 12AA, 12AB.
 */
export function suffixedPageLabel(label: string, n: number, used: ReadonlySet<string>): string {
  let base = label.slice(label.lastIndexOf("-") + 1);
  while (used.has(`${base}A`)) base += "A";
  return base + letterLabel(n);
}

/** The label of the n-th page added before the page labelled `label`: A1, B1, … */
export function prefixedPageLabel(label: string, n: number): string {
  return letterLabel(n) + label;
}

/**
 * The label of a page that stands for two: the first label's part before its first "-", then "-"
 * and the second label; just the first part when both are the same (12 and 13 give 12-13; 12-13
 * and 14 give 12-14).
 */
export function pageLabelRange(first: string, second: string): string {
  const dash = first.indexOf("-");
  const start = dash < 0 ? first : first.slice(0, dash);
  return start === second ? start : `${start}-${second}`;
}
