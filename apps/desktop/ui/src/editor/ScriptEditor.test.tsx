import { render } from "@testing-library/react";
import { undoDepth } from "prosemirror-history";
import { TextSelection } from "prosemirror-state";
import { createRef } from "react";
import { describe, expect, it, vi } from "vitest";
import { fakeLayout, testElements, type TestElement } from "../../tests/support/editorTestState";
import { typeText } from "../../tests/support/editorTestView";
import type { EmbeddedImage, ScreenplayElement } from "../model/document";
import { scriptContentOf, type ScriptContent } from "../model/scriptContent";
import { paginationOf } from "./pageView/pageBreaks";
import {
  defaultEditorSettings,
  editorSettings,
  type EditorPageSettings,
  type EditorTypingSettings,
} from "./editorSettings";
import { ScriptEditor, type ScriptEditorProps } from "./ScriptEditor";
import type { ScriptEditorHandle } from "./scriptEditorHandle";
import { MemorySpellingService } from "../services/memorySpellingService";

fakeLayout();

/**
 * Properties of a test mount; `elements` stands for a script content holding only them, `page`
 * and `typing` for the settings that differ from the defaults.
 */
type MountProps = Partial<Omit<ScriptEditorProps, "settings">> & {
  elements?: readonly ScreenplayElement[];
  page?: Partial<EditorPageSettings>;
  typing?: Partial<EditorTypingSettings>;
};

function withContent({ elements, page, typing, ...props }: MountProps): Partial<ScriptEditorProps> {
  const settings = editorSettings({ page, typing });
  return elements
    ? { ...props, settings, content: scriptContentOf({ elements }) }
    : { ...props, settings };
}

function mount(props: MountProps = {}) {
  const ref = createRef<ScriptEditorHandle>();
  const onChange = vi.fn<(content: ScriptContent) => void>();
  const all: ScriptEditorProps = {
    settings: defaultEditorSettings,
    content: scriptContentOf({
      elements: testElements([
        ["action", "Mara waits."],
        ["action", ""],
      ]),
    }),
    onChange,
    ref,
    ...withContent(props),
  };
  const result = render(<ScriptEditor {...all} />);
  const editor = ref.current!;
  return {
    editor,
    view: editor.view()!,
    onChange,
    // Settings not named again keep their mount values.
    rerender: (more: MountProps) =>
      result.rerender(
        <ScriptEditor
          {...all}
          {...withContent({
            ...more,
            page: { ...props.page, ...more.page },
            typing: { ...props.typing, ...more.typing },
          })}
        />,
      ),
    unmount: result.unmount,
  };
}

