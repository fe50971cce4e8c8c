import { AllSelection, TextSelection } from "prosemirror-state";
import { describe, expect, it, vi } from "vitest";
import { stateOf, type TestElement } from "../../tests/support/editorTestState";
import { carriedOver, firstPageCount, firstPagesState, withPageCount } from "./firstPages";
import type { BandTexts } from "../model/pageBands";
import { pageBreaksPlugin, pageOptionsIn, paginationOf } from "./pageView/pageBreaks";

/** `scenes` scenes of a heading, action and a speech: about three scenes a page. */
function script(scenes: number): TestElement[] {
  return Array.from({ length: scenes }, (_, i): TestElement[] => [
    ["scene_heading", `INT. ROOM ${i} - DAY`],
    ["action", "Rain on the window. The lamp flickers and goes out, then comes back on."],
    ["character", "MARA"],
    ["dialogue", "We wait until morning. Nobody takes the road in this weather."],
  ]).flat();
}

const whole = (scenes: number) =>
  stateOf(script(scenes), [pageBreaksPlugin(() => ({ pageSize: "letter" }))]);

describe("the first pages of a long script", () => {
  it("holds the first pages' own nodes, and nothing for a script no longer than them", () => {
    const state = whole(120);
    const pages = paginationOf(state)!;
    expect(pages.pageCount).toBeGreaterThan(firstPageCount);
    const first = firstPagesState(state)!;
    const cut = first.doc.childCount;
    expect(pages.elementStarts[cut]!.page).toBe(firstPageCount);
    expect(pages.elementStarts[cut - 1]!.page).toBeLessThan(firstPageCount);
    for (let i = 0; i < cut; i += 1) expect(first.doc.child(i)).toBe(state.doc.child(i));
    expect(first.plugins).toEqual(state.plugins);

    expect(firstPagesState(whole(8))).toBeNull();
    expect(firstPagesState(stateOf(script(120)))).toBeNull();
  });

  it("numbers the first pages' bands with the whole script's page count", () => {
    const bands = vi.fn((_page: number, _label: string, _count: number) => ({}) as BandTexts);
    withPageCount({ pageSize: "letter", bands }, 124).bands!(2, "2", 6);
    expect(bands).toHaveBeenCalledWith(2, "2", 124);
    const options = { pageSize: "letter", bands };
    expect(withPageCount(options, null)).toBe(options);
  });

  it("starts the first pages on the whole script's options, bands counting its pages", () => {
    const bands = vi.fn((_page: number, _label: string, _count: number) => ({}) as BandTexts);
    const state = stateOf(script(120), [pageBreaksPlugin(() => ({ pageSize: "letter", bands }))]);
    const pages = paginationOf(state)!.pageCount;
    const first = firstPagesState(state)!;
    pageOptionsIn(first)!.bands!(2, "2", 6);
    expect(bands).toHaveBeenLastCalledWith(2, "2", pages);
    expect(pageOptionsIn(first)!.pageSize).toBe("letter");
  });

  it("carries an edit, its selection and its metadata over to the whole script", () => {
    const state = whole(120);
    const first = firstPagesState(state)!;
    const typed = first.tr.insertText("Q", 2).setMeta("addToHistory", false);
    typed.setSelection(TextSelection.create(typed.doc, 3));
    const carried = carriedOver(typed, state)!;
    expect(carried.doc.childCount).toBe(state.doc.childCount);
    expect(carried.doc.child(0).textContent).toBe(typed.doc.child(0).textContent);
    expect(carried.doc.child(state.doc.childCount - 1)).toBe(state.doc.lastChild);
    expect(carried.selection.eq(TextSelection.create(carried.doc, 3))).toBe(true);
    expect(carried.getMeta("addToHistory")).toBe(false);

    // Select All on the first pages selects the whole script.
    const all = carriedOver(first.tr.setSelection(new AllSelection(first.doc)), state)!;
    expect(all.selection.to).toBe(state.doc.content.size);
  });
});
