import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Breakdown, ScreenplayElement, TagCategory } from "../../model/document";
import { collectScenes } from "../../model/sceneNumbers";
import { BreakdownCategoriesDialog } from "./BreakdownCategoriesDialog";
import { TaggerPanel, type TaggerPanelProps } from "./TaggerPanel";

afterEach(cleanup);

const elements = [
  { id: "h1", type: "scene_heading", text: "INT. BANK - NIGHT", scene_items: ["rain"] },
  {
    id: "a1",
    type: "action",
    text: "The phone RINGS. <b>gun</b>",
    tags: [{ item: "gun", from: 17, to: 27 }],
  },
] as ScreenplayElement[];

const ownCategories: TagCategory[] = [
  { id: "weather", name: "Weather", color: "#0000ff" },
  { id: "props", name: "Props", color: "#8e24aa", mark: "box" },
];

function renderPanel(props: Partial<TaggerPanelProps> = {}) {
  const actions = {
    onTag: vi.fn(),
    onUntag: vi.fn(),
    onGoToElement: vi.fn(),
    onAddSceneItem: vi.fn(),
    onRemoveSceneItem: vi.fn(),
    onUpdateItem: vi.fn(),
    onTagEveryMention: vi.fn(),
    onMergeItems: vi.fn(),
    onDeleteItem: vi.fn(),
    onAcceptSuggestion: vi.fn(),
    onIgnoreSuggestion: vi.fn(),
    onRestoreSuggestions: vi.fn(),
    onCategories: vi.fn(),
    onBreakdownSheets: vi.fn(),
    onClose: vi.fn(),
    onDisplay: vi.fn(),
  };
  const breakdown: Breakdown = {
    categories: ownCategories,
    items: [
      { id: "gun", category: "props", name: "<b>gun</b>" },
      { id: "rain", category: "weather", name: "Rain" },
    ],
  };
  const all: TaggerPanelProps = {
    elements,
    breakdown,
    profiles: [],
    scenes: collectScenes(elements),
    pageSize: "letter",
    selection: { tags: [], scene: 0, empty: true },
    display: { shown: true, hidden: new Set() },
    ...actions,
    ...props,
  };
  render(<TaggerPanel {...all} />);
  return all;
}

describe("TaggerPanel", () => {
  it("tags by category only with a selection, shows tagged chips as text, and hides categories", () => {
    const props = renderPanel({ selection: { tags: ["gun"], scene: 0, empty: false } });
    const chip = screen.getByText("<b>gun</b>").closest("li")!;
    expect(chip.style.getPropertyValue("--tag-color")).toBe("#8e24aa");
    fireEvent.click(within(chip).getByLabelText("Remove the <b>gun</b> tag"));
    expect(props.onUntag).toHaveBeenCalledWith("gun");
    fireEvent.click(screen.getByTitle("Tag the selected words as Weather"));
    expect(props.onTag).toHaveBeenCalledWith("weather");
    fireEvent.click(screen.getByLabelText("Hide Props tags"));
    expect(props.onDisplay).toHaveBeenCalledWith({ shown: true, hidden: new Set(["props"]) });
  });

  it("disables the categories without a selection and drops the eyes when tags are not shown", () => {
    renderPanel({ display: { shown: false, hidden: new Set(["props"]) } });
    for (const button of screen.getAllByTitle("Select words in the script first")) {
      expect(button).toHaveProperty("disabled", true);
    }
    expect(screen.queryByLabelText(/tags$/)).toBeNull();
  });

  it("shows the scene's needs and offers only categories in force for new scene items", () => {
    const props = renderPanel({
      breakdown: {
        categories: [ownCategories[0]!],
        items: [{ id: "rain", category: "weather", name: "Rain" }],
      },
    });
    fireEvent.click(screen.getByRole("tab", { name: "Scene" }));
    expect(screen.getByText("INT. BANK - NIGHT")).toBeTruthy();
    expect(screen.getByText("No one speaks or is tagged.")).toBeTruthy();
    expect((screen.getByLabelText("Category") as HTMLSelectElement).value).toBe("weather");
    fireEvent.change(screen.getByLabelText("Element"), { target: { value: "Fog" } });
    fireEvent.click(screen.getByText("Add"));
    expect(props.onAddSceneItem).toHaveBeenCalledWith(0, "weather", "Fog");
    fireEvent.click(screen.getByLabelText("Take Rain off this scene"));
    expect(props.onRemoveSceneItem).toHaveBeenCalledWith(0, "rain");
  });

  it("says so without a scene at the caret", () => {
    renderPanel({ selection: { tags: [], scene: -1, empty: true } });
    fireEvent.click(screen.getByRole("tab", { name: "Scene" }));
    expect(screen.getByText("Put the cursor in a scene to see its breakdown.")).toBeTruthy();
  });

  it("preselects a suggestion's category only when in force", () => {
    const props = renderPanel();
    fireEvent.click(screen.getByRole("tab", { name: "Suggestions" }));
    const list = screen.getByLabelText("Category for RINGS") as HTMLSelectElement;
    expect(list.value).toBe("weather");
    fireEvent.click(within(list.closest("li")!).getByText("Tag"));
    expect(props.onAcceptSuggestion).toHaveBeenCalledWith("weather", "RINGS");
  });

  it("lists elements with their use and edits the open one", () => {
    const props = renderPanel();
    fireEvent.click(screen.getByRole("tab", { name: "Elements" }));
    expect(screen.getAllByText("1 scene")).toHaveLength(2);
    fireEvent.click(screen.getByText("Rain"));
    fireEvent.change(screen.getByLabelText("Notes for the department"), {
      target: { value: "two" },
    });
    fireEvent.blur(screen.getByLabelText("Notes for the department"));
    expect(props.onUpdateItem).toHaveBeenCalledWith("rain", { notes: "two" });
    fireEvent.click(screen.getByText("Delete"));
    expect(props.onDeleteItem).toHaveBeenCalledWith("rain");
  });
});

describe("BreakdownCategoriesDialog", () => {
  it("saves trimmed names, and not while a name is blank", () => {
    const onSave = vi.fn();
    render(
      <BreakdownCategoriesDialog
        categories={ownCategories}
        items={[]}
        onSave={onSave}
        onClose={vi.fn()}
      />,
    );
    const names = screen.getAllByLabelText("Category name");
    const save = screen.getByText("Save") as HTMLButtonElement;
    fireEvent.change(names[0]!, { target: { value: "  " } });
    expect(save.disabled).toBe(true);
    fireEvent.change(names[0]!, { target: { value: " Sky " } });
    fireEvent.click(screen.getByLabelText("Move Props up"));
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledWith([ownCategories[1], { ...ownCategories[0], name: "Sky" }]);
  });
});
