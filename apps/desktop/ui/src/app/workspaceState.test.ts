import { describe, expect, it } from "vitest";
import {
  afterLoad,
  currentZoom,
  initialWorkspace,
  nextZoomStep,
  revealInScript,
  setCurrentZoom,
  toggleSpeedView,
  toggleView,
  type WorkspaceState,
} from "./workspaceState";

const on = (changes: Partial<WorkspaceState>): WorkspaceState => ({
  ...initialWorkspace,
  ...changes,
});

describe("views", () => {
  it("toggling a view twice returns to the script and asks for the editor's focus", () => {
    const board = toggleView(initialWorkspace, "beatBoard");
    expect(board.view).toBe("beatBoard");
    expect(toggleView(board, "beatBoard")).toMatchObject({ view: "script", focusOnArrival: true });
  });

  it("reveals an element once the script shows, and a load forgets it", () => {
    const revealing = revealInScript(on({ view: "indexCards" }), "e7");
    expect(revealing).toMatchObject({
      view: "script",
      focusOnArrival: true,
      revealOnArrival: "e7",
    });
    expect(afterLoad(revealing).revealOnArrival).toBeNull();
  });

  it("speed view flips in the script and turns on from elsewhere", () => {
    expect(toggleSpeedView(on({ speedView: true })).speedView).toBe(false);
    expect(toggleSpeedView(on({ view: "indexCards", speedView: true }))).toMatchObject({
      view: "script",
      speedView: true,
    });
  });
});

describe("zoom", () => {
  it.each([
    [1, 1, 1.1],
    [1, -1, 0.9],
    [0.8, 1, 0.9],
    [0.8, -1, 0.75],
    [2, 1, 2],
    [0.25, -1, 0.25],
    [0.3295, 1, 0.5],
  ])("from %s in direction %s steps to %s", (zoom, direction, next) => {
    expect(nextZoomStep(zoom, direction)).toBe(next);
  });

  it("belongs to the current view, and the script keeps its own elsewhere", () => {
    const pageView = setCurrentZoom(on({ view: "pageView" }), 1.5);
    expect([currentZoom(pageView), pageView.scriptZoom]).toEqual([1.5, 1]);
    const overview = on({ view: "pageOverview" });
    expect(currentZoom(overview)).toBe(0.5);
    expect(currentZoom(setCurrentZoom(on({ view: "titlePage" }), 2))).toBe(2);
  });
});