describe("ScriptEditor", () => {
  it("reports one change per typed character with the whole script, none for caret moves", () => {
    const { editor, view, onChange } = mount();
    editor.selectAt(0, 99);
    expect(onChange).not.toHaveBeenCalled();
    expect(view.state.selection.head).toBe(1 + "Mara waits.".length); // clamped to the text
    typeText(view, "x");
    expect(onChange).toHaveBeenCalledTimes(1);
    const { elements, ...companions } = onChange.mock.calls[0]![0];
    expect(elements[0]).toMatchObject({ id: "e1", text: "Mara waits.x" });
    expect(companions).toEqual({
      notes: [],
      characters: [],
      images: [],
      breakdown: {},
      outline: [],
      outline_layers: [],
    });
  });

  it("reports the caret type and the active notes, after an edit once it is painted", async () => {
    const onActiveTypeChange = vi.fn();
    const onActiveNotesChange = vi.fn();
    const { editor } = mount({ onActiveTypeChange, onActiveNotesChange });
    expect(onActiveTypeChange).toHaveBeenLastCalledWith("action");
    editor.selectAt(0, 2);
    const id = editor.addNote()!;
    expect(id).toMatch(/^[0-9a-f-]{36}$/);
    expect(onActiveNotesChange).not.toHaveBeenCalledWith([id]);
    await vi.waitFor(() => expect(onActiveNotesChange).toHaveBeenLastCalledWith([id]), {
      timeout: 10_000,
    });
    editor.selectAt(1, 0);
    expect(editor.addNote()).toBe(null);
    expect(onActiveNotesChange).toHaveBeenLastCalledWith([]);
  });

  it("answers dry runs without changing the document, and false once unmounted", () => {
    const picture: EmbeddedImage = {
      id: "p",
      media_type: "image/png",
      data: "",
      pixel_width: 10,
      pixel_height: 10,
    };
    const { editor, view, onChange, unmount } = mount({
      elements: testElements([
        ["scene_heading", "INT. A"],
        { id: "c", type: "character", text: "MARA" },
        ["dialogue", "Hi."],
      ]),
    });
    editor.selectAt(2, 1);
    editor.find({ text: "hi", matchCase: false, wholeWord: false });
    const doc = view.state.doc;
    const cases: [string, () => boolean, boolean][] = [
      ["undo with an empty history", () => editor.can.undo(), false],
      ["redo with nothing undone", () => editor.can.redo(), false],
      ["a picture", () => editor.can.insertImage(picture), true],
      [
        "a picture without sizes",
        () => editor.can.insertImage({ ...picture, pixel_width: 0 }),
        false,
      ],
      ["omit the scene", () => editor.can.toggleOmitScene(0), true],
      ["omit a scene that is not there", () => editor.can.toggleOmitScene(3), false],
      ["replace a selection that differs", () => editor.can.replaceSelection("nope"), false],
      ["a note on the word at the caret", () => editor.can.addNote(), true],
      ["rename a speaking character", () => editor.can.renameCharacter("MARA", "Jo"), true],
      ["find the next match", () => editor.can.findNext(1), true],
    ];
    expect(cases.map(([name, ask]) => [name, ask()])).toEqual(
      cases.map(([name, , answer]) => [name, answer]),
    );
    expect(view.state.doc).toBe(doc);
    expect(onChange).not.toHaveBeenCalled();
    expect(undoDepth(view.state)).toBe(0);
    editor.toggleOmitScene(0);
    expect([editor.can.undo(), editor.can.redo()]).toEqual([true, false]);
    unmount();
    expect(cases.map(([, ask]) => ask())).toEqual(cases.map(() => false));
  });

  it("finds, replaces all with one undo, and refuses a mismatched replaceSelection", () => {
    const { editor, view } = mount({
      elements: testElements([
        ["action", "ANN met ANNA."],
        ["dialogue", "Ann? ANN'S hat."],
      ]),
    });
    expect(editor.find({ text: "ann", matchCase: false, wholeWord: true })).toEqual({
      count: 2,
      current: -1,
    });
    expect(editor.findNext(1)).toEqual({ count: 2, current: 0 });
    expect(editor.replaceSelection("nope", "x")).toBe(false);
    expect(editor.replaceAll("Bo")).toBe(2);
    expect(view.state.doc.textContent).toBe("Bo met ANNA.Bo? ANN'S hat.");
    editor.undo();
    expect(view.state.doc.textContent).toBe("ANN met ANNA.Ann? ANN'S hat.");
  });

  it("switching spelling off removes the underlines without an undo step", async () => {
    const service = new MemorySpellingService(["mara"], {}, true);
    const { view, rerender } = mount({
      spellingService: service,
      typing: { spellcheck: true },
      elements: testElements([["action", "Mara wiats"]]),
    });
    // The first check runs once the script has been painted.
    await vi.waitFor(() => expect(view.dom.querySelectorAll(".tovikcheck-error")).toHaveLength(1));
    rerender({
      spellingService: service,
      typing: { spellcheck: false },
      elements: testElements([["action", "Mara wiats"]]),
    });
    expect(view.dom.querySelectorAll(".tovikcheck-error")).toHaveLength(0);
    expect(undoDepth(view.state)).toBe(0);
  });

  it("renames a character everywhere in one undo step and drops the view on unmount", () => {
    const { editor, view, unmount } = mount({
      elements: testElements([
        { id: "c", type: "character", text: "JOHN", character_extensions: ["V.O."] },
        ["dialogue", "Hi."],
        ["action", "John nods."],
      ]),
    });
    view.dispatch(view.state.tr.setSelection(TextSelection.atStart(view.state.doc)));
    expect(editor.renameCharacter("JOHN", "Jack", { mentions: true })).toBe(true);
    expect(view.state.doc.textContent).toBe("JACK (V.O.)Hi.Jack nods.");
    editor.undo();
    expect(view.state.doc.textContent).toBe("JOHN (V.O.)Hi.John nods.");
    unmount();
    expect(editor.view()).toBe(null);
    expect(editor.undo()).toBe(false);
  });

  it("capitalises on new element formats (undoably) and ignores a new elements value", () => {
    const elements = testElements([["action", "Rain."]]);
    const { editor, view, rerender } = mount({ elements });
    rerender({ elements: testElements([["action", "Other."]]) });
    expect(view.state.doc.textContent).toBe("Rain.");
    rerender({ elements, page: { elementFormats: { action: { uppercase: true } } } });
    expect(view.state.doc.textContent).toBe("RAIN.");
    editor.undo();
    expect(view.state.doc.textContent).toBe("Rain.");
  });

  it("marks OMITTED with the open revision pass", () => {
    const { editor, view } = mount({
      elements: testElements([
        ["scene_heading", "INT. A"],
        ["action", "a"],
      ]),
    });
    expect(editor.toggleOmitScene(0, 2)).toBe(true);
    const marks = view.state.doc.firstChild!.firstChild!.marks.map((m) => [
      m.type.name,
      m.attrs.set,
    ]);
    expect(marks).toEqual([["revision", 2]]);
  });

  it("inserts a picture at its first size in the centred column of the current formats", () => {
    const wide: EmbeddedImage = {
      id: "p1",
      media_type: "image/png",
      data: "iVBORw0KGgo=",
      pixel_width: 3000,
      pixel_height: 100,
    };
    const elements = testElements([
      ["dialogue", "Hi."],
      ["action", ""],
    ]);
    const { editor, view, onChange, rerender } = mount({ elements });
    editor.selectAt(0, 3);
    expect(editor.insertImage(wide)).toBe(true);
    // A 6-inch centred column on Letter; a new centred element after the speech.
    expect(view.state.doc.child(1).attrs).toMatchObject({
      elementType: "centered",
      image: { id: "p1", width: 6, height: 0.2 },
    });
    expect(onChange.mock.lastCall![0].images).toEqual([wide]);

    rerender({
      elements,
      page: { elementFormats: { centered: { left_indent: 2.5, right_indent: 5.5 } } },
    });
    editor.selectAt(2, 0);
    expect(editor.insertImage({ ...wide, id: "p2" })).toBe(true);
    expect(view.state.doc.childCount).toBe(3); // the empty action took it
    expect(view.state.doc.child(2).attrs.image).toEqual({ id: "p2", width: 3, height: 0.1 });

    const before = view.state.doc;
    for (const [w, h] of [
      [0, 100],
      [100, Number.NaN],
    ]) {
      expect(editor.insertImage({ ...wide, id: "p3", pixel_width: w!, pixel_height: h! })).toBe(
        false,
      );
    }
    expect(view.state.doc).toBe(before);
  });

  it("goes to a page by index, and paginates again without an undo step on a page option", () => {
    // Letter: page 2 starts at element 27 and page 3 inside the long action.
    const script: TestElement[] = [
      ...Array.from({ length: 40 }, (_, i): TestElement => ["action", `Line ${i}.`]),
      ["action", "A short sentence here. ".repeat(150).trim()],
    ];
    const continuations = { split_scenes: false };
    const { editor, view, rerender } = mount({
      elements: testElements(script),
      page: { continuations },
    });
    expect(paginationOf(view.state)!.pageCount).toBe(3);
    expect(editor.goToPage(1)).toBe(true);
    expect([view.state.selection.$head.index(0), view.state.selection.$head.parentOffset]).toEqual([
      27, 0,
    ]);
    expect(editor.currentPage()).toBe(1);
    expect(editor.goToPage(3)).toBe(false);
    expect(editor.currentPage()).toBe(1);

    const states = vi.fn();
    editor.subscribe(states);
    rerender({ page: { continuations: { ...continuations } } }); // a new record, equal by value
    expect(states).not.toHaveBeenCalled();
    const letterRows = paginationOf(view.state)!.rowsPerPage;
    rerender({ page: { pageSize: "a4" } });
    expect(states).toHaveBeenCalled();
    expect(paginationOf(view.state)!.rowsPerPage).not.toBe(letterRows);
    expect(undoDepth(view.state)).toBe(0);
  });

  describe("opening a long script", () => {
    // 400 elements, well over the pages drawn first.
    const long = testElements(
      Array.from({ length: 100 }, (_, i): TestElement[] => [
        ["scene_heading", `INT. ROOM ${i} - DAY`],
        ["action", "Rain on the window. The lamp flickers and goes out, then comes back on."],
        ["character", "MARA"],
        ["dialogue", "We wait until morning. Nobody takes the road in this weather."],
      ]).flat(),
    );
    const open = () => {
      const ref = createRef<ScriptEditorHandle>();
      const onPageCount = vi.fn<(count: number) => void>();
      const onChange = vi.fn<(content: ScriptContent) => void>();
      const { container } = render(
        <ScriptEditor
          settings={defaultEditorSettings}
          content={scriptContentOf({ elements: long })}
          onPageCount={onPageCount}
          onChange={onChange}
          ref={ref}
        />,
      );
      const blocks = () => container.querySelectorAll("[data-screenplay-element]").length;
      return { ref, onPageCount, onChange, blocks, dom: container.querySelector(".ProseMirror")! };
    };

    it("shows the first pages with the whole script's count, then the whole script", async () => {
      const { ref, onPageCount, blocks } = open();
      expect(blocks()).toBeGreaterThan(0);
      expect(blocks()).toBeLessThan(long.length);
      const count = paginationOf(ref.current!.view()!.state)!.pageCount;
      expect(onPageCount.mock.calls).toEqual([[count]]);
      expect(blocks()).toBe(long.length);

      // Without being asked, once the first pages have been painted.
      const later = open();
      await vi.waitFor(() => expect(later.blocks()).toBe(long.length), { timeout: 10_000 });
      expect(later.onPageCount.mock.calls).toEqual([[count]]);
    });

    it("puts the whole script in before input, so edits report all of it", () => {
      const { ref, onChange, blocks, dom } = open();
      dom.dispatchEvent(new KeyboardEvent("keydown", { key: "End", bubbles: true }));
      expect(blocks()).toBe(long.length);
      const view = ref.current!.view()!;
      typeText(view, "Q");
      expect(onChange).toHaveBeenCalledTimes(1);
      expect(onChange.mock.calls[0]![0].elements).toHaveLength(long.length);
    });
  });
});
