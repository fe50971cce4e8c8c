import type { EditorView } from "prosemirror-view";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { fakeLayout, positionIn, type TestElement } from "../../../tests/support/editorTestState";
import { mountView } from "../../../tests/support/editorTestView";
import type { ScreenplayElement } from "../../model/document";
import { DOMSerializer } from "prosemirror-model";
import { Plugin } from "prosemirror-state";
import { screenplaySchema } from "../schema";
import { pageBreaksPlugin, type PageBreaksOptions } from "./pageBreaks";

// A dual-dialogue pair after a heading without a number, and a page whose first element gets
// space above it (the manual break).
const script: TestElement[] = [
  ["scene_heading", "INT. ROOM - DAY"],
  ["character", "MARA"],
  ["dialogue", "Short."],
  { id: "right", type: "character", text: "JON", dual_dialogue: true } as ScreenplayElement,
  ["dialogue", "Also short."],
  ["action", "After."],
  { id: "manual", type: "action", text: "Manual.", starts_new_page: true } as ScreenplayElement,
];

const options: PageBreaksOptions = { pageSize: "letter", autoSceneNumbers: true };
const views: EditorView[] = [];
beforeAll(fakeLayout);
afterEach(() => views.splice(0).forEach((v) => v.destroy()));

function mount(elements: readonly TestElement[]): EditorView {
  const view = mountView(elements, [pageBreaksPlugin(() => options)]);
  views.push(view);
  return view;
}

/** The elements' drawn attributes, the style normalised by the browser's own parsing. */
function drawn(view: EditorView) {
  return [...view.dom.querySelectorAll<HTMLElement>("[data-screenplay-element]")].map((dom) => ({
    class: dom.className,
    style: dom.style.cssText,
    scene: dom.dataset.sceneNumber ?? null,
    auto: dom.dataset.sceneNumberAuto ?? null,
  }));
}

function elementsOf(view: EditorView): ScreenplayElement[] {
  const out: ScreenplayElement[] = [];
  view.state.doc.forEach((node, _pos, index) => {
    out.push({
      id: `e${index}`,
      type: node.attrs.elementType as ScreenplayElement["type"],
      text: node.textContent,
      ...(node.attrs.dualDialogue === true ? { dual_dialogue: true } : {}),
      ...(node.attrs.pageBreak === true ? { starts_new_page: true } : {}),
    });
  });
  return out;
}

describe("page-view attributes of whole elements", () => {
  it("draws them on the elements and keeps them as a fresh view would after edits", () => {
    const view = mount(script);
    const first = drawn(view);
    expect(first[0]).toMatchObject({ scene: "1", auto: "true" });
    expect(first[1]!.class).toContain("bv-dual--left");
    expect(first[3]!.style).toContain("margin-top: calc(");

    const edits: ((v: EditorView) => void)[] = [
      // A longer left speech: the right column's pull-up changes, its node does not.
      (v) =>
        v.dispatch(
          v.state.tr.insertText(" It runs on to a second line.", positionIn(v.state, 2, 6)),
        ),
      // Longer still, in the update that adds a plug-in: the plug-in views are made anew.
      (v) => {
        const tr = v.state.tr.insertText(
          " And on, and on, to a third line of its own.",
          positionIn(v.state, 2, 6),
        );
        v.updateState(
          v.state.apply(tr).reconfigure({ plugins: [...v.state.plugins, new Plugin({})] }),
        );
      },
      // A heading before the pair: every index after it moves.
      (v) => {
        const node = screenplaySchema.nodes.screenplay_element!.create(
          { elementType: "scene_heading", id: "h2" },
          screenplaySchema.text("EXT. YARD - NIGHT"),
        );
        v.dispatch(v.state.tr.insert(0, node));
      },
      // Enter in the first dialogue, then Backspace joining it again: elements come and go
      // before the pair, and ProseMirror may draw one element's node into another's DOM.
      (v) => v.dispatch(v.state.tr.split(positionIn(v.state, 3, 3))),
      (v) => {
        const pos = positionIn(v.state, 4, 0) - 1;
        v.dispatch(v.state.tr.join(pos));
      },
      // The left cue turned into an action: its node is drawn anew, the pair undone.
      (v) => {
        const pos = positionIn(v.state, 2, 0) - 1;
        v.dispatch(v.state.tr.setNodeAttribute(pos, "elementType", "action"));
      },
    ];
    for (const edit of edits) {
      edit(view);
      expect(drawn(view)).toEqual(drawn(mount(elementsOf(view))));
    }
  });

  it("has the attributes in place before any plug-in view sees the new state", () => {
    // A plug-in view that runs before the page view's own (measuring, say) sees the final drawing.
    const seen: ReturnType<typeof drawn>[] = [];
    const probe = new Plugin({ view: () => ({ update: (v) => void seen.push(drawn(v)) }) });
    const view = mountView(script, [probe, pageBreaksPlugin(() => options)]);
    views.push(view);
    const node = screenplaySchema.nodes.screenplay_element!.create(
      { elementType: "action", id: "a0" },
      screenplaySchema.text("Before."),
    );
    view.dispatch(view.state.tr.insert(0, node));
    view.dispatch(view.state.tr.split(positionIn(view.state, 3, 3)));
    expect(seen.at(-1)).toEqual(drawn(view));
    expect(drawn(view)).toEqual(drawn(mount(elementsOf(view))));
  });

  it("draws elements without page attributes exactly as the schema does", () => {
    // Two of a type share a prepared drawing; a stored scene number takes the schema's own path.
    // The last element ends the last page, which is a page attribute.
    const view = mount([
      { id: "h", type: "scene_heading", text: "INT. ROOM - DAY", scene_number: "4A" },
      ["action", "One."],
      ["action", "Two."],
      ["character", "MARA"],
      ["dialogue", "Last."],
    ] as TestElement[]);
    const schemaDrawing: string[] = [];
    view.state.doc.forEach((node, _pos, index) => {
      if (index === view.state.doc.childCount - 1) return;
      const { dom } = DOMSerializer.renderSpec(
        document,
        DOMSerializer.fromSchema(node.type.schema).nodes[node.type.name]!(node),
      );
      schemaDrawing.push((dom as HTMLElement).outerHTML);
    });
    const shown = [...view.dom.querySelectorAll("[data-screenplay-element]")].slice(0, -1);
    expect(shown.map((dom) => (dom.cloneNode(false) as HTMLElement).outerHTML)).toEqual(
      schemaDrawing,
    );
  });
});
