/**
 * Character commands on the cast profiles kept in the editor's top node and on the script's cues:
 * create, change, add and remove profiles, rename a character everywhere (merging profiles), and
 * go to a character's next cue. Each change is one transaction.
 */

import type { Node } from "prosemirror-model";
import { TextSelection, type Command, type EditorState } from "prosemirror-state";
import { elementTypeOf } from "../commands/caretElement";
import { charactersOf } from "../convert/fromEditor";
import { characterNameKey, splitCharacterExtensions } from "../../model/cues";
import type { CharacterProfile } from "../../model/document";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";

const blanks = new RegExp(`[${whiteSpaceClass}]+`, "g");

/** A name as a profile keeps it: parentheses and "^" removed, blanks collapsed, trimmed. */
export function tidyCharacterName(name: string): string {
  return trimWhiteSpace(name.replace(/[()^]/g, " ").replace(blanks, " "));
}

/** `profile` without blank description, actor and notes, empty colour or a false omit flag. */
function tidyCharacterProfile(profile: CharacterProfile): CharacterProfile {
  const tidied = { ...profile };
  for (const key of ["description", "actor", "notes"] as const) {
    if (typeof tidied[key] !== "string" || trimWhiteSpace(tidied[key]) === "") delete tidied[key];
  }
  if (!tidied.color) delete tidied.color;
  if (tidied.omit_from_cast_list !== true) delete tidied.omit_from_cast_list;
  return tidied;
}

const nonLetters = /\P{L}/gu;
const wordSeparator = new RegExp(`[${whiteSpaceClass}\\-'.]`, "u");
/** A letter at the start or after white space, a hyphen, an apostrophe or a full stop. */
const wordStarts = new RegExp(`(^|[${whiteSpaceClass}\\-'.])(\\p{L})`, "gu");

/**
 * True when `text` is capitalised: its first letter a capital and every other letter small,
 * except that a letter starting a word may be a capital too ("John doe", "John Doe", "O'Hara").
 */
function isCapitalised(text: string): boolean {
  let first = true;
  let wordStart = true;
  for (const character of text) {
    if (/\p{L}/u.test(character)) {
      const lower = character.toLowerCase();
      if (first ? character === lower : !wordStart && character !== lower) return false;
      first = false;
      wordStart = false;
    } else {
      wordStart = wordSeparator.test(character);
    }
  }
  return !first;
}

/**
 * `name` in the case pattern of `old`, judged over the letters of `old`: all capitals, all small,
 * or capitalised (every word of `name` then capitalised); otherwise, and when `old` has no
 * letters, as typed.
 */
