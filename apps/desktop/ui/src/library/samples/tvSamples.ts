// The television and stage samples, with their shared settings and the two layout presets.

import type { ElementFormats } from "../../model/elementFormats";
import type { SampleDefinition, SampleLine } from "./sampleBuilder";

/** Page numbers from page two, shared by the television samples. */
const televisionSettings = { page_numbers: true, skip_first_page_number: true };

/** The multi-camera layout laid over the defaults. */
const multiCameraFormats = {
  scene_heading: { bold: false, underline: true, starts_new_page: true },
  action: { uppercase: true, space_before: 0 },
  character: { space_before: 0 },
  dialogue: { line_spacing: 2, space_after: 0 },
  parenthetical: { line_spacing: 2 },
  transition: { underline: true, space_before: 0 },
  shot: { bold: false, underline: true, space_before: 0 },
} as ElementFormats;

/** The stage manuscript layout laid over the defaults. */
const stageFormats = {
  scene_heading: { alignment: "center", bold: false, underline: true, space_before: 2 },
  action: { left_indent: 3.5, right_indent: 7.5, next_element: "character" },
  character: { left_indent: 1.5, right_indent: 7.5, alignment: "center", space_before: 1 },
  dialogue: { left_indent: 1.5, right_indent: 7.5, next_element: "character" },
  parenthetical: { left_indent: 3.5, right_indent: 7.5 },
  transition: { alignment: "center", space_before: 1 },
} as ElementFormats;

/** An act: a new-act line, one scene and an end-of-act line. */
function act(
  name: string,
  end: string,
  scene: SampleLine,
  body: SampleLine[],
  pageBreak = true,
): SampleLine[] {
  return [
    { type: "new_act", text: name, pageBreak },
    scene,
    ...body,
    { type: "end_of_act", text: end },
  ];
}

export const tvEpisodeSample: SampleDefinition = {
  title: "The Sample Show",
  titlePage: { episode: '"How Television Works"', credit: "Written by" },
  settings: { ...televisionSettings, target_pages: 60 },
  lines: [
    ...act(
      "TEASER",
      "END OF TEASER",
      {
        type: "scene_heading",
        text: "INT. WRITERS' ROOM - NIGHT",
        key: "t",
        synopsis: "The hook before the titles.",
        color: "red",
      },
      [
        { type: "action", text: "The SHOWRUNNER pins a card to the wall." },
        { type: "character", text: "SHOWRUNNER" },
        { type: "dialogue", text: "The teaser hooks them before the titles." },
      ],
      false,
    ),
    ...act(
      "ACT ONE",
      "END OF ACT ONE",
      {
        type: "scene_heading",
        text: "INT. WRITERS' ROOM - DAY",
        key: "a1",
        synopsis: "The A story and the act out.",
        color: "blue",
      },
      [
        { type: "character", text: "NEW WRITER" },
        { type: "dialogue", text: "So every act starts on a new page and ends on an act out?" },
      ],
    ),
    ...act(
      "ACT TWO",
      "END OF ACT TWO",
      {
        type: "scene_heading",
        text: "INT. KITCHEN - DAY",
        key: "a2",
        synopsis: "The B story catches up.",
        color: "green",
      },
      [
        { type: "character", text: "SHOWRUNNER" },
        { type: "dialogue", text: "And the B story pays off the A story." },
      ],
    ),
    { type: "action", text: "Acts three to five would follow in a full episode." },
  ],
  characters: [
    { name: "SHOWRUNNER", description: "Runs the room.", color: "red" },
    { name: "NEW WRITER", description: "First week on staff.", color: "blue" },
  ],
  groups: [
    { name: "A STORY", kind: "storyline", x: 0, y: 0, width: 900, height: 200 },
    { name: "B STORY", kind: "storyline", x: 0, y: 240, width: 900, height: 200 },
  ],
  beats: [
    { key: "hook", title: "The hook", x: 20, y: 40, scenes: ["t"], characters: ["SHOWRUNNER"] },
    { key: "out", title: "The act out", x: 280, y: 40, scenes: ["a1"], characters: ["NEW WRITER"] },
    {
      key: "catch",
      title: "B catches up",
      x: 540,
      y: 40,
      scenes: ["a2"],
      characters: ["SHOWRUNNER"],
    },
    { key: "b1", title: "Kitchen gossip", x: 20, y: 280, characters: ["NEW WRITER"] },
    {
      key: "b2",
      title: "B story pays off",
      x: 280,
      y: 280,
      scenes: ["a2"],
      characters: ["SHOWRUNNER"],
    },
  ],
  connections: [
    ["hook", "out"],
    ["out", "catch"],
    ["b1", "b2", "pays off"],
  ],
  layers: ["Acts", "Stories"],
  outline: [
    { level: 1, title: "Teaser", summary: "The hook.", at: "t" },
    { level: 1, title: "Act One", summary: "The A story.", at: "a1" },
    { level: 2, title: "The act out", summary: "End on a question.", at: "a1", beat: "out" },
    { level: 1, title: "Act Two", summary: "The B story.", at: "a2" },
  ],
};

