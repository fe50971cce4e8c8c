import { describe, expect, it } from "vitest";
import { mentionsIn } from "./mentions";

// Each key is looked up in the text through the word index and must answer as a whole-word,
// case-blind search of the text does.
const cases: [text: string, key: string, mentioned: boolean][] = [
  ["Mara walks in.", "MARA", true],
  ["Marathon runners pass.", "MARA", false],
  ["Dr. Okafor nods.", "DR. OKAFOR", true],
  ["Dr.Okafor nods.", "DR. OKAFOR", false],
  ["Agent 47 waits.", "AGENT 47", true],
  ["Agent 470 waits.", "AGENT 47", false],
  ["O'Brien waits.", "O'BRIEN", true],
  ["O\u2019Brien waits.", "O'BRIEN", false],
  ["\u017fam waits.", "SAM", true],
  ["\u212ael waits.", "KEL", true],
  ["Tomás sings.", "TOMÁS", true],
  ["Tomas sings.", "TOMÁS", false],
  ["STRASSE", "STRA\u00dfE", false],
  ["stra\u1e9ee", "STRA\u00dfE", true],
  ["The captain\nwaves.", "THE CAPTAIN", true],
  ["The captain", "CAPTAIN WAVES", false],
  ["...", "...", true],
  ["", "MARA", false],
];

describe("mentionsIn", () => {
  it.each(cases)("%j mentions %j: %s", (text, key, mentioned) => {
    const escaped = key.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
    const search = new RegExp(`(?<![\\p{L}\\p{N}])${escaped}(?![\\p{L}\\p{N}])`, "iu");
    expect(search.test(text)).toBe(mentioned);
    expect(mentionsIn(text)(key)).toBe(mentioned);
  });
});
