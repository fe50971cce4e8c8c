import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ScreenplayElement, TovikNote } from "../../model/document";
import { NotesPanel, type NotesPanelProps } from "./NotesPanel";
import { noteColorCss } from "./notes";

const elements = [
  { id: "h1", type: "scene_heading", text: "INT. KITCHEN - DAY" },
  { id: "a1", type: "action", text: "Anna drops the cup." },
] as ScreenplayElement[];
const note = (id: string, extra: Partial<TovikNote> = {}): TovikNote => ({
  id,
  text: `Note ${id}`,
  anchor: { from: { element_id: "a1", offset: 0 }, to: { element_id: "a1", offset: 4 } },
  ...extra,
});

function renderPanel(props: Partial<NotesPanelProps>) {
  const all: NotesPanelProps = {
    notes: [],
    elements,
    outline: [{ number: "1", label: "INT. KITCHEN - DAY" }],
    activeIds: [],
    focusId: null,
    onFocused: vi.fn(),
    notesInPdf: false,
    onNotesInPdfChange: vi.fn(),
    onAdd: vi.fn(),
    onUpdate: vi.fn(),
    onDelete: vi.fn(),
    onSelect: vi.fn(),
    onHover: vi.fn(),
    onClose: vi.fn(),
    ...props,
  };
  return { ...render(<NotesPanel {...all} />), props: all };
}

afterEach(() => vi.useRealTimers());

describe("NotesPanel", () => {
  it("counts open notes only and shows a resolved one only on request", () => {
    const notes = ["a", "b", "c", "d", "e"].map((id, i) => note(id, { resolved: i < 2 }));
    renderPanel({ notes });
    expect(document.querySelector(".count-badge")!.textContent).toBe("3");
    expect(screen.getAllByRole("textbox", { name: "Note" })).toHaveLength(3);
    fireEvent.click(screen.getByRole("checkbox", { name: "Show resolved (2)" }));
    expect(screen.getAllByRole("textbox", { name: "Note" })).toHaveLength(5);
  });

  it("commits typing once on Escape before 600 ms, and nothing for the stored text", () => {
    vi.useFakeTimers();
    const { props } = renderPanel({ notes: [note("a", { text: "Old" })] });
    const field = screen.getByRole("textbox", { name: "Note" });
    act(() => field.focus());
    fireEvent.change(field, { target: { value: "New" } });
    act(() => vi.advanceTimersByTime(300));
    fireEvent.keyDown(field, { key: "Escape" });
    act(() => vi.advanceTimersByTime(1000));
    expect(props.onUpdate).toHaveBeenCalledTimes(1);
    expect(props.onUpdate).toHaveBeenCalledWith("a", { text: "New" });

    vi.mocked(props.onUpdate).mockClear();
    act(() => field.focus());
    fireEvent.change(field, { target: { value: "Olde" } });
    fireEvent.change(field, { target: { value: "Old" } });
    act(() => vi.advanceTimersByTime(600));
    act(() => field.blur());
    expect(props.onUpdate).not.toHaveBeenCalled();
  });

  it("puts a note on a deleted element last, before the first scene, without a quote", () => {
    const lost = note("lost", {
      anchor: { from: { element_id: "gone", offset: 0 }, to: { element_id: "gone", offset: 2 } },
    });
    renderPanel({ notes: [lost, note("here")] });
    const places = [...document.querySelectorAll(".note-card__place")].map((p) => p.textContent);
    expect(places).toEqual(["Sc. 1 · INT. KITCHEN - DAY“Anna”", "Before the first scene"]);
  });

  it("shows no colour filter for notes in #rrggbb and yellow only", () => {
    renderPanel({
      notes: [note("a", { color: "#123456" }), note("b"), note("c", { color: "yellow" })],
    });
    expect(screen.queryByRole("group", { name: "Colour filter" })).toBeNull();
  });

  it("filters by colour when several palette colours are used", () => {
    renderPanel({ notes: [note("a", { color: "red" }), note("b")] });
    fireEvent.click(screen.getByRole("button", { name: "Only red notes" }));
    expect(screen.getAllByRole("textbox", { name: "Note" })).toHaveLength(1);
  });

  it("renders note texts as text and draws only checked colours", () => {
    const hostile = "<img src=x onerror=alert`1`>";
    renderPanel({ notes: [note("a", { text: hostile, color: "red; background: url(x)" })] });
    expect(document.querySelector("img")).toBeNull();
    expect(screen.getByRole("textbox", { name: "Note" })).toHaveProperty("value", hostile);
    const card = document.querySelector<HTMLElement>(".note-card")!;
    expect(card.style.getPropertyValue("--note-color")).toBe("var(--beat-yellow)");
    expect([noteColorCss("teal"), noteColorCss("#A0b1C2"), noteColorCss("#abc")]).toEqual([
      "var(--beat-teal)",
      "#A0b1C2",
      "var(--beat-yellow)",
    ]);
  });
});
