import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { boardStructureKey, memoryBoardStorage } from "./boardPrefs";
import { PageGoalSection } from "./PageGoalSection";
import { StructuresDialog } from "./StructuresDialog";
import { TokenField } from "./TokenField";

describe("StructuresDialog", () => {
  it.each([
    ["nothing stored", null],
    ["an unknown id", "no_such_structure"],
  ])("opens on the three-act structure with %s", (_name, stored) => {
    const storage = memoryBoardStorage();
    if (stored) storage.write(boardStructureKey, stored);
    render(<StructuresDialog storage={storage} onAdd={vi.fn()} onClose={vi.fn()} />);
    expect(screen.getByRole("button", { pressed: true }).textContent).toMatch(
      /^Three-act structure/,
    );
    expect(screen.getByRole("button", { name: /A \/ B \/ C storylines/ }).textContent).toMatch(
      /3 rows$/,
    );
  });

  it("stores the id on Add to Board but not on a double-click", () => {
    const storage = memoryBoardStorage();
    const onAdd = vi.fn();
    render(<StructuresDialog storage={storage} onAdd={onAdd} onClose={vi.fn()} />);
    fireEvent.doubleClick(screen.getByRole("button", { name: /Story Spine/ }));
    expect(onAdd).toHaveBeenLastCalledWith(expect.objectContaining({ name: "Story Spine" }));
    expect(storage.read(boardStructureKey)).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /Three-act structure/ }));
    fireEvent.click(screen.getByRole("button", { name: "Add to Board" }));
    expect(onAdd).toHaveBeenLastCalledWith(expect.objectContaining({ id: "three_act" }));
    expect(storage.read(boardStructureKey)).toBe("three_act");
  });
});

describe("PageGoalSection", () => {
  function renderGoal() {
    const onChange = vi.fn();
    const place = { layer: "Acts", level: 1, goal: { from: 3, to: 5 } };
    render(<PageGoalSection beatId="b" place={place} layers={["Acts"]} onChange={onChange} />);
    return {
      onChange,
      from: screen.getByLabelText("From page"),
      to: screen.getByLabelText("To page"),
    };
  }

  it("shows a goal from 3 to 5 as pages 3 to 4, and 6 typed into To page makes it 3 to 7", () => {
    const { onChange, from, to } = renderGoal();
    expect([(from as HTMLInputElement).value, (to as HTMLInputElement).value]).toEqual(["3", "4"]);
    fireEvent.change(to, { target: { value: "6" } });
    fireEvent.keyDown(to, { key: "Enter" });
    expect(onChange).toHaveBeenLastCalledWith("b", { goal: { from: 3, to: 7 } });
  });

  it.each([
    ["2.3", { goal: { from: 2.25, to: 5 } }],
    ["0.5", null],
    ["abc", null],
    ["3", null],
  ])("takes %s typed into From page as %j", (typed, expected) => {
    const { onChange, from } = renderGoal();
    fireEvent.change(from, { target: { value: typed } });
    fireEvent.blur(from);
    if (expected) expect(onChange).toHaveBeenLastCalledWith("b", expected);
    else {
      expect(onChange).not.toHaveBeenCalled();
      expect((from as HTMLInputElement).value).toBe("3");
    }
  });
});

describe("TokenField", () => {
  it("adds a tag without its # and refuses one differing only in case", () => {
    const onChange = vi.fn();
    render(
      <TokenField
        label="Tags"
        prefix="#"
        values={["Setup"]}
        suggestions={[]}
        placeholder=""
        onChange={onChange}
      />,
    );
    const input = screen.getByRole("combobox", { name: "Tags" });
    for (const [typed, calls] of [
      ["#setup", 0],
      ["#payoff", 1],
    ] as const) {
      fireEvent.change(input, { target: { value: typed } });
      fireEvent.keyDown(input, { key: "Enter" });
      expect(onChange).toHaveBeenCalledTimes(calls);
    }
    expect(onChange).toHaveBeenLastCalledWith(["Setup", "payoff"]);
  });
});
