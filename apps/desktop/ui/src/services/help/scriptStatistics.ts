// The counts of the Script statistics dialog, computed from the document's elements alone.

import { countWords } from "../../model/dates";
import type { ScreenplayElement } from "../../model/document";
import { elementTypes, type ElementType } from "../../model/elementTypes";
import { collectScenes } from "../../model/sceneNumbers";
import { whiteSpaceClass } from "../../model/unicodeText";

/** The counts of a script. */
interface ScriptStatistics {
  words: number;
  scenes: number;
  elements: number;
  elementCounts: Record<ElementType, number>;
  /** Speaking characters with their cue counts, most cues first, then by name. */
  characters: { name: string; cues: number }[];
}

const bracketed = new RegExp(`[${whiteSpaceClass}]*\\([^)]*\\)[${whiteSpaceClass}]*`, "g");
const caretAtEnd = new RegExp(`\\^[${whiteSpaceClass}]*$`);
const edges = new RegExp(`^[${whiteSpaceClass}]+|[${whiteSpaceClass}]+$`, "g");
const runs = new RegExp(`[${whiteSpaceClass}]+`, "g");

/** The character a cue counts for: "Nora (V.O.)", "NORA (CONT'D)" and "nora ^" give "NORA". */
export function statisticsCueName(text: string): string {
  return text
    .replace(bracketed, " ")
    .replace(caretAtEnd, "")
    .replace(edges, "")
    .replace(runs, " ")
    .toLocaleUpperCase();
}

const collator = new Intl.Collator();

/** The counts of `elements`. */
export function scriptStatistics(elements: readonly ScreenplayElement[]): ScriptStatistics {
  const elementCounts = Object.fromEntries(elementTypes.map((type) => [type, 0])) as Record<
    ElementType,
    number
  >;
  const cues = new Map<string, number>();
  for (const element of elements) {
    elementCounts[element.type] += 1;
    if (element.type !== "character") continue;
    const name = statisticsCueName(element.text);
    if (name !== "") cues.set(name, (cues.get(name) ?? 0) + 1);
  }
  const characters = [...cues]
    .map(([name, count]) => ({ name, cues: count }))
    .sort((a, b) => b.cues - a.cues || collator.compare(a.name, b.name));
  return {
    words: countWords(elements),
    scenes: collectScenes(elements, false).length,
    elements: elements.length,
    elementCounts,
    characters,
  };
}
