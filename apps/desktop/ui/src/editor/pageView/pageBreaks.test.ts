import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import type { DecorationSet } from "prosemirror-view";
import {
  fakeLayout,
  positionIn,
  stateOf,
  type TestElement,
} from "../../../tests/support/editorTestState";
import { mountView, typeText } from "../../../tests/support/editorTestView";
import type { ScreenplayElement } from "../../model/document";
import type { ElementFormats } from "../../model/elementFormats";
import {
  decorationKey,
  dualDialogueRowStyles,
  pageBreakDecorations,
  pageBreaksKey,
  pageBreaksPlugin,
  pageOptionsIn,
  paginationOf,
  repaginate,
  type PageBreaksOptions,
} from "./pageBreaks";

// One scene: 23 one-line actions, a speech that runs over the page (MORE / CONT'D), the same
// speaker again after an action (automatic CONT'D), and an action that starts a page itself.
const speech = "alpha beta gamma delta epsilon zeta eta theta iota kappa. ".repeat(8).trim();
const script: TestElement[] = [
  ["scene_heading", "INT. ROOM - DAY"],
  ...Array.from({ length: 23 }, (_, i): TestElement => ["action", `Line ${i}.`]),
  ["character", "MARA"],
  ["dialogue", speech],
  ["action", "After."],
  ["character", "MARA"],
  ["dialogue", "Again."],
  { id: "manual", type: "action", text: "Manual.", starts_new_page: true } as ScreenplayElement,
];

let view: EditorView | null = null;
beforeAll(fakeLayout);
afterEach(() => {
  view?.destroy();
  view = null;
});

function mount(options: Partial<PageBreaksOptions> = {}, elements = script): EditorView {
  const settings: PageBreaksOptions = { pageSize: "letter", ...options };
  view = mountView(elements, [pageBreaksPlugin(() => settings)]);
  return view;
}

const gaps = (v: EditorView) => Array.from(v.dom.querySelectorAll<HTMLElement>(".bv-page-gap"));

