import { render } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, describe, expect, it } from "vitest";
import { fakeLayout, testElements, type TestElement } from "../../../tests/support/editorTestState";
import { ScriptEditor } from "../../editor/ScriptEditor";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { AppUndoHistory } from "../../kit/undoHistory";
import { createEmptyDocument, type Beat, type BrevaneDocument } from "../../model/document";
import { scriptContentOf } from "../../model/scriptContent";
import { outlinePageMap } from "../outline/outlinePageMap";
import { applyEditorChange } from "../../app/appController";
import type { StoredBoard } from "../../app/undo/useAppUndo";
import { createBoardChanges } from "../../beatBoard/host/boardChanges";
import { createPlanningHandlers } from "./planningHandlers";
import type { PlanningHost } from "./planningHost";

fakeLayout();

const beat = (id: string, x: number, extra: Partial<Beat> = {}): Beat => ({
  id,
  title: `Beat ${id}`,
  x,
  y: 0,
  width: 200,
  height: 92,
  ...extra,
});

/** A mounted editor over a document, with the planning and board handlers wired as the frame wires them. */
function setup(elements: readonly TestElement[], beats: Beat[] = []) {
  let document: BrevaneDocument = createEmptyDocument();
  document = {
    ...document,
    project: {
      ...document.project,
      elements: testElements(elements),
      ...(beats.length > 0 && { beat_board: { beats } }),
    },
  };
  const ref = createRef<ScriptEditorHandle>();
  const view = render(
    <ScriptEditor
      ref={ref}
      content={scriptContentOf(document.project)}
      onChange={(content) => (document = applyEditorChange(document, content))}
    />,
  );
  const history = new AppUndoHistory<StoredBoard>();
  const statuses: string[] = [];
  const shown: string[][] = [];
  const host: PlanningHost = {
    editor: () => ref.current,
    document: () => document,
    updateDocument: (change) => (document = change(document)),
    outlineMap: () =>
      outlinePageMap(document.project.elements, document.project.outline ?? [], "letter"),
    history,
    view: () => "script",
    status: (message) => statuses.push(message),
    showBeats: (ids) => shown.push([...ids]),
    openNavigatorAt: () => {},
    jumpToElement: () => {},
    revealElement: () => {},
    laneAtPoint: () => null,
    setDropPreview: () => {},
  };
  const handlers = { ...createPlanningHandlers(host), ...createBoardChanges(host) };
  return {
    handlers,
    history,
    statuses,
    shown,
    doc: () => document,
    editor: () => ref.current!,
    unmount: view.unmount,
  };
}

let current: ReturnType<typeof setup> | null = null;
const mount = (...args: Parameters<typeof setup>) => (current = setup(...args));
afterEach(() => current?.unmount());

const fourScenes: TestElement[] = ["ONE", "TWO", "THREE", "FOUR"].flatMap((name) => [
  ["scene_heading", `INT. ${name}`] as TestElement,
  ["action", "Text."] as TestElement,
]);

describe("outline handlers", () => {
  it("puts a beat on an outline without beat goals at page 1 for a tenth of the script", () => {
    const { handlers, doc, statuses } = mount(fourScenes, [beat("b1", 0)]);
    handlers.onBeatOutlineChange("b1", "add");
    const [item] = doc().project.outline!;
    expect(item).toMatchObject({ level: 1, beat_id: "b1", goal: { from: 1, to: 2 } });
    expect(statuses).toEqual(["Put the beat on the outline: p. 1 · 1 p."]);
    handlers.onBeatOutlineChange("b1", "add");
    expect(doc().project.outline).toHaveLength(1);
    handlers.onBeatOutlineChange("b1", "remove");
    expect(doc().project.outline).toBeUndefined();
    expect(statuses.at(-1)).toBe("Took the beat off the outline. It is still on the board.");
  });

  it("renames the beat, not the item, for an item linked to a beat, undoably on the board", () => {
    const { handlers, doc, history } = mount(fourScenes, [beat("b1", 0)]);
    handlers.onBeatOutlineChange("b1", "add");
    const item = doc().project.outline![0]!;
    handlers.renameOutlineItem(item, "Midpoint");
    expect(doc().project.beat_board!.beats![0]!.title).toBe("Midpoint");
    expect(doc().project.outline![0]!.title).toBe("");
    const back = history.undo(doc().project.beat_board);
    expect(back?.state?.beats?.[0]?.title).toBe("Beat b1");
  });

  it("places an item without goal or beat inside the script by its elements alone", () => {
    const { handlers, doc, statuses } = mount(fourScenes);
    expect(handlers.addOutlineItemAtCaret(1)).not.toBeNull();
    const id = doc().project.outline![0]!.id;
    const before = statuses.length;
    handlers.placeOutlineItem(id, { level: 2, from: 1, to: 1.1 });
    expect(doc().project.outline![0]).toMatchObject({ level: 2, element_id: "e1" });
    expect(doc().project.outline![0]!.goal).toBeUndefined();
    expect(statuses.length).toBe(before);
    handlers.onDeleteLayer(2);
    expect(statuses.at(-1)).toBe("Deleted the layer Outline 2. Undo brings it back.");
    expect(doc().project.outline).toBeUndefined();
  });

  it("gives a page past the script's end a one-page planned goal", () => {
    const { handlers, doc } = mount(fourScenes);
    const id = handlers.addOutlineItemAtPage(1, 7.3)!;
    const item = doc().project.outline!.find((candidate) => candidate.id === id)!;
    expect(item.goal).toEqual({ from: 7.25, to: 8.25 });
  });
});

