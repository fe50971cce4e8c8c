/**
 * Writing the revision layer's elements: the margin marks' spans and the page tints. After a
 * keystroke most marks keep their place, a new printed line inserts one mark among hundreds, and
 * only the marks on the rest of the edited page can move. Marks are matched from both ends of the
 * list, so an inserted or removed mark leaves every other span alone, and of a span that moved
 * only what changed is written: each write has the browser restyle, lay out and paint that span
 * again.
 */

/** A margin mark as drawn: its top in the layer's unzoomed pixels. */
export interface DrawnMark {
  pass: number;
  mark: string;
  top: number;
}

/** A page tint as drawn: the page's index and its colour, already checked. */
export interface DrawnTint {
  page: number;
  color: string;
}

const sameMark = (a: DrawnMark, b: DrawnMark) =>
  a.top === b.top && a.pass === b.pass && a.mark === b.mark;

/** Makes `span`, showing `was` (undefined for a new span), show `mark`. */
function writeMark(span: HTMLElement, was: DrawnMark | undefined, mark: DrawnMark): void {
  if (!was) span.className = "bv-revision-mark";
  if (was?.top !== mark.top) span.style.top = `${mark.top}px`;
  if (was?.pass !== mark.pass) {
    span.dataset.revision = String(mark.pass);
    span.style.setProperty(
      "--revision-mark-color",
      `var(--bv-revision-mark-${mark.pass}, var(--ink))`,
    );
  }
  if (was?.mark !== mark.mark) span.textContent = mark.mark;
}

/**
 * Makes the spans of `layer`, which show `was`, show `shown` in order: the marks equal at the
 * start and at the end of both lists keep their spans untouched, those between are rewritten in
 * place, and spans are added or removed only for the difference in number.
 */
export function writeMarkSpans(
  layer: HTMLElement,
  was: readonly DrawnMark[],
  shown: readonly DrawnMark[],
): void {
  // The live list: a span is looked up only when it is written.
  const spans = layer.children as HTMLCollectionOf<HTMLElement>;
  if (spans.length !== was.length) {
    layer.replaceChildren();
    was = [];
  }
  const common = Math.min(was.length, shown.length);
  let start = 0;
  while (start < common && sameMark(was[start]!, shown[start]!)) start += 1;
  let end = 0;
  while (
    end < common - start &&
    sameMark(was[was.length - 1 - end]!, shown[shown.length - 1 - end]!)
  )
    end += 1;
  const oldEnd = was.length - end;
  const newEnd = shown.length - end;
  const inPlace = start + Math.min(oldEnd - start, newEnd - start);
  for (let k = start; k < inPlace; k += 1) writeMark(spans[k]!, was[k], shown[k]!);
  // The spans of the unchanged end, if any, stay after those added or removed.
  const following = spans[oldEnd] ?? null;
  for (let k = inPlace; k < newEnd; k += 1) {
    const span = document.createElement("span");
    writeMark(span, undefined, shown[k]!);
    layer.insertBefore(span, following);
  }
  for (let k = oldEnd - 1; k >= inPlace; k -= 1) spans[k]!.remove();
}

/** Makes `layer`, which shows the tints `was`, show `tints`; nothing is written when they agree. */
export function writeTints(
  layer: HTMLElement,
  was: readonly DrawnTint[],
  tints: readonly DrawnTint[],
): void {
  const same =
    layer.children.length === was.length &&
    was.length === tints.length &&
    was.every((t, k) => t.page === tints[k]!.page && t.color === tints[k]!.color);
  if (same) return;
  layer.replaceChildren(
    ...tints.map(({ page, color }) => {
      const tint = document.createElement("div");
      tint.className = "bv-revision-tint";
      tint.dataset.page = String(page + 1);
      tint.style.setProperty("--page-index", String(page));
      tint.style.setProperty("--tint", color);
      return tint;
    }),
  );
}
