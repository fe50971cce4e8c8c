/**
 * One Hunspell speller over a dictionary's two files, mounted in Hunspell's in-memory file
 * system. Hunspell itself never reports a bad file (it answers "misspelt" for every word), so
 * the files are checked here: a word list must start with its entry count, neither file may hold
 * NUL bytes, and the speller must accept some of the first words of its own list.
 */

import type { Hunspell, HunspellFactory } from "hunspell-asm";
// The package's CommonJS build: its ES build calls a namespace import of nanoid as a function,
// which only works where CommonJS interop hides it, never in a bundle.
import { loadModule } from "hunspell-asm/dist/cjs/index.js";

export type HunspellModule = HunspellFactory;

/** A speller for one dictionary. */
export interface Speller {
  /** True when the word is spelt correctly. */
  correct(word: string): boolean;
  /** At most `maxSuggestions` spellings for the word, most likely first. */
  suggest(word: string): string[];
  /** Frees the speller and removes its files. */
  dispose(): void;
}

export const maxSuggestions = 6;

let hunspell: Promise<HunspellModule> | null = null;

/** The Hunspell WebAssembly module, compiled on the first call and kept. */
export function loadHunspell(): Promise<HunspellModule> {
  hunspell ??= loadModule();
  return hunspell;
}

/** How many of the word list's first entries are tried to see that the dictionary loaded. */
const probeEntries = 20;

/** A speller over the affix file and word list; fails with a message when they are damaged. */
export function createSpeller(
  module: HunspellModule,
  aff: Uint8Array,
  dic: Uint8Array,
  name: string,
): Speller {
  const probes = checkFiles(aff, dic, name);
  const affPath = module.mountBuffer(aff, `${name}.aff`);
  const dicPath = module.mountBuffer(dic, `${name}.dic`);
  const hunspell = module.create(affPath, dicPath);
  const dispose = () => {
    hunspell.dispose();
    module.unmount(affPath);
    module.unmount(dicPath);
  };
  if (!probes.some((word) => hunspell.spell(word))) {
    dispose();
    throw new Error(`the ${name} dictionary could not be loaded`);
  }
  return {
    correct: (word) => hunspell.spell(straight(word)),
    suggest: (word) => suggestions(hunspell, straight(word)),
    dispose,
  };
}

/**
 * Hunspell ranks a capitalised word's suggestions after the dictionary's own capitalised words
 * ("Teh" gets "Te", "Th" and "Eh" before "The"), so a word written with only its first letter
 * in capitals is asked for in lower case first; the caller restores the capital.
 */
function suggestions(hunspell: Hunspell, word: string): string[] {
  const lower = word.toLocaleLowerCase();
  const titleCase = lower !== word && word.slice(1) === lower.slice(1);
  const found = titleCase
    ? [...hunspell.suggest(lower), ...hunspell.suggest(word)]
    : hunspell.suggest(word);
  const seen = new Set<string>();
  const result: string[] = [];
  for (const suggestion of found) {
    const key = suggestion.toLocaleLowerCase();
    if (seen.has(key)) continue;
    seen.add(key);
    result.push(suggestion);
    if (result.length === maxSuggestions) break;
  }
  return result;
}

function straight(word: string): string {
  return word.replace(/\u2019/g, "'");
}

/** The first words of the list to try; throws when either file is plainly not Hunspell's. */
function checkFiles(aff: Uint8Array, dic: Uint8Array, name: string): string[] {
  if (aff.length === 0 || aff.includes(0)) {
    throw new Error(`the ${name} dictionary is damaged: its affix file is not text`);
  }
  if (dic.includes(0))
    throw new Error(`the ${name} dictionary is damaged: its word list is not text`);
  const lines = new TextDecoder("utf-8")
    .decode(dic.subarray(0, 4096))
    .split("\n")
    .map((line) => line.trim());
  if (!/^\d+$/.test(lines[0] ?? "")) {
    throw new Error(`the ${name} dictionary is damaged: its word list does not start with a count`);
  }
  return lines
    .slice(1, probeEntries + 1)
    .map((line) => line.split("/")[0]!)
    .filter((word) => word !== "");
}