describe("board and script handlers", () => {
  it("records board changes once and leaves an unchanged board alone", () => {
    const { handlers, doc, history } = mount(fourScenes, [beat("b1", 0)]);
    handlers.changeBoard((board) => board);
    expect(history.undo(doc().project.beat_board)).toBeNull();
    handlers.changeBoard((board) => ({ ...board, beats: [] }));
    expect(doc().project.beat_board).toBeUndefined();
    expect(history.undo(undefined)?.state?.beats).toHaveLength(1);
  });

  it("reports the number of a beat's new scene and links it", () => {
    const empty = mount([["scene_heading", ""]], [beat("b1", 0)]);
    empty.handlers.sendBeatToScript("b1", { before: 0, heading: "INT. HALL", goToScene: false });
    expect(empty.statuses.at(-1)).toBe(
      "Added scene 1 to the script and linked it to the beat. Undo it in the script with Ctrl+Z.",
    );
    const linked = empty.doc().project.beat_board!.beats![0]!.scene_ids!;
    expect(empty.doc().project.elements.map((element) => element.id)).toEqual(linked);
    empty.unmount();

    const { handlers, statuses, doc } = mount(fourScenes, [beat("b1", 0)]);
    handlers.sendBeatToScript("b1", { before: 7, heading: "INT. END", goToScene: false });
    expect(statuses.at(-1)).toMatch(/^Added scene 5 to the script/);
    expect(doc().project.elements.at(-1)!.text).toBe("INT. END");
  });

  it("suggests the scene after the nearest linked beat to the left, else the last scene", () => {
    const beats = [
      beat("left", 0, { scene_ids: ["e3"] }),
      beat("far", -900, { scene_ids: ["e7"] }),
      beat("mid", 400),
    ];
    const { handlers } = mount(fourScenes, beats);
    expect(handlers.suggestedSceneFor("mid")).toBe(1);
    expect(handlers.suggestedSceneFor("far")).toBe(3);
    expect(handlers.suggestedSceneFor("missing")).toBe(-1);
  });

  it("moves, adds and deletes scenes with their messages, and shows a scene's beats", () => {
    const { handlers, statuses, doc, shown } = mount(fourScenes, [
      beat("b1", 0, { scene_ids: ["e3"] }),
    ]);
    expect(handlers.moveSceneTo(0, 2)).toBe(true);
    expect(statuses.at(-1)).toBe("Moved scene 1 to position 3. Undo with Ctrl+Z.");
    expect(handlers.addSceneAt(0)).not.toBeNull();
    expect(statuses.at(-1)).toBe("Added a new scene. Type its heading, then its synopsis.");
    expect(handlers.deleteSceneAt(2)).toBe(true);
    expect(statuses.at(-1)).toBe(
      'Deleted "Scene 3" and its text from the script. Undo with Ctrl+Z.',
    );
    expect(doc().project.elements.filter((e) => e.type === "scene_heading")).toHaveLength(4);
    handlers.showBeatsOfScene("e3");
    expect(shown).toEqual([["b1"]]);
  });

  it("changes and deletes a note, and switches notes in the PDF", () => {
    const { handlers, doc, editor } = mount(fourScenes);
    editor().selectAt(1, 0);
    const id = editor().addNote()!;
    expect(handlers.onUpdateNote(id, { text: "Check the date." })).toBe(true);
    expect(doc().project.notes![0]).toMatchObject({ id, text: "Check the date." });
    expect(handlers.onDeleteNote(id)).toBe(true);
    expect(doc().project.notes).toBeUndefined();
    handlers.onNotesInPdfChange(true);
    expect(doc().project.settings.notes_in_pdf).toBe(true);
    handlers.onNotesInPdfChange(false);
    expect(doc().project.settings).not.toHaveProperty("notes_in_pdf");
  });
});