export const halfHourSample: SampleDefinition = {
  title: "The Sample Comedy",
  titlePage: { episode: '"Cold Open"', credit: "Written by" },
  settings: { ...televisionSettings, target_pages: 32 },
  lines: [
    ...act(
      "COLD OPEN",
      "END OF COLD OPEN",
      {
        type: "scene_heading",
        text: "INT. COFFEE SHOP - MORNING",
        key: "c",
        synopsis: "A joke before the titles.",
        color: "teal",
      },
      [
        { type: "character", text: "PRIYA" },
        { type: "dialogue", text: "A cold open is a joke before the titles." },
      ],
      false,
    ),
    ...act(
      "ACT ONE",
      "END OF ACT ONE",
      {
        type: "scene_heading",
        text: "INT. OFFICE - DAY",
        key: "a1",
        synopsis: "Marcus sets up the problem.",
        color: "orange",
      },
      [
        { type: "character", text: "MARCUS" },
        { type: "dialogue", text: "Single camera, written like a screenplay, with act breaks." },
      ],
    ),
    ...act(
      "ACT TWO",
      "END OF ACT TWO",
      {
        type: "scene_heading",
        text: "INT. OFFICE - NIGHT",
        key: "a2",
        synopsis: "It all goes wrong.",
        color: "red",
      },
      [
        { type: "character", text: "PRIYA" },
        { type: "dialogue", text: "And the second act makes it worse." },
      ],
    ),
    ...act(
      "TAG",
      "END OF SHOW",
      {
        type: "scene_heading",
        text: "EXT. PARKING LOT - NIGHT",
        key: "tag",
        synopsis: "One last laugh.",
        color: "teal",
      },
      [
        { type: "action", text: "Marcus drops the coffee. Again." },
        { type: "transition", text: "SMASH CUT TO BLACK." },
      ],
    ),
  ],
  characters: [
    { name: "PRIYA", description: "Explains the format.", color: "teal" },
    { name: "MARCUS", description: "Always holding a coffee.", color: "orange" },
  ],
  groups: [
    { name: "COLD OPEN", kind: "act", x: 0, y: 0, width: 300, height: 300 },
    { name: "ACT ONE", kind: "act", x: 320, y: 0, width: 300, height: 300 },
    { name: "ACT TWO", kind: "act", x: 640, y: 0, width: 300, height: 300 },
    { name: "TAG", kind: "act", x: 960, y: 0, width: 300, height: 300 },
  ],
  beats: [
    { key: "c", title: "The coffee", x: 40, y: 60, scenes: ["c"], characters: ["PRIYA"] },
    { key: "p", title: "The problem", x: 360, y: 60, scenes: ["a1"], characters: ["MARCUS"] },
    { key: "w", title: "Worse", x: 680, y: 60, scenes: ["a2"], characters: ["PRIYA"] },
    { key: "t", title: "Coffee again", x: 1000, y: 60, scenes: ["tag"], characters: ["MARCUS"] },
  ],
  connections: [
    ["c", "t", "pays off"],
    ["p", "w", "calls back"],
    ["w", "t"],
  ],
  layers: ["Acts", "Jokes"],
  outline: [
    { level: 1, title: "Cold open", summary: "The joke.", at: "c" },
    { level: 1, title: "Act one", summary: "The problem.", at: "a1" },
    { level: 1, title: "Act two", summary: "Worse.", at: "a2" },
    { level: 1, title: "Tag", summary: "The callback.", at: "tag" },
  ],
};

