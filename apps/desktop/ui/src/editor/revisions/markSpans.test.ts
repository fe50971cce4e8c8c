import { describe, expect, it } from "vitest";
import { writeMarkSpans, writeTints, type DrawnMark } from "./markSpans";

const at = (top: number, pass = 1, mark = "*"): DrawnMark => ({ top, pass, mark });

/** What the layer's spans show, read back from the DOM. */
const shownBy = (layer: HTMLElement) =>
  [...layer.children].map((span) => {
    const s = span as HTMLElement;
    return {
      top: Number.parseFloat(s.style.top),
      pass: Number(s.dataset.revision),
      mark: s.textContent,
      color: s.style.getPropertyValue("--revision-mark-color"),
      className: s.className,
    };
  });

const expected = (marks: readonly DrawnMark[]) =>
  marks.map((m) => ({
    ...m,
    color: `var(--bv-revision-mark-${m.pass}, var(--ink))`,
    className: "bv-revision-mark",
  }));

/** Draws `before`, then `after`, and tells which spans of the first drawing were written again. */
function redraw(before: DrawnMark[], after: DrawnMark[]) {
  const layer = document.createElement("div");
  writeMarkSpans(layer, [], before);
  const spans = [...layer.children];
  const observer = new MutationObserver(() => {});
  observer.observe(layer, {
    subtree: true,
    attributes: true,
    characterData: true,
    childList: true,
  });
  writeMarkSpans(layer, before, after);
  const records = observer.takeRecords();
  observer.disconnect();
  // A span is touched when one of its attributes or its text was written.
  const touched = new Set(
    records.map((r) => (r.target === layer ? null : r.target)).filter((t) => t !== null),
  );
  const kept = [...layer.children].filter((span) => spans.includes(span) && !touched.has(span));
  return { layer, kept: kept.map((span) => spans.indexOf(span)), written: records.length };
}

describe("writeMarkSpans", () => {
  const page = [at(10), at(22), at(34), at(46), at(58)];
  it.each([
    // [case, after, indices of the first drawing's spans left untouched]
    ["nothing changed", page, [0, 1, 2, 3, 4]],
    [
      "a mark inserted in the middle",
      [at(10), at(22), at(28), at(34), at(46), at(58)],
      [0, 1, 2, 3, 4],
    ],
    ["a mark removed from the middle", [at(10), at(22), at(46), at(58)], [0, 1, 3, 4]],
    [
      "a mark inserted, the rest of its page moving",
      [at(10), at(22), at(28), at(40), at(52), at(64)],
      [0, 1],
    ],
    ["the marks below an edit moved", [at(10), at(22), at(40), at(52), at(64)], [0, 1]],
    ["one mark changed pass", [at(10), at(22), at(34, 2, "+"), at(46), at(58)], [0, 1, 3, 4]],
    ["a mark added at the start", [at(4), ...page], [0, 1, 2, 3, 4]],
    ["a mark added at the end", [...page, at(70)], [0, 1, 2, 3, 4]],
    ["every mark gone", [], []],
    ["all drawn anew", [at(1), at(2)], []],
  ])("shows the new marks and leaves the others alone: %s", (_, after, kept) => {
    const result = redraw(page, after);
    expect(shownBy(result.layer)).toEqual(expected(after));
    expect(result.kept).toEqual(kept);
  });

  it("writes only the top of a mark that only moved", () => {
    const { written } = redraw([at(10), at(22)], [at(10), at(30)]);
    expect(written).toBe(1);
  });

  it("draws anew when the layer does not hold the spans it is told it holds", () => {
    const layer = document.createElement("div");
    layer.append(document.createElement("span"));
    writeMarkSpans(layer, [], [at(5, 3, "+")]);
    expect(shownBy(layer)).toEqual(expected([at(5, 3, "+")]));
  });
});

describe("writeTints", () => {
  it("leaves the tints alone when they are unchanged and redraws them when they differ", () => {
    const layer = document.createElement("div");
    const tints = [{ page: 0, color: "#ffee88" }];
    writeTints(layer, [], tints);
    const first = layer.firstElementChild as HTMLElement;
    expect([first.dataset.page, first.style.getPropertyValue("--tint")]).toEqual(["1", "#ffee88"]);
    writeTints(layer, tints, [{ page: 0, color: "#ffee88" }]);
    expect(layer.firstElementChild).toBe(first);
    writeTints(layer, tints, [{ page: 2, color: "#ffee88" }]);
    expect((layer.firstElementChild as HTMLElement).style.getPropertyValue("--page-index")).toBe(
      "2",
    );
    writeTints(layer, [{ page: 2, color: "#ffee88" }], []);
    expect(layer.children.length).toBe(0);
  });
});
