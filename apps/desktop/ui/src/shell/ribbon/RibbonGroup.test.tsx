import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { emptySelectionFormat } from "../../editor/commands/selectionFormat";
import type { PanelState, RibbonCallbacks } from "./ribbonModel";
import { RibbonGroup, tabPanel } from "./RibbonGroup";
import type { GroupRow } from "./ribbonRows";

const state = {
  revisionMode: true,
  saving: false,
  hostOnly: null,
  zoom: 1,
  format: { ...emptySelectionFormat, hasSelection: true },
} as unknown as PanelState;

/** Actions whose every callback is a recording mock, made as they are asked for. */
function recordingActions() {
  const calls: unknown[][] = [];
  const actions = new Proxy(
    {},
    {
      get:
        (_, name) =>
        (...args: unknown[]) =>
          calls.push([name, ...args]),
    },
  ) as RibbonCallbacks;
  return { actions, calls };
}

const group: GroupRow = {
  label: "Sample",
  controls: [
    { label: "Save", icon: "save", tip: "save", disabled: "saving", action: "onSave" },
    {
      label: (s) => (s.format.hasSelection ? "Mark revised" : "Mark paragraph revised"),
      icon: "revision",
      tip: "elementsSettings",
      pressed: "revisionMode",
      action: (a, s) => a.onZoom(s.zoom * 2),
    },
    {
      kind: "stack",
      controls: [
        { label: "Large in a stack", icon: "cut", size: "large", action: "onCut" },
        { kind: "history" },
      ],
    },
    {
      kind: "picker",
      label: "Pick",
      value: () => "b",
      options: () => [
        { value: "a", text: "A" },
        { value: "b", text: "B" },
        { text: "—", disabled: true },
      ],
      disabled: (s) => s.hostOnly !== null,
      choose: (a, value) => a.onSpellLanguage(value),
      beside: { label: "Beside", icon: "zoomReset", action: "onGoToPage" },
    },
  ],
};

const button = (name: string) => screen.getByRole("button", { name }) as HTMLButtonElement;

describe("the group renderer", () => {
  it("draws each kind of row with the state it reads and runs its action", () => {
    const { actions, calls } = recordingActions();
    render(<RibbonGroup row={group} panel={{ state, actions }} />);
    expect(screen.getByRole("group", { name: "Sample" }).dataset.ribbonGroup).toBe("Sample");

    const save = button("Save");
    expect([save.title, save.disabled, save.getAttribute("aria-pressed")]).toEqual([
      "Save (Ctrl+S)",
      false,
      null,
    ]);
    const mark = button("Mark revised");
    expect([
      mark.title.startsWith("Off in Revision Mode: "),
      mark.getAttribute("aria-pressed"),
    ]).toEqual([true, "true"]);
    // A stack draws its buttons small, whatever size a shared row gives them.
    expect(button("Large in a stack").className).toBe("ribbon-button ribbon-button--small");
    expect(button("Undo").closest(".ribbon-stack")).not.toBeNull();

    const pick = screen.getByRole("combobox", { name: "Pick" }) as HTMLSelectElement;
    expect([pick.title, pick.value, pick.disabled]).toEqual(["Pick", "b", false]);
    expect([...pick.options].map((option) => [option.value, option.disabled])).toEqual([
      ["a", false],
      ["b", false],
      ["—", true],
    ]);
    expect(button("Beside").className).toBe("ribbon-button ribbon-button--small");

    fireEvent.click(save);
    fireEvent.click(mark);
    fireEvent.click(button("Large in a stack"));
    fireEvent.change(pick, { target: { value: "a" } });
    fireEvent.click(button("Beside"));
    expect(calls.map(([name, arg]) => [name, typeof arg === "object" ? "event" : arg])).toEqual([
      ["onSave", "event"],
      ["onZoom", 2],
      ["onCut", "event"],
      ["onSpellLanguage", "a"],
      ["onGoToPage", "event"],
    ]);
  });

  it("leaves out a group while its state says so", () => {
    const Panel = tabPanel([
      { label: "Always", controls: [{ label: "One", icon: "new", action: "onNew" }] },
      { ...group, shown: (s) => !s.revisionMode },
    ]);
    render(<Panel state={state} actions={recordingActions().actions} />);
    expect(
      screen.getAllByRole("group").map((element) => element.getAttribute("aria-label")),
    ).toEqual(["Always"]);
  });
});
