import { fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Dialog } from "./Dialog";
import { SuggestInput, type SuggestionSource } from "./SuggestInput";
import { TokenSuggestInput } from "./TokenSuggestInput";

// Scene-heading style source: completes the word being typed.
const headings: SuggestionSource = (text) =>
  text.length === 0
    ? null
    : {
        from: 0,
        suggestions: [
          { label: "INT.", completion: "INT. " },
          { label: "EXT.", completion: "EXT. " },
          { label: "I/E.", completion: "I/E. " },
        ].filter((s) => s.completion.startsWith(text.toUpperCase().slice(0, 1))),
      };

function Field(props: {
  cue: SuggestionSource;
  initial?: string;
  onComplete?: (t: string) => void;
}) {
  const [value, setValue] = useState(props.initial ?? "");
  return (
    <SuggestInput
      label="Scene heading"
      value={value}
      cue={props.cue}
      onChange={setValue}
      onComplete={props.onComplete}
    />
  );
}

const field = () => screen.getByRole("combobox");
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const key = (name: string, init: object = {}) => fireEvent.keyDown(field(), { key: name, ...init });
const ghost = () => document.querySelector(".tovik-cue-ghost")?.textContent ?? null;

describe("SuggestInput", () => {
  it("shows the rest of the offered completion as ghost text, ignoring case", () => {
    render(<Field cue={headings} />);
    type("int");
    expect(ghost()).toBe(". ");
    expect(document.querySelector(".suggest-input__typed")?.textContent).toBe("int");
    expect(screen.getByRole("listbox", { name: "Scene heading suggestions" })).toBeTruthy();
  });

  it("shows the list but no ghost when the completion does not begin with the text", () => {
    render(<Field cue={() => ({ from: 0, suggestions: [{ label: "x", completion: "EXT. " }] })} />);
    type("int");
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["x"]);
    expect(ghost()).toBeNull();
  });

  it("moves the highlight with wrapping arrows and completes it with Tab, not Shift+Tab", () => {
    const onComplete = vi.fn();
    render(<Field cue={headings} onComplete={onComplete} />);
    type("i");
    key("ArrowUp");
    expect(field().getAttribute("aria-activedescendant")).toBe(
      screen.getByRole("option", { name: "I/E." }).id,
    );
    key("ArrowDown");
    expect(screen.getByRole("option", { selected: true }).textContent).toBe("INT.");
    expect(key("Tab", { shiftKey: true })).toBe(true);
    expect(onComplete).not.toHaveBeenCalled();
    expect(key("Tab")).toBe(false);
    expect(onComplete).toHaveBeenCalledWith("INT. ");
  });

  it("accepts an option pressed with the mouse without taking focus from the field", () => {
    const onComplete = vi.fn();
    render(<Field cue={headings} onComplete={onComplete} />);
    type("e");
    expect(fireEvent.mouseDown(screen.getByRole("option", { name: "EXT." }))).toBe(false);
    expect(onComplete).toHaveBeenCalledWith("EXT. ");
  });

  it("closes only its list on Escape inside a dialog; the next Escape reaches the dialog", () => {
    const onClose = vi.fn();
    render(
      <Dialog title="Send beat to script" onClose={onClose}>
        <Field cue={headings} />
      </Dialog>,
    );
    type("ext");
    key("Escape");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(ghost()).toBeNull();
    expect(onClose).not.toHaveBeenCalled();
    key("Escape");
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});

function Tokens({ onAccept }: { onAccept: (token: string) => void }) {
  const [value, setValue] = useState("");
  const words = Array.from({ length: 20 }, (_, i) => `Word ${i + 1}`).concat(["Rain", "Train"]);
  return (
    <TokenSuggestInput
      label="Tag"
      value={value}
      suggestions={words}
      onChange={setValue}
      onAccept={onAccept}
    />
  );
}

describe("TokenSuggestInput", () => {
  it.each([
    ["Enter", "Enter"],
    ["a comma", ","],
  ])("%s accepts the highlighted word, or the typed text once the list is dismissed", (_, k) => {
    const onAccept = vi.fn();
    render(<Tokens onAccept={onAccept} />);
    type("ra");
    expect(key(k)).toBe(false);
    key("Escape");
    key(k);
    expect(onAccept.mock.calls).toEqual([["Rain"], ["ra"]]);
  });

  it("lists the first 16 words on ArrowDown in an empty field, until the next edit", () => {
    render(<Tokens onAccept={() => {}} />);
    key("ArrowDown");
    const options = screen.getAllByRole("option");
    expect(options).toHaveLength(16);
    expect(options[0]?.textContent).toBe("Word 1");
    type(" ");
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(field().getAttribute("spellcheck")).toBe("false");
  });
});
