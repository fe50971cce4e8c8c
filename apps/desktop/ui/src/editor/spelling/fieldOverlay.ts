/**
 * Spell checking of plain text inputs and text areas. Such a field cannot hold marks, so the
 * misspelt words are drawn on a transparent copy laid exactly over it: the same text in the same
 * font and box, invisible but for the dotted underline of each misspelt word. This module finds
 * the words, builds the copy's pieces and style, and replaces a word so the field's own undo
 * history keeps the change.
 */

import { createContext, type CSSProperties } from "react";
import type { SpellingService } from "./spellingService";
import { findWords, isCheckableWord, straightenApostrophes, type FoundWord } from "./spellingWords";

/** What the fields of the page check with: the spell-check toggle, known words, the service. */
export interface SpellingContextValue {
  enabled: boolean;
  /** Lower-case words that are never marked (the script's character names). */
  known: ReadonlySet<string>;
  /** None where the page has no spelling service; nothing is marked then. */
  service: SpellingService | null;
}

export const SpellingContext = createContext<SpellingContextValue>({
  enabled: true,
  known: new Set(),
  service: null,
});

/** The misspelt words of a text, and the words the service does not know yet (each once). */
interface FieldMisspellings {
  misspelled: FoundWord[];
  pending: string[];
}

/** Checks `text` as action text would be checked; unknown words go to `pending`. */
export function findMisspellings(
  text: string,
  known: ReadonlySet<string>,
  service: Pick<SpellingService, "isMisspelled">,
): FieldMisspellings {
  const misspelled: FoundWord[] = [];
  const pending = new Set<string>();
  for (const found of findWords(text)) {
    if (!isCheckableWord(found, text, "action", known)) continue;
    const word = straightenApostrophes(found.word);
    const answer = service.isMisspelled(word);
    if (answer === undefined) pending.add(word);
    else if (answer) misspelled.push(found);
  }
  return { misspelled, pending: [...pending] };
}

/** One piece of the copy: plain text, or a misspelt word starting at `from`. */
type MisspellingPiece = { text: string } | { text: string; from: number };

/** The text cut into plain pieces and the misspelt words, in order. */
export function misspellingPieces(
  text: string,
  misspelled: readonly FoundWord[],
): MisspellingPiece[] {
  const pieces: MisspellingPiece[] = [];
  let at = 0;
  for (const word of misspelled) {
    if (word.from > at) pieces.push({ text: text.slice(at, word.from) });
    pieces.push({ text: text.slice(word.from, word.to), from: word.from });
    at = word.to;
  }
  if (at < text.length) pieces.push({ text: text.slice(at) });
  return pieces;
}

/** The computed properties the copy takes from its field, so its text lies exactly over it. */
const mirroredStyleProperties = [
  "fontFamily",
  "fontSize",
  "fontWeight",
  "fontStyle",
  "fontStretch",
  "fontVariant",
  "fontKerning",
  "fontFeatureSettings",
  "letterSpacing",
  "wordSpacing",
  "textTransform",
  "textIndent",
  "textAlign",
  "tabSize",
  "overflowWrap",
  "wordBreak",
  "paddingTop",
  "paddingLeft",
  "paddingBottom",
  "borderTopWidth",
  "borderRightWidth",
  "borderBottomWidth",
  "borderLeftWidth",
  "direction",
] as const;

export type SpellingField = HTMLInputElement | HTMLTextAreaElement;

/** Where the copy goes and how it lies over the field; none when the field is not placed so. */
export interface OverlayGeometry {
  parent: HTMLElement;
  style: CSSProperties;
}

/** True when both are none, or lie in the same parent with equal styles. */
export function sameGeometry(a: OverlayGeometry | null, b: OverlayGeometry | null): boolean {
  if (a === null || b === null) return a === b;
  if (a.parent !== b.parent) return false;
  const left = a.style as Record<string, unknown>;
  const right = b.style as Record<string, unknown>;
  const keys = Object.keys(left);
  return keys.length === Object.keys(right).length && keys.every((key) => left[key] === right[key]);
}

const px = (value: string) => parseFloat(value) || 0;

/** The copy's box: absolutely placed over the field inside the field's parent. */
export function overlayGeometry(field: SpellingField): OverlayGeometry | null {
  const parent = field.parentElement;
  const view = field.ownerDocument.defaultView;
  if (!parent || !view) return null;
  if (view.getComputedStyle(parent).position === "static") parent.style.position = "relative";
  if (field.offsetParent !== parent) return null;
  const computed = view.getComputedStyle(field);
  const borderLeft = px(computed.borderLeftWidth);
  const borderRight = px(computed.borderRightWidth);
  const scrollBar = Math.max(0, field.offsetWidth - field.clientWidth - borderLeft - borderRight);
  const style: Record<string, string | number> = {};
  for (const property of mirroredStyleProperties) style[property] = computed[property];
  const input = field instanceof HTMLInputElement;
  const lineHeight = input
    ? `${field.clientHeight - px(computed.paddingTop) - px(computed.paddingBottom)}px`
    : computed.lineHeight;
  Object.assign(style, {
    position: "absolute",
    left: field.offsetLeft,
    top: field.offsetTop,
    width: field.offsetWidth,
    height: field.offsetHeight,
    boxSizing: "border-box",
    paddingRight: px(computed.paddingRight) + scrollBar,
    borderStyle: "solid",
    borderColor: "transparent",
    lineHeight,
    whiteSpace: input ? "pre" : "pre-wrap",
    overflow: "hidden",
    margin: 0,
    color: "transparent",
    background: "transparent",
    pointerEvents: "none",
  });
  if (computed.zIndex !== "auto") style.zIndex = computed.zIndex;
  return { parent, style: style as CSSProperties };
}

/**
 * Puts `text` in place of the field's text from `from` to `to` as typed input, so the field's
 * own undo takes it back; where the page cannot insert text that way, sets the value and tells
 * the field's owner through an input event.
 */
export function replaceFieldText(field: SpellingField, from: number, to: number, text: string) {
  field.focus();
  field.setSelectionRange(from, to);
  const before = field.value.slice(0, from);
  const after = field.value.slice(to);
  let inserted = false;
  try {
    inserted = field.ownerDocument.execCommand("insertText", false, text);
  } catch {
    inserted = false;
  }
  if (inserted && field.value.slice(from, from + text.length) === text) return;
  const prototype = Object.getPrototypeOf(field) as object;
  const setter = Object.getOwnPropertyDescriptor(prototype, "value")?.set;
  const value = before + text + after;
  if (setter) setter.call(field, value);
  else field.value = value;
  field.setSelectionRange(from + text.length, from + text.length);
  field.dispatchEvent(new Event("input", { bubbles: true }));
}
