/**
 * The spelling menu of a text field: suggestions for the misspelt word, Ignore and Add to
 * Dictionary. The focus stays in the field, so the menu catches its keys on the window before the
 * page sees them; any key it does not use closes it and goes on to the field.
 */

import { useEffect, useLayoutEffect, useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { FoundWord } from "./spellingWords";
import { straightenApostrophes } from "./spellingWords";
import type { SpellingService } from "./spellingService";
import { menuPositionAt } from "../../kit/menuPlacement";

/**
 * The open menu: where the pointer was, the top of the word's line (where the menu ends when it
 * has no room below), the word and its suggestions (null while loading).
 */
export interface FieldMenuState {
  x: number;
  y: number;
  above: number;
  word: FoundWord;
  suggestions: string[] | null;
}

interface FieldSpellingMenuProps {
  menu: FieldMenuState;
  service: SpellingService;
  onClose: () => void;
  onReplace: (suggestion: string) => void;
}

type Entry = { kind: "suggestion"; text: string } | { kind: "item"; label: string };

export function FieldSpellingMenu({ menu, service, onClose, onReplace }: FieldSpellingMenuProps) {
  const ref = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: menu.x, top: menu.y });
  const entries: Entry[] = [
    ...(menu.suggestions ?? []).map((text): Entry => ({ kind: "suggestion", text })),
    { kind: "item", label: "Ignore" },
    { kind: "item", label: "Add to Dictionary" },
  ];
  const firstSuggestion = menu.suggestions && menu.suggestions.length > 0 ? 0 : -1;
  const [selected, setSelected] = useState<number | null>(null);
  const current = selected ?? firstSuggestion;

  const run = (entry: Entry) => {
    onClose();
    const word = straightenApostrophes(menu.word.word);
    if (entry.kind === "suggestion") onReplace(entry.text);
    else if (entry.label === "Ignore") service.ignore(word);
    else service.addToDictionary(word);
  };
  const latest = useRef({ entries, current, run, onClose });
  latest.current = { entries, current, run, onClose };

  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    const { width, height } = box.getBoundingClientRect();
    const { left, top } = menuPositionAt(
      menu.x,
      menu.y,
      width,
      height,
      window.innerWidth,
      window.innerHeight,
      menu.above,
    );
    setPlace((was) => (was.left === left && was.top === top ? was : { left, top }));
  }, [menu.x, menu.y, menu.above, menu.suggestions]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const { entries, current, run, onClose } = latest.current;
      const count = entries.length;
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        const step = event.key === "ArrowDown" ? 1 : -1;
        setSelected(current < 0 ? (step === 1 ? 0 : count - 1) : (current + step + count) % count);
      } else if (event.key === "Enter" && current >= 0 && entries[current]) {
        run(entries[current]);
      } else if (event.key === "Escape") onClose();
      else {
        onClose();
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    };
    const onPress = (event: MouseEvent) => {
      if (!ref.current?.contains(event.target as Node)) latest.current.onClose();
    };
    const dismiss = () => latest.current.onClose();
    window.addEventListener("keydown", onKeyDown, true);
    window.addEventListener("mousedown", onPress, true);
    window.addEventListener("scroll", dismiss, true);
    window.addEventListener("resize", dismiss);
    window.addEventListener("blur", dismiss);
    return () => {
      window.removeEventListener("keydown", onKeyDown, true);
      window.removeEventListener("mousedown", onPress, true);
      window.removeEventListener("scroll", dismiss, true);
      window.removeEventListener("resize", dismiss);
      window.removeEventListener("blur", dismiss);
    };
  }, []);

  const itemClass = (index: number, base: string) =>
    index === current ? `${base} is-selected` : base;
  const button = (entry: Entry, index: number) => (
    <button
      key={entry.kind === "suggestion" ? `s${index}` : entry.label}
      type="button"
      role="menuitem"
      className={
        entry.kind === "suggestion"
          ? itemClass(index, "tovik-cue-popup__option tovik-check-menu__suggestion")
          : itemClass(index, "tovik-check-menu__item")
      }
      onMouseEnter={() => setSelected(index)}
      onClick={() => run(entry)}
    >
      {entry.kind === "suggestion" ? entry.text : entry.label}
    </button>
  );
  const suggestionCount = entries.length - 2;

  return createPortal(
    <div
      ref={ref}
      role="menu"
      aria-label={`TovikCheck: ${menu.word.word}`}
      className="tovik-cue-popup tovik-cue-popup--floating tovik-cue-popup--field tovik-check-menu"
      style={{ left: place.left, top: place.top }}
      onMouseDown={(event) => event.preventDefault()}
      onContextMenu={(event) => event.preventDefault()}
    >
      <div className="tovik-cue-popup__header">
        <strong>TovikCheck</strong>
        <span className="tovik-cue-popup__hint">Not in the dictionary</span>
      </div>
      <div className="tovik-check-menu__body">
        {menu.suggestions === null ? (
          <div className="tovik-check-menu__note">Looking for suggestions…</div>
        ) : suggestionCount === 0 ? (
          <div className="tovik-check-menu__note">No suggestions</div>
        ) : (
          entries.slice(0, suggestionCount).map(button)
        )}
        <div className="tovik-check-menu__separator" role="separator" />
        {entries.slice(suggestionCount).map((entry, at) => button(entry, suggestionCount + at))}
      </div>
    </div>,
    document.body,
  );
}
