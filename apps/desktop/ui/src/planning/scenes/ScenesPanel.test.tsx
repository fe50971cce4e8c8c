import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { SceneEntry } from "../../model/sceneNumbers";
import { firstSceneRows, ScenesPanel } from "./ScenesPanel";

const scenes = (count: number, extra: Record<number, Partial<SceneEntry>> = {}): SceneEntry[] =>
  Array.from({ length: count }, (_, i) => ({ id: `s${i}`, label: `INT. ROOM ${i}`, ...extra[i] }));

function mount(list: SceneEntry[]) {
  const calls = { move: vi.fn(), renumber: vi.fn(), jump: vi.fn() };
  render(
    <ScenesPanel
      scenes={list}
      beatCounts={new Map([["s1", 2]])}
      onJump={calls.jump}
      onMove={calls.move}
      onRenumber={calls.renumber}
      onShowBeats={() => {}}
    />,
  );
  const row = (i: number) =>
    screen.getAllByTitle(/^Click to jump to the scene/)[i] as HTMLButtonElement;
  return { calls, row };
}

afterEach(cleanup);

describe("ScenesPanel", () => {
  it("labels rows by number or padded position and moves with Alt and the arrows, not past the ends", () => {
    const { calls, row } = mount(scenes(12, { 11: { number: "12", numberStored: true } }));
    expect(row(6).textContent).toBe("07INT. ROOM 6");
    expect(row(11).textContent).toBe("12INT. ROOM 11");
    fireEvent.keyDown(row(0), { key: "ArrowUp", altKey: true });
    fireEvent.keyDown(row(11), { key: "ArrowDown", altKey: true });
    expect(calls.move).not.toHaveBeenCalled();
    fireEvent.keyDown(row(0), { key: "ArrowDown", altKey: true });
    expect(calls.move).toHaveBeenCalledWith(0, 1);
    fireEvent.click(row(2));
    expect(calls.jump).toHaveBeenCalledWith("s2");
    expect(screen.getByLabelText("Show 2 linked beats on the Beat Board")).toBeTruthy();
  });

  it.each([
    [" 12 a ", "12A"],
    ["   ", null],
  ])("typing %j after F2 numbers the scene %j", (typed, number) => {
    const { calls, row } = mount(scenes(3));
    fireEvent.keyDown(row(1), { key: "F2" });
    const input = screen.getByLabelText("Scene number for INT. ROOM 1") as HTMLInputElement;
    expect(input.maxLength).toBe(16);
    fireEvent.change(input, { target: { value: typed } });
    fireEvent.keyDown(input, { key: "Enter" });
    expect(calls.renumber).toHaveBeenCalledWith(1, number);
    expect(calls.renumber).toHaveBeenCalledTimes(1);
  });

  it("cancels an edit with Escape and shows its empty state", () => {
    const { calls, row } = mount(scenes(1));
    fireEvent.doubleClick(row(0));
    fireEvent.keyDown(screen.getByLabelText("Scene number for INT. ROOM 0"), { key: "Escape" });
    expect(calls.renumber).not.toHaveBeenCalled();
    render(
      <ScenesPanel
        scenes={[]}
        beatCounts={new Map()}
        onJump={() => {}}
        onMove={() => {}}
        onRenumber={() => {}}
        onShowBeats={() => {}}
      />,
    );
    expect(screen.getByText("Scene headings will appear here.")).toBeTruthy();
  });

  it("draws a long list's first rows at once and all of them after that frame, in order", async () => {
    const count = firstSceneRows * 3;
    const { calls, row } = mount(scenes(count));
    const rows = () => screen.getAllByTitle(/^Click to jump to the scene/);
    expect(rows()).toHaveLength(firstSceneRows);
    expect(screen.getByText(String(count))).toBeTruthy();
    await waitFor(() => expect(rows()).toHaveLength(count));
    expect(row(count - 1).textContent).toBe(`${count}INT. ROOM ${count - 1}`);
    fireEvent.keyDown(row(count - 1), { key: "ArrowUp", altKey: true });
    expect(calls.move).toHaveBeenCalledWith(count - 1, count - 2);
  });
});
