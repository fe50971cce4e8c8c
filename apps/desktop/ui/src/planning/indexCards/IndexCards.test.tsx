import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { IndexCards, type IndexCardsProps } from "./IndexCards";
import { parseSceneHeading } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";

const card = (index: number, extra: Partial<SceneStats> = {}): SceneStats => {
  const heading = extra.heading ?? `INT. ROOM ${index} - DAY`;
  return {
    id: `s${index}`,
    index,
    heading,
    parts: parseSceneHeading(heading),
    synopsis: "",
    characters: [],
    preview: "",
    page: 1,
    eighths: 4 + index,
    words: 3,
    searchText: heading.toLowerCase(),
    ...extra,
  };
};

function mount(cards: SceneStats[], overrides: Partial<IndexCardsProps> = {}) {
  const props: IndexCardsProps = {
    cards,
    beatCounts: new Map(),
    locations: [],
    startScene: null,
    loadPrefs: () => undefined,
    savePrefs: vi.fn(),
    onMove: vi.fn(() => true),
    onOpenScene: vi.fn(),
    onUpdateScenes: vi.fn(),
    onNewScene: vi.fn(() => null),
    onDeleteScene: vi.fn(),
    onShowBeats: vi.fn(),
    onUndo: vi.fn(),
    onRedo: vi.fn(),
    onBack: vi.fn(),
    onStatus: vi.fn(),
    ...overrides,
  };
  const view = render(<IndexCards {...props} />);
  const cardNamed = (name: RegExp) => screen.getByRole("option", { name });
  return { props, view, cardNamed };
}

afterEach(cleanup);

describe("IndexCards", () => {
  it("moves with Alt and the arrows in script order, and refuses while sorted", () => {
    const { props, cardNamed } = mount([card(0), card(1), card(2)]);
    fireEvent.keyDown(cardNamed(/^Scene 1:/), { key: "ArrowRight", altKey: true });
    expect(props.onMove).toHaveBeenCalledWith(0, 1);
    expect(props.onStatus).toHaveBeenLastCalledWith(
      "Moved scene 1 to position 2. Undo with Ctrl+Z.",
    );
    fireEvent.change(
      screen.getByTitle("Order of the cards. Only Script order can be rearranged."),
      {
        target: { value: "length" },
      },
    );
    fireEvent.keyDown(cardNamed(/^Scene 1:/), { key: "ArrowRight", altKey: true });
    expect(props.onStatus).toHaveBeenLastCalledWith(
      "The cards are sorted by longest first. Switch to Script order to move scenes.",
    );
    expect(props.onMove).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("status").textContent).toContain("Sorted by longest first");
  });

  it("moves a filtered card after its visible neighbour, past hidden scenes", () => {
    const cards = [card(0), card(1, { heading: "EXT. PARK - DAY" }), card(2), card(3)];
    const { props, cardNamed } = mount(cards);
    fireEvent.change(screen.getByLabelText("Find scenes"), { target: { value: "room" } });
    fireEvent.keyDown(cardNamed(/^Scene 1:/), { key: "ArrowRight", altKey: true });
    expect(props.onMove).toHaveBeenCalledWith(0, 2);
  });

  it("deletes the last card and then shows the empty state", () => {
    const { props, view, cardNamed } = mount([card(0)], { startScene: "s0" });
    fireEvent.click(screen.getByRole("button", { name: "Delete Scene" }));
    expect(props.onDeleteScene).toHaveBeenCalledWith(0);
    view.rerender(<IndexCards {...props} cards={[]} />);
    expect(screen.getByText("No scenes yet")).toBeTruthy();
    expect(() => cardNamed(/Scene/)).toThrow();
  });

  it("renders synopses and headings from the document as text, and colours only when checked", () => {
    const hostile = '<img src=x onerror="window.hit=1">';
    const { view } = mount([
      card(0, { heading: hostile, synopsis: hostile, color: "red;background:url(x)" }),
      card(1, { color: "blue" }),
    ]);
    const root = view.container;
    expect(root.querySelector("img")).toBeNull();
    expect(screen.getAllByText(hostile).length).toBeGreaterThan(0);
    const [first, second] = screen.getAllByRole("option", { name: /^Scene / });
    expect(first!.getAttribute("style") ?? "").not.toContain("url");
    expect(first!.classList.contains("has-color")).toBe(false);
    expect(second!.classList.contains("has-color")).toBe(true);
  });

  it("reads its stored preferences through the reading rules and stores changes", () => {
    const { props } = mount([card(0)], { loadPrefs: () => ({ zoom: 2, columns: 9 }) });
    expect(screen.getByTitle("Card size 100% (Ctrl+0)").textContent).toBe("160%");
    fireEvent.click(screen.getByTitle("Smaller cards (Ctrl+−)"));
    expect(props.savePrefs).toHaveBeenLastCalledWith(
      expect.objectContaining({ zoom: 1.5, columns: 0 }),
    );
  });

  it("previews the card size while the slider moves and sets it when let go or closed", () => {
    const { props, view } = mount([card(0), card(1)]);
    const display = screen.getByTitle("Card size, columns, and what the cards show");
    const scroll = view.container.querySelector<HTMLElement>(".index-cards__scroll")!;
    // The grid around the list box draws the cards, and scales while the slider moves.
    const cards = view.container.querySelector<HTMLElement>(".index-cards__cards")!;
    const slide = (value: string) => {
      const slider = screen.getByRole("slider");
      fireEvent.input(slider, { target: { value } });
      return slider;
    };

    fireEvent.click(display);
    slide("1.2");
    const slider = slide("1.3");
    expect(cards.style.transform).toBe("scale(1.3)");
    expect(scroll.style.getPropertyValue("--card-zoom")).toBe("1");
    expect(screen.getByTitle("Card size 100% (Ctrl+0)").textContent).toBe("130%");
    expect(props.savePrefs).not.toHaveBeenCalled();
    fireEvent.change(slider);
    expect(cards.style.transform).toBe("");
    expect(scroll.style.getPropertyValue("--card-zoom")).toBe("1.3");
    expect(props.savePrefs).toHaveBeenLastCalledWith(expect.objectContaining({ zoom: 1.3 }));

    slide("0.8");
    expect(cards.style.transform).toBe(`scale(${0.8 / 1.3})`);
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("slider")).toBeNull();
    expect(cards.style.transform).toBe("");
    expect(scroll.style.getPropertyValue("--card-zoom")).toBe("0.8");
  });
});
