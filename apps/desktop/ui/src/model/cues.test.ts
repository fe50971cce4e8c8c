import { describe, expect, it } from "vitest";
import { loadCaseTable } from "../../tests/support/caseTable";
import {
  characterNameKey,
  continuedCueText,
  cueWithExtensions,
  isValidExtension,
  pairDualDialogue,
  returningSpeakerFlags,
  speechBlockEnd,
  splitCharacterExtensions,
} from "./cues";
import type { ElementType } from "./elementTypes";

interface CaseElement {
  type: ElementType;
  text: string;
  character_extensions?: string[];
  dual_dialogue?: boolean;
}

const table = loadCaseTable<{
  cue_text: {
    id: string;
    name: string;
    extensions: string[];
    expected: string;
    expected_ui?: string;
  }[];
  extension_validity: { id: string; text: string; valid: boolean }[];
  split: { id: string; text: string; name: string; extensions: string[] }[];
  name_key: { id: string; text: string; key: string }[];
  contd: { id: string; text: string; expected: string }[];
  returning_speakers: { id: string; elements: CaseElement[]; flags: boolean[] }[];
  speech_end: { id: string; elements: CaseElement[]; index: number; end: number | null }[];
  dual_dialogue: { id: string; elements: CaseElement[]; sides: ("left" | "right" | null)[] }[];
}>("cues.json");

const byId = <T extends { id: string }>(rows: T[]) => rows.map((row) => [row.id, row] as const);

describe("cues", () => {
  it.each(byId(table.cue_text))("cue text: %s", (_id, row) => {
    // The user interface keeps the name as typed; the native side trims it.
    expect(cueWithExtensions(row.name, row.extensions)).toBe(row.expected_ui ?? row.expected);
  });

  it("cue text without extensions is the name", () => {
    expect(cueWithExtensions(" MARA ")).toBe(" MARA ");
  });

  it.each(byId(table.extension_validity))("extension validity: %s", (_id, row) => {
    expect(isValidExtension(row.text)).toBe(row.valid);
  });

  it.each(byId(table.split))("split: %s", (_id, row) => {
    expect(splitCharacterExtensions(row.text)).toEqual({
      name: row.name,
      extensions: row.extensions,
    });
  });

  it.each(byId(table.name_key))("name key: %s", (_id, row) => {
    expect(characterNameKey(row.text)).toBe(row.key);
  });

  it.each(byId(table.contd))("continued cue: %s", (_id, row) => {
    expect(continuedCueText(row.text)).toBe(row.expected);
  });

  it.each(byId(table.returning_speakers))("returning speakers: %s", (_id, row) => {
    // The editor hands over cue texts that already include their extensions.
    const elements = row.elements.map((e) => ({
      type: e.type,
      text: e.type === "character" ? cueWithExtensions(e.text, e.character_extensions) : e.text,
    }));
    expect(returningSpeakerFlags(elements)).toEqual(row.flags);
  });

  it.each(byId(table.speech_end))("speech end: %s", (_id, row) => {
    expect(speechBlockEnd(row.elements, row.index)).toBe(row.end);
  });

  it.each(byId(table.dual_dialogue))("dual dialogue: %s", (_id, row) => {
    expect(pairDualDialogue(row.elements)).toEqual(row.sides);
  });
});