export function applyCasePattern(old: string, name: string): string {
  const letters = old.replace(nonLetters, "");
  if (letters === "") return name;
  const lower = letters.toLowerCase();
  if (letters === letters.toUpperCase() && letters !== lower) return name.toUpperCase();
  if (letters === lower) return name.toLowerCase();
  if (!isCapitalised(old)) return name;
  return name
    .toLowerCase()
    .replace(wordStarts, (_m, before: string, letter: string) => before + letter.toUpperCase());
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");

/**
 * The pattern of whole-word mentions of `name`: its words separated by any blanks, no letter or
 * digit on either side, ignoring case. Every character of the name is taken literally.
 */
export function namePattern(name: string): RegExp | null {
  const words = trimWhiteSpace(name)
    .split(blanks)
    .filter((w) => w !== "");
  if (words.length === 0) return null;
  const body = words.map(escapeRegExp).join(`[${whiteSpaceClass}]+`);
  return new RegExp(`(?<![\\p{L}\\p{N}])${body}(?![\\p{L}\\p{N}])`, "giu");
}

const profiles = (state: EditorState) => charactersOf(state.doc);
const keyOf = (profile: CharacterProfile) => characterNameKey(String(profile.name ?? ""));

/** Replaces or appends the profile of `key` with `changes` laid over it. */
export function updateCharacterProfile(
  key: string,
  name: string,
  changes: Partial<CharacterProfile>,
): Command {
  return (state, dispatch) => {
    if (!dispatch) return true;
    const list = profiles(state);
    const index = list.findIndex((profile) => keyOf(profile) === key);
    const base = list[index] ?? { id: crypto.randomUUID(), name: tidyCharacterName(name) || key };
    const next = tidyCharacterProfile({ ...base, ...changes });
    const updated = index >= 0 ? list.map((p, i) => (i === index ? next : p)) : [...list, next];
    dispatch(state.tr.setDocAttribute("characters", updated));
    return true;
  };
}

/** Appends a profile for `name`; false when the tidied name is empty or its key has one. */
export function addCharacterProfile(name: string): Command {
  return (state, dispatch) => {
    const tidied = tidyCharacterName(name);
    const key = characterNameKey(tidied);
    if (tidied === "" || profiles(state).some((p) => keyOf(p) === key)) return false;
    dispatch?.(
      state.tr.setDocAttribute("characters", [
        ...profiles(state),
        { id: crypto.randomUUID(), name: tidied },
      ]),
    );
    return true;
  };
}

/** Removes every profile of `key`; false when there is none. */
export function removeCharacterProfile(key: string): Command {
  return (state, dispatch) => {
    const list = profiles(state);
    if (!list.some((p) => keyOf(p) === key)) return false;
    dispatch?.(
      state.tr.setDocAttribute(
        "characters",
        list.filter((p) => keyOf(p) !== key),
      ),
    );
    return true;
  };
}

/** One text replacement inside an element. */
interface Replacement {
  from: number;
  to: number;
  text: string;
}

/** The replacements renaming the cues of `oldKey` (and, with mentions, other text) in `doc`. */
function renameReplacements(doc: Node, oldKey: string, newName: string, mentions: boolean) {
  const found: Replacement[] = [];
  const pattern = mentions ? namePattern(oldKey) : null;
  doc.forEach((node, pos) => {
    const text = node.textContent;
    const start = pos + 1;
    if (elementTypeOf(node) === "character") {
      if (characterNameKey(text) !== oldKey) return;
      const { name } = splitCharacterExtensions(text);
      const lead = name.length - name.trimStart().length;
      const old = trimWhiteSpace(name);
      const replacement = applyCasePattern(old, newName);
      if (replacement !== old) {
        found.push({ from: start + lead, to: start + lead + old.length, text: replacement });
      }
      return;
    }
    if (!pattern) return;
    for (const match of text.matchAll(pattern)) {
      const replacement = applyCasePattern(match[0], newName);
      if (replacement !== match[0]) {
        found.push({
          from: start + match.index,
          to: start + match.index + match[0].length,
          text: replacement,
        });
      }
    }
  });
  return found;
}

/** The profiles after renaming `oldKey` to `newName`: merged into an existing one, or renamed. */
function renamedProfiles(
  list: CharacterProfile[],
  oldKey: string,
  newName: string,
  newKey: string,
) {
  const old = list.find((p) => keyOf(p) === oldKey);
  const target = list.find((p) => keyOf(p) === newKey);
  if (!old || old === target) return list;
  if (!target) return list.map((p) => (p === old ? { ...p, name: newName } : p));
  const merged: CharacterProfile = { ...target };
  if (!merged.description && old.description) merged.description = old.description;
  if (!merged.actor && old.actor) merged.actor = old.actor;
  const notes = [target.notes, old.notes].filter((n) => n && trimWhiteSpace(n) !== "");
  if (notes.length > 0) merged.notes = notes.join("\n\n");
  merged.color = target.color || old.color;
  return list
    .filter((p) => p !== old)
    .map((p) => (p === target ? tidyCharacterProfile(merged) : p));
}

/** Renames the character of `oldKey` to `newName` in cues (and mentions) and profiles. */
export function renameCharacter(
  oldKey: string,
  newName: string,
  options: { mentions?: boolean } = {},
): Command {
  return (state, dispatch) => {
    const name = tidyCharacterName(newName);
    if (name === "" || oldKey === "") return false;
    if (!dispatch) return true;
    const tr = state.tr;
    const replacements = renameReplacements(state.doc, oldKey, name, options.mentions === true);
    for (const r of replacements.reverse()) {
      const marks = tr.doc.resolve(r.from + 1).marks();
      tr.replaceWith(r.from, r.to, state.schema.text(r.text, marks));
    }
    const list = profiles(state);
    const next = renamedProfiles(list, oldKey, name, characterNameKey(name));
    if (next !== list) tr.setDocAttribute("characters", next);
    dispatch(tr.scrollIntoView());
    return true;
  };
}

/** Puts the caret at the end of the next cue of `key` after the selection (else the first). */
export function goToCharacter(key: string): Command {
  return (state, dispatch) => {
    const ends: number[] = [];
    state.doc.forEach((node, pos) => {
      if (elementTypeOf(node) === "character" && characterNameKey(node.textContent) === key) {
        ends.push(pos + 1 + node.content.size);
      }
    });
    if (ends.length === 0) return false;
    const end = ends.find((at) => at > state.selection.to) ?? ends[0]!;
    dispatch?.(state.tr.setSelection(TextSelection.create(state.doc, end)).scrollIntoView());
    return true;
  };
}
