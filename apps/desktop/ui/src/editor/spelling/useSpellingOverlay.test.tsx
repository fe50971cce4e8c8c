import { act, fireEvent, render, screen } from "@testing-library/react";
import { useRef, useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { SpellingContext, findMisspellings, misspellingPieces } from "./fieldOverlay";
import type { SpellingService } from "./spellingService";
import { useSpellingOverlay } from "./useSpellingOverlay";

/** A service that knows every word at once: the listed ones are misspelt. */
function service(misspelt: string[]) {
  return {
    isMisspelled: (word) => misspelt.includes(word),
    request: vi.fn(),
    subscribe: () => () => undefined,
    suggest: () => Promise.resolve(["the", "tea"]),
    ignore: vi.fn<(word: string) => void>(),
    addToDictionary: vi.fn<(word: string) => void>(),
  } satisfies SpellingService;
}

describe("findMisspellings", () => {
  it("marks answered words, asks once for unknown ones and skips known names", () => {
    const answers: Record<string, boolean | undefined> = { teh: true, cat: false };
    const found = findMisspellings("Mara teh cat foo foo", new Set(["mara"]), {
      isMisspelled: (word) => answers[word],
    });
    expect(found.misspelled).toEqual([{ word: "teh", from: 5, to: 8 }]);
    expect(found.pending).toEqual(["foo"]);
    expect(misspellingPieces("Mara teh cat", found.misspelled)).toEqual([
      { text: "Mara " },
      { text: "teh", from: 5 },
      { text: " cat" },
    ]);
  });
});

function Field({ initial }: { initial: string }) {
  const ref = useRef<HTMLTextAreaElement>(null);
  const [value, setValue] = useState(initial);
  const overlay = useSpellingOverlay(ref, value);
  return (
    <div>
      <textarea
        ref={ref}
        aria-label="Field"
        value={value}
        onChange={(event) => setValue(event.target.value)}
        onContextMenu={overlay.onContextMenu}
      />
      {overlay.overlay}
    </div>
  );
}

function mount(text: string, spelling: SpellingService) {
  render(
    <SpellingContext.Provider value={{ enabled: true, known: new Set(), service: spelling }}>
      <Field initial={text} />
    </SpellingContext.Provider>,
  );
  const field = screen.getByRole("textbox", { name: "Field" }) as HTMLTextAreaElement;
  // jsdom lays nothing out: the field sits in its parent and the mark covers the pointer.
  Object.defineProperty(field, "offsetParent", { get: () => field.parentElement });
  return field;
}

/** Right-clicks the misspelt word, drawn `top` pixels down the window. */
async function openMenu(field: HTMLTextAreaElement, top = 0) {
  // A change of the text measures the copy again in the next frame.
  fireEvent.input(field, { target: { value: `${field.value} ` } });
  await act(() => new Promise((done) => requestAnimationFrame(() => done(undefined))));
  const mark = document.querySelector(".tovikcheck-error") as HTMLElement;
  mark.getClientRects = () => [{ left: 0, right: 50, top, bottom: top + 20 }] as never;
  fireEvent.contextMenu(field, { clientX: 10, clientY: top + 10 });
  await act(() => Promise.resolve());
  return screen.getByRole("menu", { name: "TovikCheck: teh" });
}

describe("useSpellingOverlay", () => {
  it("draws no copy for a text without misspelt words", () => {
    mount("the cat", service(["teh"]));
    expect(document.querySelector(".tovikcheck-field")).toBeNull();
  });

  it("lets the arrows and Enter pick a suggestion, and leaves a changed word alone", async () => {
    const field = mount("teh cat", service(["teh"]));
    const menu = await openMenu(field);
    expect([...menu.querySelectorAll("[role=menuitem]")].map((item) => item.textContent)).toEqual([
      "the",
      "tea",
      "Ignore",
      "Add to Dictionary",
    ]);
    fireEvent.keyDown(window, { key: "ArrowDown" });
    fireEvent.keyDown(window, { key: "Enter" });
    expect(screen.queryByRole("menu")).toBeNull();
    expect(field.value).toBe("tea cat ");

    fireEvent.change(field, { target: { value: "teh cat" } });
    await openMenu(field);
    fireEvent.change(field, { target: { value: "ten cat" } });
    fireEvent.click(screen.getByRole("menuitem", { name: "the" }));
    expect(field.value).toBe("ten cat");
  });

  it("ends above the word's line when there is no room below it", async () => {
    const size = vi
      .spyOn(HTMLElement.prototype, "getBoundingClientRect")
      .mockReturnValue({ width: 200, height: 300 } as DOMRect);
    try {
      const field = mount("teh cat", service(["teh"]));
      const menu = await openMenu(field, window.innerHeight - 60);
      expect(menu.style.top).toBe(`${window.innerHeight - 60 - 300}px`);
    } finally {
      size.mockRestore();
    }
  });

  it("closes on any other key without taking it, and ignores through the service", async () => {
    const spelling = service(["teh"]);
    const field = mount("teh cat", spelling);
    await openMenu(field);
    const key = new KeyboardEvent("keydown", { key: "x", bubbles: true, cancelable: true });
    act(() => void window.dispatchEvent(key));
    expect(key.defaultPrevented).toBe(false);
    expect(screen.queryByRole("menu")).toBeNull();
    await openMenu(field);
    fireEvent.click(screen.getByRole("menuitem", { name: "Ignore" }));
    expect(spelling.ignore).toHaveBeenCalledWith("teh");
  });
});
