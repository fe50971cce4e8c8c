import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { Navigator, type NavigatorProps } from "./Navigator";
import { defaultNavigatorPrefs, readNavigatorPrefs } from "./navigatorPrefs";
import { scenesFooter } from "./NavigatorScenes";
import { outlinePageMap } from "../outline/outlinePageMap";
import type { SceneStats } from "../../pagination/sceneStatistics";

describe("navigator preferences", () => {
  it.each([
    [{ tab: "Outline" }, defaultNavigatorPrefs],
    [[true, false], defaultNavigatorPrefs],
    [7, defaultNavigatorPrefs],
    [null, defaultNavigatorPrefs],
    [
      { synopsis: "no", bar: 1, characters: true, tab: "outline" },
      { ...defaultNavigatorPrefs, characters: true, tab: "outline" },
    ],
  ])("reads %j", (stored, prefs) => {
    expect(readNavigatorPrefs(stored)).toEqual(prefs);
  });
});

const scene = (index: number, eighths: number, extra: Partial<SceneStats> = {}): SceneStats => ({
  id: `s${index}`,
  index,
  heading: `INT. ROOM ${index}`,
  parts: { intro: "INT.", location: `ROOM ${index}`, time: "" },
  synopsis: "",
  characters: [],
  preview: "",
  page: 1,
  eighths,
  words: 3,
  searchText: `int. room ${index}`,
  ...extra,
});

function mount(props: Partial<NavigatorProps> = {}) {
  const all: NavigatorProps = {
    tab: "scenes",
    onTab: vi.fn(),
    scenes: [],
    currentScene: -1,
    showSynopsis: true,
    showCharacters: false,
    onShowSynopsis: vi.fn(),
    onShowCharacters: vi.fn(),
    onJumpScene: vi.fn(),
    onUpdateScene: vi.fn(),
    outline: null,
    layers: ["Outline 1"],
    beats: () => undefined,
    caretElement: 0,
    focusItemId: null,
    onFocused: vi.fn(),
    flags: true,
    bar: false,
    onFlags: vi.fn(),
    onBar: vi.fn(),
    onAddItem: vi.fn(),
    onRenameItem: vi.fn(),
    onUpdateItem: vi.fn(),
    onStartHere: vi.fn(),
    onDeleteItem: vi.fn(),
    onJumpElement: vi.fn(),
    onClose: vi.fn(),
    ...props,
  };
  render(<Navigator {...all} />);
  return all;
}

describe("Navigator", () => {
  it("sums scene lengths in the footer and filters by every word", () => {
    expect(scenesFooter([scene(0, 3), scene(1, 5), scene(2, 8)])).toBe("3 scenes · 2 pp.");
    expect(scenesFooter([scene(0, 3)])).toBe("1 scene · 3/8 pp.");
    mount({ scenes: [scene(0, 3), scene(1, 5, { searchText: "int. hall <b>x</b>" })] });
    fireEvent.change(screen.getByLabelText("Find scenes"), { target: { value: "HALL <b>" } });
    expect(screen.getAllByTitle("Go to this scene")).toHaveLength(1);
    fireEvent.change(screen.getByLabelText("Find scenes"), { target: { value: "nowhere" } });
    screen.getByText("No scenes match.");
  });

  it("commits a synopsis only when it changed beyond blanks", () => {
    const props = mount({ scenes: [scene(0, 3, { synopsis: "Rain." })] });
    const field = screen.getByLabelText("Synopsis of scene 1");
    fireEvent.change(field, { target: { value: "  Rain. " } });
    fireEvent.blur(field);
    expect(props.onUpdateScene).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: "Snow." } });
    fireEvent.keyDown(field, { key: "Escape" });
    fireEvent.blur(field);
    expect(props.onUpdateScene).not.toHaveBeenCalled();
    fireEvent.change(field, { target: { value: " Hail. " } });
    fireEvent.blur(field);
    expect(props.onUpdateScene).toHaveBeenCalledWith("s0", { synopsis: "Hail." });
  });

  it("renders titles as text and disables both moves on the only layer", () => {
    const elements = [{ id: "e1", type: "action" as const, text: "A." }];
    const outline = outlinePageMap(
      elements,
      [
        {
          id: "i1",
          level: 1,
          title: "<img src=x onerror=alert(1)>",
          element_id: "e1",
          summary: "<b>s</b>",
        },
      ],
      "letter",
    );
    mount({ tab: "outline", outline });
    const title = screen.getByLabelText("Outline 1 title") as HTMLInputElement;
    expect(title.value).toBe("<img src=x onerror=alert(1)>");
    expect(document.querySelector("img")).toBeNull();
    fireEvent.focus(title);
    expect((screen.getByTitle("Move it to the layer above") as HTMLButtonElement).disabled).toBe(
      true,
    );
    expect((screen.getByTitle("Move it to the layer below") as HTMLButtonElement).disabled).toBe(
      true,
    );
  });
});
