/**
 * The editor's context menu: suggestions, Ignore and Add to Dictionary for a misspelt word,
 * synonyms for any other word, the thesaurus, and the clipboard entries.
 *
 * Suggestions and synonyms arrive as promises; each opening has its own number, and an answer for
 * a menu that was closed or opened again elsewhere is dropped.
 */

import { TextSelection } from "prosemirror-state";
import type { EditorView } from "prosemirror-view";
import type { SpellingService } from "./spellingService";
import { matchWordCase, straightenApostrophes } from "./spellingWords";
import { placeMenuAt, type MenuOpening } from "../../kit/menuPlacement";

/** A word of the document and its range. */
export interface MenuWord {
  word: string;
  from: number;
  to: number;
}

/** One entry of the menu. */
export type MenuEntry =
  | { kind: "note"; text: string }
  | { kind: "suggestion"; text: string; run: () => void }
  | { kind: "item"; label: string; shortcut?: string; disabled?: boolean; run: () => void }
  | { kind: "separator" };

/** What opens the menu. */
interface SpellingMenuRequest {
  view: EditorView;
  point: MenuOpening;
  word: MenuWord | null;
  misspelt: boolean;
  service: SpellingService;
  synonyms?: (word: string) => Promise<string[] | null> | null;
  onThesaurus?: (word: string) => void;
}

let openings = 0;
let current: { element: HTMLElement; close: () => void } | null = null;

const modifier = () => (/Mac|iPhone|iPad/.test(navigator.platform) ? "\u2318" : "Ctrl+");

/** The plain text of the selection, elements separated by line breaks. */
function selectionText(view: EditorView): string {
  const { from, to } = view.state.selection;
  return view.state.doc.textBetween(from, to, "\n");
}

/** Writes the selection to the clipboard (the page's own command when that fails); cut deletes it. */
async function copySelection(view: EditorView, cut: boolean): Promise<void> {
  if (view.state.selection.empty) return;
  try {
    await navigator.clipboard.writeText(selectionText(view));
    if (cut) view.dispatch(view.state.tr.deleteSelection());
  } catch {
    document.execCommand(cut ? "cut" : "copy");
  }
}

/** Pastes the clipboard's text as plain text. */
async function pastePlainText(view: EditorView): Promise<void> {
  const text = await navigator.clipboard.readText().catch(() => "");
  if (text !== "") view.pasteText(text);
}

/** Replaces `word` by `text` when the document still holds it there, caret after it. */
function replaceWord(view: EditorView, word: MenuWord, text: string): void {
  const { state } = view;
  if (word.to > state.doc.content.size || state.doc.textBetween(word.from, word.to) !== word.word) {
    return;
  }
  const tr = state.tr.insertText(text, word.from, word.to);
  view.dispatch(tr.setSelection(TextSelection.create(tr.doc, word.from + text.length)));
}

/** The fixed entries after the word's own: thesaurus and clipboard. */
function commonEntries(request: SpellingMenuRequest): MenuEntry[] {
  const { view, word, onThesaurus } = request;
  const entries: MenuEntry[] = [];
  if (onThesaurus) {
    entries.push({
      kind: "item",
      label: "Thesaurus\u2026",
      shortcut: "Shift+F7",
      run: () => {
        const { doc } = view.state;
        const holds =
          word && word.to <= doc.content.size && doc.textBetween(word.from, word.to) === word.word;
        if (word && holds) {
          view.dispatch(view.state.tr.setSelection(TextSelection.create(doc, word.from, word.to)));
          onThesaurus(word.word);
        } else onThesaurus("");
      },
    });
    entries.push({ kind: "separator" });
  }
  const empty = view.state.selection.empty;
  const mod = modifier();
  entries.push(
    {
      kind: "item",
      label: "Cut",
      shortcut: `${mod}X`,
      disabled: empty,
      run: () => void copySelection(view, true),
    },
    {
      kind: "item",
      label: "Copy",
      shortcut: `${mod}C`,
      disabled: empty,
      run: () => void copySelection(view, false),
    },
    { kind: "item", label: "Paste", shortcut: `${mod}V`, run: () => void pastePlainText(view) },
    { kind: "separator" },
    {
      kind: "item",
      label: "Select All",
      shortcut: `${mod}A`,
      run: () => {
        const { doc } = view.state;
        view.dispatch(
          view.state.tr.setSelection(TextSelection.create(doc, 1, doc.content.size - 1)),
        );
      },
    },
  );
  return entries;
}