export const sitcomSample: SampleDefinition = {
  title: "The Sample Sitcom",
  titlePage: { episode: '"Double Spaced"', credit: "Written by" },
  settings: { ...televisionSettings, target_pages: 48, element_formats: multiCameraFormats },
  lines: [
    { type: "new_act", text: "ACT ONE" },
    {
      type: "scene_heading",
      text: "INT. DANA'S APARTMENT - DAY",
      key: "a",
      synopsis: "Dana explains the format.",
      color: "purple",
    },
    { type: "action", text: "(Dana, Leo)" },
    { type: "character", text: "DANA" },
    {
      type: "dialogue",
      text: "In a multi-camera script the action is in capitals and the dialogue is double-spaced.",
    },
    {
      type: "scene_heading",
      text: "INT. STUDIO FLOOR - CONTINUOUS",
      key: "b",
      synopsis: "Every scene starts a new page.",
      color: "teal",
    },
    { type: "action", text: "(Dana, Leo)" },
    { type: "character", text: "LEO" },
    { type: "dialogue", text: "And every scene starts on a new page." },
    { type: "end_of_act", text: "END OF ACT ONE" },
  ],
  characters: [
    { name: "DANA", description: "Knows the format.", color: "purple" },
    { name: "LEO", description: "Learning it.", color: "teal" },
  ],
  groups: [{ name: "ACT ONE", kind: "act", x: 0, y: 0, width: 600, height: 300 }],
  beats: [
    {
      key: "a",
      title: "The format",
      x: 40,
      y: 60,
      color: "purple",
      scenes: ["a"],
      characters: ["DANA"],
    },
    { key: "b", title: "New pages", x: 320, y: 60, scenes: ["b"], characters: ["LEO"] },
  ],
  connections: [["a", "b", "pays off"]],
  layers: ["Acts", "Scenes"],
  outline: [{ level: 1, title: "Act one", summary: "The format explained.", at: "a" }],
};

export const stagePlaySample: SampleDefinition = {
  title: "The Sample Play",
  titlePage: { credit: "A play in one act by" },
  settings: {
    page_numbers: true,
    skip_first_page_number: true,
    target_pages: 90,
    element_formats: stageFormats,
  },
  lines: [
    { type: "new_act", text: "ACT ONE" },
    {
      type: "scene_heading",
      text: "SCENE 1",
      key: "s1",
      synopsis: "Rosa alone on a bare stage.",
      color: "purple",
    },
    { type: "action", text: "(A bare stage. ROSA stands in one light.)" },
    { type: "character", text: "ROSA" },
    {
      type: "dialogue",
      text: "On stage the names are centered and the speeches run the full width.",
    },
    { type: "scene_heading", text: "SCENE 2", key: "s2", synopsis: "Tom answers.", color: "blue" },
    { type: "action", text: "(TOM enters.)" },
    { type: "character", text: "TOM" },
    { type: "dialogue", text: "And the stage directions sit in brackets." },
    { type: "transition", text: "BLACKOUT." },
    { type: "transition", text: "END OF PLAY" },
  ],
  characters: [
    { name: "ROSA", description: "Waits for the light.", color: "purple" },
    { name: "TOM", description: "Arrives late.", color: "blue" },
  ],
  groups: [{ name: "ACT ONE", kind: "act", x: 0, y: 0, width: 600, height: 300 }],
  beats: [
    { key: "a", title: "Alone", x: 40, y: 60, scenes: ["s1"], characters: ["ROSA"] },
    { key: "b", title: "Together", x: 320, y: 60, scenes: ["s2"], characters: ["TOM", "ROSA"] },
  ],
  connections: [["a", "b", "pays off"]],
  layers: ["Acts", "Scenes"],
  outline: [
    { level: 1, title: "Act one", summary: "The play.", at: "s1" },
    { level: 2, title: "Scene 1", summary: "Rosa.", at: "s1" },
    { level: 2, title: "Scene 2", summary: "Tom.", at: "s2" },
  ],
};
