import { describe, expect, it } from "vitest";
import type { ElementType } from "../model/elementTypes";
import type { PaginationElement } from "./lineLayout";
import { paginateScript } from "./paginate";
import { repaginateScript } from "./repaginate";

// Pagination resumed after an edit against a full pagination, with each kind of edit made at
// every page boundary of a generated script: on the last element of a page, the first element of
// the next and the one after it, where the runs part and meet.

function script(): PaginationElement[] {
  let seed = 7;
  const below = (n: number) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const words = (n: number) =>
    Array.from({ length: n }, (_, i) => (i % 9 === 8 ? "end." : "word")).join(" ") + ".";
  const elements: PaginationElement[] = [];
  for (let scene = 0; scene < 40; scene += 1) {
    elements.push({ type: "scene_heading", text: `INT. ROOM ${scene} - DAY` });
    for (let beat = 0; beat < 3; beat += 1) {
      elements.push({ type: "action", text: words(5 + below(60)) });
      elements.push({ type: "character", text: below(2) ? "MARA" : "JONAS" });
      if (below(3) === 0) elements.push({ type: "parenthetical", text: "(beat)" });
      elements.push({ type: "dialogue", text: words(4 + below(50)) });
      if (below(6) === 0) {
        elements.push({ type: "character", text: "ELIF", dual_dialogue: true });
        elements.push({ type: "dialogue", text: words(3 + below(20)) });
      }
    }
  }
  return elements;
}

type Edit = (elements: PaginationElement[], i: number) => void;

const retype =
  (type: ElementType): Edit =>
  (elements, i) => {
    elements[i] = { ...elements[i]!, type };
  };

const edits: [string, Edit][] = [
  ["to dialogue", retype("dialogue")],
  ["to action", retype("action")],
  ["to scene heading", retype("scene_heading")],
  ["to character", retype("character")],
  ["to parenthetical", retype("parenthetical")],
  [
    "longer",
    (e, i) => void (e[i] = { ...e[i]!, text: `${e[i]!.text} ${"more words ".repeat(30)}` }),
  ],
  ["shorter", (e, i) => void (e[i] = { ...e[i]!, text: e[i]!.text.slice(0, 3) })],
  ["split", (e, i) => void e.splice(i + 1, 0, { ...e[i]!, text: "Split off. Two." })],
  ["removed", (e, i) => void e.splice(i, 1)],
  ["page break", (e, i) => void (e[i] = { ...e[i]!, starts_new_page: true })],
  ["dual", (e, i) => void (e[i] = { ...e[i]!, dual_dialogue: !e[i]!.dual_dialogue })],
  ["picture", (e, i) => void (e[i] = { ...e[i]!, image: { height: 300 } })],
  ["locked", (e, i) => void (e[i] = { ...e[i]!, page_locks: [{ label: "9A" }] })],
];

describe("repaginateScript", () => {
  const base = script();
  const options = { split_scenes: true };
  const previous = repaginateScript(null, base, "letter", options);

  it("paginates the script as paginateScript does", () => {
    expect(previous.result).toEqual(paginateScript(base, "letter", options));
  });

  it.each(edits)("equals a full pagination after %s at every page boundary", (_, edit) => {
    for (const record of previous.result.breaks) {
      for (let i = record.elementIndex - 1; i <= record.elementIndex + 1; i += 1) {
        if (i < 0 || i >= base.length) continue;
        const elements = [...base];
        edit(elements, i);
        const resumed = repaginateScript(previous, elements, "letter", options).result;
        expect(resumed, `element ${i}`).toEqual(paginateScript(elements, "letter", options));
      }
    }
  });

  it("keeps the earlier pagination when nothing that pages read changed", () => {
    const same = base.map((element) => ({ ...element }));
    expect(repaginateScript(previous, same, "letter", options).result).toBe(previous.result);
  });
});

describe("repaginateScript in a script with locked pages", () => {
  // Locks early and late in the script: edits away from them resume from the earlier run.
  const base = script();
  const locked = [40, base.length - 30];
  locked.forEach((i, k) => void (base[i] = { ...base[i]!, page_locks: [{ label: `${k}A` }] }));
  const options = { split_scenes: true };
  const previous = repaginateScript(null, base, "letter", options);

  it.each(edits.filter(([name]) => ["longer", "split", "removed"].includes(name)))(
    "equals a full pagination after %s at every page boundary",
    (_, edit) => {
      for (const record of previous.result.breaks) {
        const i = record.elementIndex;
        const elements = [...base];
        edit(elements, i);
        const resumed = repaginateScript(previous, elements, "letter", options);
        expect(resumed.result, `element ${i}`).toEqual(paginateScript(elements, "letter", options));
        // The pages before the one before the edit keep their checkpoints: not run afresh.
        const nearLock = locked.some((at) => Math.abs(at - i) <= 1);
        if (record.pageNumber > 2 && !nearLock) {
          expect(resumed.checkpoints[0]).toBe(previous.checkpoints[0]);
        }
      }
    },
  );
});
