import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import type { SceneStats } from "../../pagination/sceneStatistics";
import { NavigatorScenes, type NavigatorScenesProps } from "./NavigatorScenes";

// Each synopsis field counts its renders: one per row drawn.
const fieldRenders = vi.hoisted(() => ({ count: 0 }));
vi.mock("./InlineTextField", async (original) => {
  const real = await original<typeof import("./InlineTextField")>();
  return {
    ...real,
    InlineTextField: (props: Parameters<typeof real.InlineTextField>[0]) => {
      fieldRenders.count += 1;
      return real.InlineTextField(props);
    },
  };
});

const scene = (index: number, extra: Partial<SceneStats> = {}): SceneStats => ({
  id: `s${index}`,
  index,
  heading: `INT. ROOM ${index}`,
  parts: { intro: "INT.", location: `ROOM ${index}`, time: "" },
  synopsis: "",
  characters: [],
  preview: "",
  page: index + 1,
  eighths: 8,
  words: 3,
  searchText: `int. room ${index}`,
  ...extra,
});

describe("the Navigator's scene rows while the writer types", () => {
  it("draws again only the rows whose scene shows something new, with the newest callbacks", () => {
    const props = (scenes: SceneStats[], extra: Partial<NavigatorScenesProps> = {}) => (
      <NavigatorScenes
        scenes={scenes}
        currentScene={0}
        showSynopsis
        showCharacters
        onShowSynopsis={() => {}}
        onShowCharacters={() => {}}
        onJumpScene={() => {}}
        onUpdateScene={() => {}}
        {...extra}
      />
    );
    const view = render(props([scene(0), scene(1), scene(2)]));
    expect(fieldRenders.count).toBe(3);
    // Typing in a scene's action makes new records of the same rows and new callbacks.
    const jump = vi.fn();
    view.rerender(
      props([scene(0), scene(1, { words: 4, preview: "He" }), scene(2)], { onJumpScene: jump }),
    );
    expect(fieldRenders.count).toBe(3);
    // A changed length, characters or caret draws those rows again, and they show it.
    view.rerender(
      props([scene(0), scene(1, { eighths: 9 }), scene(2, { characters: ["MARGOT"] })], {
        onJumpScene: jump,
        currentScene: 0,
      }),
    );
    expect(fieldRenders.count).toBe(5);
    expect(screen.getByText("MARGOT").textContent).toBe("MARGOT");
    expect(view.container.querySelectorAll(".navigator-scene__pages")[1]?.textContent).toBe(
      "2 · 1 1/8",
    );
    view.rerender(
      props([scene(0), scene(1, { eighths: 9 }), scene(2, { characters: ["MARGOT"] })], {
        onJumpScene: jump,
        currentScene: 2,
      }),
    );
    expect(fieldRenders.count).toBe(7);
    expect(view.container.querySelector(".is-current")?.textContent).toContain("ROOM 2");
    fireEvent.click(screen.getAllByTitle("Go to this scene")[1]!);
    expect(jump).toHaveBeenCalledWith("s1");
  });
});