/** The entries for a misspelt word; `suggestions` is null while the service works. */
export function misspeltEntries(
  request: SpellingMenuRequest,
  suggestions: readonly string[] | null,
): MenuEntry[] {
  const word = request.word!;
  const entries: MenuEntry[] = [];
  if (suggestions === null) entries.push({ kind: "note", text: "Looking for suggestions\u2026" });
  else if (suggestions.length === 0) entries.push({ kind: "note", text: "No suggestions" });
  else {
    for (const suggestion of suggestions) {
      const text = matchWordCase(word.word, suggestion);
      entries.push({ kind: "suggestion", text, run: () => replaceWord(request.view, word, text) });
    }
  }
  const straight = straightenApostrophes(word.word);
  entries.push(
    { kind: "separator" },
    { kind: "item", label: "Ignore", run: () => request.service.ignore(straight) },
    {
      kind: "item",
      label: "Add to Dictionary",
      run: () => request.service.addToDictionary(straight),
    },
    { kind: "separator" },
  );
  return [...entries, ...commonEntries(request)];
}

/** The entries for a plain word; `synonyms` is null while waiting, undefined when none show. */
export function plainEntries(
  request: SpellingMenuRequest,
  synonyms: readonly string[] | null | undefined,
): MenuEntry[] {
  const entries: MenuEntry[] = [];
  const word = request.word;
  if (word && request.synonyms) {
    if (synonyms === null) entries.push({ kind: "note", text: "Looking for synonyms\u2026" });
    else if (synonyms?.length === 0) entries.push({ kind: "note", text: "No synonyms found" });
    else if (synonyms) {
      for (const synonym of synonyms.slice(0, 6)) {
        const text = matchWordCase(word.word, synonym);
        entries.push({
          kind: "suggestion",
          text,
          run: () => replaceWord(request.view, word, text),
        });
      }
    }
    if (synonyms !== undefined) entries.push({ kind: "separator" });
  }
  return [...entries, ...commonEntries(request)];
}

/** Closes the open menu, if any. */
export function closeSpellingMenu(): void {
  current?.close();
}

