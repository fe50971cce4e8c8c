import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ProjectNameCheck } from "./libraryRecords";
import { NewProjectDialog } from "./NewProjectDialog";

const free = (title: string): ProjectNameCheck => ({
  folderName: title,
  folder: `/home/a/Documents/Brevane/Projects/${title}`,
  exists: false,
  suggestion: null,
});

describe("NewProjectDialog", () => {
  afterEach(() => vi.useRealTimers());

  it("checks once per 120 ms pause and never lets a stale reply enable Create Project", async () => {
    vi.useFakeTimers();
    const pending = new Map<string, (reply: ProjectNameCheck) => void>();
    const checkName = vi.fn(
      (title: string) => new Promise<ProjectNameCheck>((resolve) => pending.set(title, resolve)),
    );
    render(
      <NewProjectDialog
        projectsDir="/home/a/Documents/Brevane/Projects"
        checkName={checkName}
        onCreate={() => Promise.resolve()}
        onClose={() => {}}
      />,
    );
    const field = screen.getByLabelText("Project title");
    const create = () => screen.getByRole("button", { name: "Create Project" });
    for (const text of ["P", "Pi", "Pil"]) {
      fireEvent.change(field, { target: { value: text } });
      await act(() => vi.advanceTimersByTimeAsync(60));
    }
    await act(() => vi.advanceTimersByTimeAsync(60));
    expect(checkName.mock.calls).toEqual([["Pil"]]);

    fireEvent.change(field, { target: { value: "Pilot" } });
    await act(async () => pending.get("Pil")!(free("Pil")));
    expect(create()).toHaveProperty("disabled", true);

    await act(() => vi.advanceTimersByTimeAsync(120));
    await act(async () => pending.get("Pilot")!(free("Pilot")));
    expect(create()).toHaveProperty("disabled", false);
  });

  it("sends no check for blanks and names the projects folder", async () => {
    vi.useFakeTimers();
    const checkName = vi.fn(() => Promise.resolve(free("x")));
    render(
      <NewProjectDialog
        projectsDir="/home/a/Documents/Brevane/Projects"
        checkName={checkName}
        onCreate={() => Promise.resolve()}
        onClose={() => {}}
      />,
    );
    fireEvent.change(screen.getByLabelText("Project title"), { target: { value: "  " } });
    await act(() => vi.advanceTimersByTimeAsync(500));
    expect(checkName).not.toHaveBeenCalled();
    expect(screen.getByText(/Documents › Brevane › Projects/)).toBeTruthy();
  });

  it.each<[string, ProjectNameCheck, string[]]>([
    ["creates a free name", free("Pilot"), ["Pilot"]],
    ["creates nothing when the folder exists", { ...free("Pilot"), exists: true }, []],
  ])("Enter before the check answers %s", async (_case, reply, created) => {
    const onCreate = vi.fn((_title: string) => new Promise<unknown>(() => {}));
    const checkName = vi.fn(() => Promise.resolve(reply));
    render(
      <NewProjectDialog
        projectsDir="/home/a/Documents/Brevane/Projects"
        checkName={checkName}
        onCreate={onCreate}
        onClose={() => {}}
      />,
    );
    const field = screen.getByLabelText("Project title");
    fireEvent.change(field, { target: { value: "Pilot" } });
    fireEvent.keyDown(field, { key: "Enter" });
    await act(async () => {});
    expect(checkName).toHaveBeenCalledWith("Pilot");
    expect(onCreate.mock.calls.map(([title]) => title)).toEqual(created);
  });
});
