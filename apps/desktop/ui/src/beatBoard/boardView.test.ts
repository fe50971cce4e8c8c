import { describe, expect, it } from "vitest";
import { boardPointAt, fitView, wheelView, zoomAbout, type BoardView } from "./boardView";
import { readBoardPrefs, writeBoardPrefs, memoryBoardStorage, boardPrefsKey } from "./boardPrefs";
import { collapseSpaces, goalLengthText, pageGoalChip, sceneChip } from "./boardTexts";

const size = { width: 1200, height: 800 };

describe("board view arithmetic", () => {
  it.each([
    ["in from 2.9 stops at 3", 2.9, 1.2, 3],
    ["out from 0.11 stops at 0.1", 0.11, 1 / 1.2, 0.1],
    ["100% from 2", 2, 1 / 2, 1],
  ])("zooming %s", (_name, zoom, factor, expected) => {
    expect(zoomAbout({ x: 10, y: 20, zoom }, factor, size).zoom).toBeCloseTo(expected, 10);
  });

  it("zooms a Ctrl-wheel of deltaY -100 by exp(0.22) keeping the board point under the pointer", () => {
    const view: BoardView = { x: 80, y: 60, zoom: 1 };
    const point = { x: 400, y: 300 };
    const under = boardPointAt(view, point);
    const wheel = { deltaX: 0, deltaY: -100, deltaMode: 0, metaKey: false, shiftKey: false, point };
    const zoomed = wheelView(view, { ...wheel, ctrlKey: true }, size);
    expect(zoomed.zoom).toBeCloseTo(Math.exp(0.22), 10);
    expect(boardPointAt(zoomed, point).x).toBeCloseTo(under.x, 9);
    expect(boardPointAt(zoomed, point).y).toBeCloseTo(under.y, 9);
    // Without Ctrl the wheel pans; with Shift and lines, vertical lines pan across.
    expect(wheelView(view, { ...wheel, ctrlKey: false }, size)).toEqual({ x: 80, y: 160, zoom: 1 });
    const lines = { ...wheel, ctrlKey: false, shiftKey: true, deltaY: 2, deltaMode: 1 };
    expect(wheelView(view, lines, size)).toEqual({ x: 48, y: 60, zoom: 1 });
  });

  it("fits one 200 × 92 beat in a 1200 × 800 viewport at 1.25, centred", () => {
    const view = fitView({ x: 100, y: 50, width: 200, height: 92 }, size);
    expect(view.zoom).toBe(1.25);
    expect(boardPointAt(view, { x: 600, y: 400 })).toEqual({ x: 200, y: 96 });
  });

  // A board too large to fit at a readable zoom keeps card text at 11 px and shows its start.
  it.each([
    // A wide board of 30 beats: readable zoom, from its left edge, centred down.
    ["wider", { x: 40, y: 100, width: 6400, height: 300 }, 11 / 12, { x: 40, y: 250 }],
    // A tall one: centred across, from its top edge.
    ["taller", { x: 0, y: -200, width: 500, height: 3000 }, 11 / 12, { x: 250, y: -200 }],
    // Just too large to fit at 100 %: fitted, centred both ways.
    ["fitting", { x: 0, y: 0, width: 1100, height: 600 }, 1040 / 1100, { x: 550, y: 300 }],
  ])("fits a board %s than the viewport", (_, target, zoom, point) => {
    const view = fitView(target, size);
    expect(view.zoom).toBeCloseTo(zoom, 9);
    // The board point shown at the view's left-top margin, or at its centre.
    const shown = boardPointAt(view, {
      x: target.width * zoom > 1040 ? 80 : 600,
      y: target.height * zoom > 640 ? 80 : 400,
    });
    expect(shown.x).toBeCloseTo(point.x, 6);
    expect(shown.y).toBeCloseTo(point.y, 6);
  });

  it("fits a board of any size whole when the least zoom is the smallest", () => {
    const target = { x: 40, y: 100, width: 6400, height: 300 };
    const view = fitView(target, size, 1.25, 0.1);
    expect(view.zoom).toBeCloseTo(1040 / 6400, 9);
    expect(boardPointAt(view, { x: 80, y: 400 }).x).toBeCloseTo(40, 6);
    expect(boardPointAt(view, { x: 600, y: 400 }).y).toBeCloseTo(250, 6);
  });

  it("never zooms a fitted view in past the largest zoom asked for", () => {
    expect(fitView({ x: 0, y: 0, width: 9000, height: 9000 }, size, 0.5).zoom).toBe(0.5);
  });
});

describe("board preferences", () => {
  it.each([
    ["nothing stored", null, { showGrid: true, snapToGrid: false, inspectorOpen: true }],
    ["not JSON", "{", { showGrid: true, snapToGrid: false, inspectorOpen: true }],
    [
      "a string showGrid and a boolean snap",
      '{"showGrid":"yes","snapToGrid":true}',
      { showGrid: true, snapToGrid: true, inspectorOpen: true },
    ],
    [
      "all off",
      '{"showGrid":false,"snapToGrid":false,"inspectorOpen":false}',
      { showGrid: false, snapToGrid: false, inspectorOpen: false },
    ],
  ])("reads %s", (_name, text, expected) => {
    const storage = memoryBoardStorage();
    if (text !== null) storage.write(boardPrefsKey, text);
    expect(readBoardPrefs(storage)).toEqual(expected);
  });

  it("writes the whole object back", () => {
    const storage = memoryBoardStorage();
    writeBoardPrefs(storage, { showGrid: false, snapToGrid: true, inspectorOpen: true });
    expect(JSON.parse(storage.read(boardPrefsKey)!)).toEqual({
      showGrid: false,
      snapToGrid: true,
      inspectorOpen: true,
    });
  });
});

describe("board texts", () => {
  it("collapses a double space, a line break and a trailing space", () => {
    expect(collapseSpaces("Opening  the\ndoor ")).toBe("Opening the door");
  });

  it("counts all linked ids but names only the scenes still in the script", () => {
    const scenes = new Map([["a", { id: "a", label: "INT. HALL - DAY", position: 1 }]]);
    const beat = { id: "b", title: "", x: 0, y: 0, width: 200, height: 92 };
    expect(sceneChip({ ...beat, scene_ids: ["a", "gone"] }, scenes)).toEqual({
      label: "2 scenes",
      title: "Linked to 1. INT. HALL - DAY. Click to open it in the script.",
      missing: false,
    });
    expect(sceneChip({ ...beat, scene_ids: ["gone", "also"] }, scenes)?.label).toBe(
      "Scene missing",
    );
    expect(sceneChip(beat, scenes)).toBeUndefined();
  });

  it("marks a goal whose written scenes run longer", () => {
    const goal = { from: 3, to: 5 };
    expect(pageGoalChip({ layer: "Acts", level: 1, goal, written: { from: 3, to: 5.5 } })).toEqual({
      label: "pp. 3–4 · 2 pp.",
      title: "Page goal in Acts: pp. 3–4 · 2 pp. The written scenes run longer",
      over: true,
    });
    expect(goalLengthText(goal, undefined)).toEqual({
      text: "2 pp. planned · not written yet",
      over: false,
    });
  });
});
