import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { buildCastList } from "../../model/castList";
import type { CharacterProfile, ScreenplayElement } from "../../model/document";
import type { DocumentSettings } from "../../model/settings";
import { characterSummaries, listedCharacters, pluralCount, withCastListOrder } from "./characters";
import { CharactersDialog, type CharactersDialogProps } from "./CharactersDialog";

let serial = 0;
const el = (type: string, text: string) =>
  ({ id: `e${(serial += 1)}`, type, text }) as ScreenplayElement;
const speech = (cue: string, line = "Hello there.") => [el("character", cue), el("dialogue", line)];

describe("characterSummaries", () => {
  it("joins BOB, BOB (V.O.) and Bob ^ into one character with 3 speeches and V.O.", () => {
    const elements = [
      el("scene_heading", "INT. KITCHEN - DAY"),
      ...speech("BOB"),
      ...speech("BOB (V.O.)", "Two more words here."),
      el("scene_heading", "  "),
      ...speech("Bob ^"),
      el("action", "Bob waits. BOBBY leaves."),
    ];
    const [bob, ...rest] = characterSummaries(elements, []);
    expect(rest).toEqual([]);
    expect(bob).toMatchObject({
      key: "BOB",
      name: "BOB",
      speeches: 3,
      words: 8,
      extensions: ["V.O."],
      firstCue: 1,
      mentions: 1,
    });
    expect(bob!.scenes.map((s) => [s.position, s.label])).toEqual([
      [0, "INT. KITCHEN - DAY"],
      [1, "Untitled scene"],
    ]);
  });

  it("gives a profile's trimmed name to its cue character and lists profile-only ones last", () => {
    const profiles = [
      { id: "p1", name: " bob (cont'd) ", description: "A cook" },
      { id: "p2", name: "WAITER" },
      { id: "p3", name: "Bob", description: "ignored" },
    ] as CharacterProfile[];
    const list = characterSummaries(speech("BOB"), profiles);
    expect(list.map((s) => [s.key, s.name, s.profile?.id, s.speeches])).toEqual([
      ["BOB", "bob (cont'd)", "p1", 1],
      ["WAITER", "WAITER", "p2", 0],
    ]);
  });
});

describe("orders and texts", () => {
  it("puts ÉMILE after ZOE by code points on the cast list, first by the list's Name sort", () => {
    const elements = [...speech("ZOE"), ...speech("ÉMILE"), ...speech("ADAM")];
    expect(buildCastList(elements, [], "alphabetical").map((e) => e.name)).toEqual([
      "ADAM",
      "ZOE",
      "ÉMILE",
    ]);
    const summaries = characterSummaries(elements, []);
    expect(listedCharacters(summaries, "", "name").map((s) => s.key)).toEqual([
      "ADAM",
      "ÉMILE",
      "ZOE",
    ]);
  });

  it("keeps the cast list order only when it is not the default", () => {
    const settings = { page_size: "letter", cast_list_order: "speeches" } as DocumentSettings;
    expect(withCastListOrder(settings, "appearance")).toEqual({ page_size: "letter" });
    expect(withCastListOrder(settings, "alphabetical").cast_list_order).toBe("alphabetical");
    expect([pluralCount(1, "speech", "speeches"), pluralCount(2, "word")]).toEqual([
      "1 speech",
      "2 words",
    ]);
  });
});

function renderDialog(overrides: Partial<CharactersDialogProps> = {}) {
  const props: CharactersDialogProps = {
    elements: speech("ANNA"),
    profiles: [],
    castListOrder: "appearance",
    initialTab: "characters",
    highlighted: new Set(),
    onToggleHighlight: vi.fn(),
    onUpdate: vi.fn(),
    onAdd: vi.fn(() => true),
    onRemove: vi.fn(),
    onRename: vi.fn(),
    onGoToSpeech: vi.fn(),
    onJumpToScene: vi.fn(),
    onCastListOrder: vi.fn(),
    onClose: vi.fn(),
    ...overrides,
  };
  render(<CharactersDialog {...props} />);
  return props;
}

describe("CharactersDialog", () => {
  it("says a name whose key has a profile is taken, until the field is edited", () => {
    const props = renderDialog({ onAdd: vi.fn(() => false) });
    const field = screen.getByRole("textbox", { name: "Name of the new character" });
    fireEvent.change(field, { target: { value: " waiter ^ " } });
    fireEvent.click(screen.getByRole("button", { name: "Add" }));
    expect(props.onAdd).toHaveBeenCalledWith("waiter");
    expect(screen.getByRole("alert").textContent).toBe(
      "There is already a character with that name.",
    );
    fireEvent.change(field, { target: { value: "waiters" } });
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("renders names and descriptions from the file as text", () => {
    const hostile = "<img src=x onerror=alert`1`>";
    renderDialog({
      elements: speech(hostile),
      profiles: [{ id: "p", name: hostile, description: hostile, color: "red;x:url(y)" }],
      initialTab: "cast",
    });
    expect(document.querySelector("img")).toBeNull();
    expect(screen.getByText(hostile.toUpperCase())).toBeTruthy();
    fireEvent.click(screen.getByRole("tab", { name: "Characters" }));
    const dot = document.querySelector<HTMLElement>(".characters-dot")!;
    expect(dot.style.getPropertyValue("--character-color")).toBe("");
  });

  it("offers the rename with mentions and sends it", () => {
    const props = renderDialog({ elements: [...speech("ANNA"), el("action", "Anna sits.")] });
    const name = screen.getByRole("textbox", { name: "Name" });
    fireEvent.change(name, { target: { value: "Anne Marie" } });
    expect(screen.getByText("Rename ANNA to ANNE MARIE in 1 character cue.")).toBeTruthy();
    expect(screen.getByRole("checkbox", { name: /1 place/ })).toHaveProperty("checked", true);
    fireEvent.click(screen.getByRole("button", { name: "Rename" }));
    expect(props.onRename).toHaveBeenCalledWith("ANNA", "Anne Marie", true);
  });
});
