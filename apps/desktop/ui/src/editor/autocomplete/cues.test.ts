import { describe, expect, it } from "vitest";
import { cueSuggestions, knownExtensions, predictNextSpeaker, type TypedText } from "./cues";
import { matchSuggestions } from "./lists";

const t = (type: string, text: string) => ({ type, text }) as TypedText;

describe("predictNextSpeaker", () => {
  it("puts the speaker before the latest first: dialogue alternates", () => {
    const elements = [
      t("scene_heading", "INT. ROOM - DAY"),
      t("character", "JOHN"),
      t("dialogue", "Hi."),
      t("character", "MARA"),
      t("dialogue", "Hello."),
      t("character", ""),
    ];
    expect(predictNextSpeaker(elements, 5)).toEqual(["JOHN", "MARA"]);
  });

  it("favours a name mentioned in the action since the latest line", () => {
    const elements = [
      t("scene_heading", "INT. ROOM - DAY"),
      t("character", "JOHN"),
      t("dialogue", "Hi."),
      t("character", "MARA"),
      t("dialogue", "Hello."),
      t("action", "Lee walks in."),
      t("character", ""),
      t("character", "LEE"),
    ];
    // JOHN 4 + 30 + 50; MARA 4 + 35 − 45; Lee (cast only) 0 + 40; the cue LEE below the caret
    // makes LEE 4 + 40 − 90.
    expect(predictNextSpeaker(elements.slice(0, 7), 6, ["Lee"])).toEqual(["JOHN", "Lee", "MARA"]);
    expect(predictNextSpeaker(elements, 6)).toEqual(["JOHN", "MARA", "LEE"]);
  });

  it("shows the first spelling of a name, and cast names that never spoke", () => {
    const elements = [t("character", "Mara (V.O.)"), t("character", "MARA"), t("character", "")];
    expect(predictNextSpeaker(elements, 2, ["  Ada ", "mara"])).toEqual(["Mara", "Ada"]);
    // The cue being typed is no candidate, nor is its spelling.
    expect(predictNextSpeaker(elements, 0)).toEqual(["MARA"]);
    expect(predictNextSpeaker([...elements, t("character", "Mara")], 0)).toEqual(["MARA"]);
    expect(predictNextSpeaker(elements.slice(0, 1), 0)).toEqual([]);
    expect(predictNextSpeaker([t("character", "")], 0)).toEqual([]);
  });
});

describe("cueSuggestions", () => {
  const script = [t("character", "MARA (ON TAPE)"), t("dialogue", "x"), t("character", "")];

  it("offers extensions after an open parenthesis, the script's own after the standard ones", () => {
    expect(knownExtensions(script).slice(-2)).toEqual(["ON RADIO", "ON TAPE"]);
    expect(cueSuggestions("MARA (v", script, 2)).toMatchObject({
      segment: "extension",
      query: "(v",
      from: 5,
      to: 7,
      suggestions: [{ label: "(V.O.)", completion: "(V.O.)" }],
    });
    expect(cueSuggestions("JON (on", script, 2)!.suggestions.map((s) => s.label)).toContain(
      "(ON TAPE)",
    );
  });

  it("offers nothing once the parenthesis is closed, and speakers otherwise", () => {
    expect(cueSuggestions("MARA (V.O.)", script, 2)).toBeNull();
    expect(cueSuggestions(" m", script, 2)).toMatchObject({
      segment: "character",
      query: "m",
      from: 1,
      suggestions: [{ label: "MARA", completion: "MARA" }],
    });
    expect(cueSuggestions("MARA", script, 2)).toBeNull();
  });

  it("ranks only the offered speakers, in the order the whole prediction gives them", () => {
    const scene = [
      t("scene_heading", "INT. ROOM - DAY"),
      t("character", "Mara"),
      t("dialogue", "Hi."),
      t("character", "MARA (V.O.)"),
      t("action", "Marek and Dr. Ross wait. Mara sighs."),
      t("character", "MAREK"),
      t("character", "DR.  ROSS"),
      t("character", "MAR"),
      t("character", ""),
      t("character", "MARTA"),
    ];
    // Cast names of one speaker that differ in spacing: the first one is the speaker's name.
    const cast = ["  Maren ", "mara", "Zed Ann", "Zed  Ann"];
    for (const at of [0, 1, 7, 8]) {
      for (const query of ["", "m", "MAR", "mare", "dr.  r", "DR. R", "zed a", "zed  ", "q"]) {
        const whole = matchSuggestions(predictNextSpeaker(scene, at, cast), query);
        const found = cueSuggestions(query, scene, at, cast);
        expect(found?.suggestions ?? [], `${query} at ${at}`).toEqual(whole);
      }
    }
  });
});