describe("page gaps", () => {
  it("shows (MORE) and the repeated cue inside a broken speech, its rows in --cont-rows", () => {
    const v = mount();
    const [speechGap] = gaps(v);
    expect(speechGap!.parentElement!.dataset.elementType).toBe("dialogue");
    expect(speechGap!.dataset.page).toBe("2");
    expect(speechGap!.querySelector(".bv-page-more")?.textContent).toBe("(MORE)");
    const cue = [...speechGap!.querySelectorAll(".bv-page-contd__line")].map((n) => n.textContent);
    expect(cue).toEqual(["MARA (CONT'D)"]);
    expect(speechGap!.style.getPropertyValue("--cont-rows")).toBe(String(cue.length));
    expect(speechGap!.style.getPropertyValue("--remaining-rows")).toBe("2");
    expect(speechGap!.querySelector(".bv-page-break-label")).toBeNull();
    // The text after the gap is where the new page starts.
    expect(speechGap!.nextSibling?.textContent?.startsWith("alpha")).toBe(true);
  });

  it("labels a manual break and ends the last page with its fill", () => {
    const v = mount();
    const manual = gaps(v)[1]!;
    expect(manual.querySelector(".bv-page-break-label")?.textContent).toBe("Page break");
    expect(manual.querySelector(".bv-page-more")).toBeNull();
    // The style sheet starts the page at the element after the gap.
    expect(manual.nextElementSibling?.textContent).toBe("Manual.");
    const fill = v.dom.querySelector<HTMLElement>(".bv-page-fill")!;
    expect(fill.style.getPropertyValue("--remaining-rows")).toBe("53");
  });

  it("takes back the space beside each gap between elements and after the last element", () => {
    const v = mount();
    const margins = (node: HTMLElement) => [node.style.marginTop, node.style.marginBottom];
    const fill = () => v.dom.querySelector<HTMLElement>(".bv-page-fill")!;
    // Not inside the speech the first gap splits: its text runs on after the gap.
    expect(gaps(v).map(margins)).toEqual([
      ["", ""],
      ["-1em", "-1em"],
    ]);
    expect(margins(fill())).toEqual(["-1em", ""]);
    // The elements themselves carry no page edges, so pages that move leave them alone.
    expect(v.dom.querySelectorAll(".bv-page-start, .bv-page-end")).toHaveLength(0);
    const last = v.state.doc.childCount - 1;
    const pos = positionIn(v.state, last, 0) - 1;
    const attrs = { ...v.state.doc.child(last).attrs, pageBreak: false };
    v.dispatch(v.state.tr.setNodeMarkup(pos, null, attrs));
    expect(gaps(v).map(margins)).toEqual([["", ""]]);
    // A scene heading as the last element: the fill takes back its own space after.
    const heading = v.state.schema.nodes.screenplay_element!;
    v.dispatch(v.state.tr.setNodeMarkup(pos, heading, { ...attrs, elementType: "scene_heading" }));
    expect(margins(fill())).toEqual(["-1em", ""]);
  });

  it("leaves the space before a page's first element that keeps it at the page top", () => {
    const elementFormats = { shot: { starts_new_page: true } } as unknown as ElementFormats;
    const v = mount({ elementFormats }, [
      ["action", "Before."],
      ["shot", "ANGLE ON THE DOOR"],
    ]);
    const gap = gaps(v)[0]!;
    expect([gap.style.marginTop, gap.style.marginBottom]).toEqual(["-1em", ""]);
    const shot = gap.nextElementSibling as HTMLElement;
    expect(shot.textContent).toBe("ANGLE ON THE DOOR");
    expect(shot.style.marginTop).toBe("2em");
  });

  it("draws bands with only their non-empty slots, and none when all are empty", () => {
    const v = mount({
      bands: (page) => ({
        header: { left: "", center: "", right: `${page}.` },
        footer: { left: "", center: "", right: "" },
      }),
    });
    const gap = gaps(v)[0]!;
    expect(gap.querySelector(".bv-page-band--footer")).toBeNull();
    const header = gap.querySelector(".bv-page-band--header")!;
    expect([...header.children].map((n) => [n.className, n.textContent])).toEqual([
      ["bv-page-band__right", "2."],
    ]);
  });

  it("keeps dual columns, automatic numbers and (CONT'D) in the speed view, but no pages", () => {
    const v = mount({ pages: false, autoSceneNumbers: true });
    expect(gaps(v)).toEqual([]);
    expect(v.dom.querySelector(".bv-page-fill")).toBeNull();
    expect(v.dom.querySelectorAll("[data-auto-contd]")).toHaveLength(1);
    const heading = v.dom.querySelector<HTMLElement>(".screenplay-element--scene-heading")!;
    expect(heading.dataset.sceneNumber).toBe("1");
    expect(heading.dataset.sceneNumberAuto).toBe("true");
  });

  it("paginates again after typing, and on the repaginate meta", () => {
    let pageSize = "letter";
    view = mountView(script, [pageBreaksPlugin(() => ({ pageSize }))]);
    const before = pageBreaksKey.getState(view.state)!.pagination!;
    typeText(view, " more");
    expect(pageBreaksKey.getState(view.state)!.pagination).not.toBe(before);
    pageSize = "a4";
    const typed = pageBreaksKey.getState(view.state)!.pagination;
    view.dispatch(view.state.tr);
    expect(pageBreaksKey.getState(view.state)!.pagination).toBe(typed);
    view.dispatch(repaginate(view.state.tr));
    expect(pageBreaksKey.getState(view.state)!.pagination).not.toBe(typed);
  });

  it("paginates a state under the options it holds, however late it is read", () => {
    let asked: PageBreaksOptions = { pageSize: "letter" };
    const a4: PageBreaksOptions = { pageSize: "a4" };
    const rowsOf = (options: PageBreaksOptions) =>
      pageBreakDecorations(stateOf(script).doc, options).pagination!.rowsPerPage;
    expect(rowsOf(a4)).not.toBe(rowsOf(asked));
    const start = stateOf(script, [pageBreaksPlugin(() => asked)]);
    const typed = start.apply(start.tr.insertText("x", 2));
    const letter = asked;
    asked = a4;
    // [state, options it holds]: an edit keeps them, a bare meta asks the plug-in again, a meta
    // with options gives them.
    const again = typed.apply(repaginate(typed.tr));
    const given = again.apply(repaginate(again.tr, letter));
    const typedAfter = given.apply(given.tr.insertText("y", 2));
    for (const [state, options] of [
      [typed, letter],
      [again, a4],
      [given, letter],
      [typedAfter, letter],
    ] as const) {
      expect(pageOptionsIn(state)).toBe(options);
      expect(paginationOf(state)!.rowsPerPage).toBe(rowsOf(options));
    }
  });

  it("draws the same decorations after edits as a fresh drawing would", () => {
    const options: PageBreaksOptions = { pageSize: "letter", autoSceneNumbers: true };
    let state = mount(options).state;
    const drawn = (decorations: DecorationSet) => decorations.find().map(decorationKey);
    // Text after a break inside the speech, text before it, and a new element before it all.
    for (const [index, offset, text] of [
      [25, 400, " more"],
      [25, 10, "x"],
      [3, 2, "longer text that wraps onto a second line of the page, moving every break"],
    ] as const) {
      const at = positionIn(state, index, Math.min(offset, state.doc.child(index).content.size));
      state = state.apply(state.tr.insertText(text, at));
      expect(drawn(pageBreaksKey.getState(state)!.decorations)).toEqual(
        drawn(pageBreakDecorations(state.doc, options).decorations),
      );
    }
  });

  it("gives an empty script no pagination", () => {
    const v = mount({}, [["action", ""]]);
    expect(pageBreaksKey.getState(v.state)!.pagination).toBeNull();
    expect(v.dom.querySelector(".bv-page-fill")).toBeNull();
  });
});

describe("dualDialogueRowStyles", () => {
  const none = { lastLeft: false, firstRight: false, last: false };
  it.each([
    ["character", "left", none, 3, 3, "--dual-indent: 7; --dual-columns: 21"],
    [
      "dialogue",
      "left",
      { ...none, lastLeft: true },
      3,
      2,
      "--dual-indent: 0; --dual-columns: 28; margin-bottom: 0",
    ],
    [
      "character",
      "right",
      { ...none, firstRight: true },
      4,
      2,
      "--dual-indent: 36; --dual-columns: 21; margin-top: calc(-4 * 12pt)",
    ],
    [
      "parenthetical",
      "right",
      { ...none, last: true },
      5,
      2,
      "--dual-indent: 32; --dual-columns: 23; padding-bottom: calc(3 * 12pt)",
    ],
    ["dialogue", "right", { ...none, last: true }, 2, 5, "--dual-indent: 29; --dual-columns: 28"],
  ] as const)("%s on the %s", (type, side, place, left, right, expected) => {
    expect(dualDialogueRowStyles(type, side, place, left, right)).toBe(expected);
  });
});