/** Opens the menu for `request` at its point. */
export function openSpellingMenu(request: SpellingMenuRequest): void {
  closeSpellingMenu();
  const opening = ++openings;
  const { view, word, misspelt } = request;
  const menu = document.createElement("div");
  menu.className = "tovik-cue-popup tovik-check-menu";
  menu.setAttribute("role", "menu");
  menu.tabIndex = -1;
  menu.setAttribute("aria-label", misspelt && word ? `TovikCheck: ${word.word}` : "TovikCheck");
  const header = document.createElement("div");
  header.className = "tovik-check-menu__header";
  const title = document.createElement("strong");
  title.textContent = "TovikCheck";
  const hint = document.createElement("span");
  header.append(title, hint);
  const body = document.createElement("div");
  body.className = "tovik-check-menu__body";
  menu.append(header, body);
  let buttons: { button: HTMLButtonElement; entry: MenuEntry & { run: () => void } }[] = [];
  let selected = -1;

  const select = (index: number) => {
    selected = index;
    buttons.forEach(({ button }, i) => button.classList.toggle("is-selected", i === index));
  };
  const activate = (index: number) => {
    const chosen = buttons[index];
    if (!chosen) return;
    close(true);
    chosen.entry.run();
  };
  const render = (entries: MenuEntry[], selectFirst: boolean) => {
    body.replaceChildren();
    buttons = [];
    hint.textContent = misspelt
      ? "Not in the dictionary"
      : entries.some((e) => e.kind === "suggestion")
        ? "Synonyms"
        : "Spelling";
    for (const entry of entries) {
      if (entry.kind === "separator") {
        const line = document.createElement("div");
        line.className = "tovik-check-menu__separator";
        line.setAttribute("role", "separator");
        body.append(line);
      } else if (entry.kind === "note") {
        const note = document.createElement("div");
        note.className = "tovik-check-menu__note";
        note.textContent = entry.text;
        body.append(note);
      } else {
        const button = document.createElement("button");
        button.type = "button";
        button.setAttribute("role", "menuitem");
        if (entry.kind === "suggestion") {
          button.className = "tovik-cue-popup__option tovik-check-menu__suggestion";
          button.textContent = entry.text;
        } else {
          button.className = "tovik-check-menu__item";
          button.append(entry.label);
          if (entry.shortcut) {
            const shortcut = document.createElement("span");
            shortcut.className = "tovik-check-menu__shortcut";
            shortcut.textContent = entry.shortcut;
            button.append(shortcut);
          }
          button.disabled = entry.disabled === true;
        }
        if (button.disabled) {
          body.append(button);
          continue;
        }
        const index = buttons.length;
        buttons.push({ button, entry });
        button.addEventListener("mouseenter", () => select(index));
        button.addEventListener("mousedown", (event) => event.preventDefault());
        button.addEventListener("click", () => activate(index));
        body.append(button);
      }
    }
    select(selectFirst && entries[0]?.kind === "suggestion" ? 0 : -1);
    // Suggestions arriving make the menu taller: it moves so that it stays inside the window.
    if (menu.isConnected) placeMenuAt(menu, request.point);
  };

  const onKey = (event: KeyboardEvent) => {
    if (event.key === "Escape") close(true);
    else if (event.key === "Tab") close(false);
    else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      const n = buttons.length;
      if (n === 0) return;
      const step = event.key === "ArrowDown" ? 1 : -1;
      select(selected < 0 ? (step === 1 ? 0 : n - 1) : (selected + step + n) % n);
    } else if (event.key === "Enter" || event.key === " ") activate(selected);
    else return;
    event.preventDefault();
  };
  const onOutsidePress = (event: MouseEvent) => {
    if (!menu.contains(event.target as globalThis.Node)) close(false);
  };
  const onFocusOut = (event: FocusEvent) => {
    if (!menu.contains(event.relatedTarget as globalThis.Node | null)) close(false);
  };
  const dismiss = () => close(false);
  function close(refocus: boolean) {
    if (current?.element !== menu) return;
    current = null;
    menu.removeEventListener("focusout", onFocusOut);
    document.removeEventListener("mousedown", onOutsidePress, true);
    window.removeEventListener("scroll", dismiss, true);
    window.removeEventListener("resize", dismiss);
    window.removeEventListener("blur", dismiss);
    menu.remove();
    if (refocus) view.focus();
  }

  if (misspelt && word) {
    render(misspeltEntries(request, null), false);
    void request.service
      .suggest(straightenApostrophes(word.word))
      .then(
        (found) => opening === openings && current && render(misspeltEntries(request, found), true),
      );
  } else if (word && request.synonyms) {
    const asked = request.synonyms(word.word);
    render(plainEntries(request, asked ? null : undefined), false);
    void asked?.then(
      (found) =>
        opening === openings && current && render(plainEntries(request, found ?? []), true),
      () => opening === openings && current && render(plainEntries(request, undefined), false),
    );
  } else render(plainEntries(request, undefined), false);

  menu.addEventListener("keydown", onKey);
  menu.addEventListener("focusout", onFocusOut);
  document.addEventListener("mousedown", onOutsidePress, true);
  // Scrolls and resizes of the frame that opened the menu (the caret moved under the pointer, say)
  // are not the writer's: the dismissing listeners start with the next frame.
  requestAnimationFrame(() => {
    if (current?.element !== menu) return;
    window.addEventListener("scroll", dismiss, true);
    window.addEventListener("resize", dismiss);
  });
  window.addEventListener("blur", dismiss);
  document.body.append(menu);
  current = { element: menu, close: () => close(false) };
  menu.style.position = "fixed";
  placeMenuAt(menu, request.point);
  menu.focus({ preventScroll: true });
}
