// The production sample: a shooting script in its pink pass with scene numbers, an added and an
// omitted scene, breakdown tags, a storyboard picture, notes, a watermark, and the history of
// its two earlier issues with the pages locked on the white draft.

import type { BrevaneDocument, ScreenplayElement } from "../../model/document";
import { paginationOptions } from "../../model/pageBands";
import { revisionSetsOf } from "../../model/revisions";
import { paginateScript } from "../../pagination";
import type { BuiltSample, SampleDefinition, SampleLine } from "./sampleBuilder";

const storyboard =
  "iVBORw0KGgoAAAANSUhEUgAAAUAAAAC0CAIAAABqhmJGAAACPElEQVR42u3TMQ0AIAxE0fpDJ846dGLBACZYLnnJE9A09+ueBkKVF4CAAQEDAgYBAwIGBAwIGAQMCBgQMAgYEDAgYEDAIGBAwICAAQGDgAEBAwIGAQMCBgQMCBgEDAgYEDAgYBAwIGBAwCBgQMCAgAEBg4ABAQMCBgFH3j17wV8CFjACFrCAEbCAQcACRsACFjACFrCAEbCAQcACRsACFjACFjAIWMAIWMACRsACFjACFjAIWMAIWMACRsACFjACFjAIWMAIWMACRsACBgELGAELWMAIWMACRsACBgELGAELWMAIWMAgYAGDgAWMgAUsYAQsYBCwgBGwgAWMgAUsYAQsYBCwgBGwgAWMgAUMAhYwAhawgBGwgAWMgAUMAhYwAhawgBGwgAWMgAUMAhYwAhawgBGwgEHAAkbAAhYwAhawgBGwgEHAAkbAAhYwAhawtSFgAYOABYyABSxgBCxgELCAEbCABYyABSxgBCxgELCAEbCABYyABQwCFjAIWMAIWMACRsACBgELGAELWMAIWMACRsACBgELGAELWMAIWMAgYAEjYAELGAELWMAIWMAgYAEjYAELGAELWMAIWMAgYAEjYAELGAELGAQsYAQsYAEjYAELGAELGAQsYAQsYAEjYAEbHAIWMAgYEDAgYBAwIGBAwICAQcCAgAEBg4ABAQMCBgQMAgYEDAgYEDAIGBAwIGAQMCBgQMCAgEHAgIABAQMCBgEDAgYEDAIGBAwIGBAwCBgQMCBgELAXQK4Hb04GiPZ/BiAAAAAASUVORK5CYII=";

const cue = (text: string, extra: Partial<SampleLine> = {}): SampleLine => ({
  type: "character",
  text,
  ...extra,
});
const say = (text: string, extra: Partial<SampleLine> = {}): SampleLine => ({
  type: "dialogue",
  text,
  ...extra,
});
const act = (text: string, extra: Partial<SampleLine> = {}): SampleLine => ({
  type: "action",
  text,
  ...extra,
});

export const productionSample: SampleDefinition = {
  title: "The Production Draft",
  titlePage: {
    credit: "Written by",
    source: "A sample shooting script that uses every tool in Brevane",
    contact: "The Brevane Team\nsamples@brevane.app",
    date: "Pink Revision - 10/30/2026",
  },
  settings: {
    page_numbers: true,
    skip_first_page_number: true,
    header: { left: "{title}" },
    footer: { center: "Sample script: not for distribution" },
    watermark: "Brevane",
    target_pages: 12,
    continuations: { returning_speaker: true, split_speeches: true, split_scenes: true },
    cast_list_order: "appearance",
    revisions: {
      current: 2,
      sets: [
        {
          id: 1,
          name: "Blue",
          color: "#2563c9",
          page_color: "#c6edfe",
          mark: "*",
          started: "2026-10-02",
          issued: "2026-10-15",
        },
        {
          id: 2,
          name: "Pink",
          color: "#cc3d7a",
          page_color: "#fdccd4",
          mark: "*",
          started: "2026-10-16",
        },
      ],
    },
  } as SampleDefinition["settings"],
  lines: [
    { type: "script_title", text: "THE PRODUCTION DRAFT" },
    { type: "general_text", text: "Shooting script. Every department reads these pages." },
    { type: "new_act", text: "ACT ONE" },
    {
      type: "scene_heading",
      text: "EXT. STUDIO LOT - DAWN",
      key: "s1",
      sceneNumber: "1",
      synopsis: "The crew arrives in the rain.",
      color: "blue",
      sceneItems: ["truck"],
      notes: [{ text: "Location scout on Monday.", word: "LOT", color: "red" }],
    },
    act("Rain. A grip TRUCK backs in. MAYA, the first AD, opens a red UMBRELLA.", {
      tags: [
        ["truck", "TRUCK"],
        ["maya", "MAYA"],
        ["umbrella", "UMBRELLA"],
        ["rain", "Rain"],
      ],
      styles: [
        ["color", "red", "#8e24aa"],
        ["bold", "first AD"],
      ],
      notes: [{ text: "Practical rain or post?", word: "Rain", color: "red" }],
    }),
    cue("MAYA"),
    say("Places in five. Somebody find the director.", {
      revised: [[1, "find the director"]],
      before: "Places in five.",
    }),
    cue("DIRECTOR", { extensions: ["O.S."] }),
    say("Already here. Under the umbrella."),
    {
      type: "scene_heading",
      text: "INT. SOUND STAGE - DAY",
      key: "s2",
      sceneNumber: "2",
      synopsis: "The set is dressed.",
      color: "teal",
      sceneItems: ["lamp"],
    },
    act("A living room set. A standing LAMP. EXTRAS wait in costume.", {
      tags: [
        ["lamp", "LAMP"],
        ["extras", "EXTRAS"],
        ["costume", "costume"],
      ],
      styles: [
        ["color", "living", "#ec407a"],
        ["underline", "standing"],
      ],
    }),
    cue("DIRECTOR"),
    say("Quiet on set.", { notes: [{ text: "Line cut in the table read.", color: "blue" }] }),
    cue("MAYA", { dual: true }),
    say("Rolling!"),
    {
      type: "scene_heading",
      text: "INT. MAKE-UP TRAILER - DAY",
      key: "s3",
      sceneNumber: "3",
      synopsis: "Leo learns his new lines.",
      color: "purple",
    },
    act("LEO reads pink pages at the mirror.", {
      tags: [["leo", "LEO"]],
      styles: [
        ["color", "pink", "#1e88e5"],
        ["bold", "mirror"],
      ],
    }),
    cue("LEO"),
    say("They changed my lines again.", {
      revised: [[2]],
      before: "They changed my lines.",
      notes: [{ text: "Pink pages: check the new line with Leo.", color: "pink" }],
    }),
    act("He sings under his breath.", { added: 2, revised: [[2]] }),
    { type: "lyrics", text: "New pages in the morning," },
    { type: "lyrics", text: "new colours every week." },
    {
      type: "scene_heading",
      text: "INT. CORRIDOR - DAY",
      key: "s3a",
      sceneNumber: "3A",
      synopsis: "An added scene in the blue pass.",
      color: "orange",
      added: 1,
      revised: [[1]],
    },
    act("Maya runs down the corridor with a WALKIE.", {
      added: 1,
      revised: [[1]],
      tags: [["walkie", "WALKIE"]],
    }),
    {
      type: "scene_heading",
      text: "",
      key: "s4",
      sceneNumber: "4",
      synopsis: "Cut in the blue pass.",
      color: "gray",
      notes: [{ text: "Omitted for budget. The rooftop may come back in a later draft." }],
      omitted: {
        heading: "EXT. ROOFTOP - DAY",
        lines: [
          act("The director looks over the city."),
          cue("DIRECTOR"),
          say("Too expensive. Cut it."),
        ],
      },
    },
    {
      type: "scene_heading",
      text: "INT. EDIT SUITE - NIGHT",
      key: "s5",
      sceneNumber: "5",
      synopsis: "The first cut.",
      color: "green",
      pageBreak: true,
    },
    act("The EDITOR scrubs through the storyboard.", {
      tags: [["editor", "EDITOR"]],
    }),
    { type: "action", text: "", picture: { width: 3.2, height: 1.8 } },
    { type: "shot", text: "ANGLE ON THE MONITOR" },
    act("A new line appears on screen.", {
      added: 2,
      revised: [[2]],
      notes: [{ text: "Resolved with post.", resolved: true }],
    }),
    { type: "centered", text: "INTERMISSION" },
    { type: "end_of_act", text: "END OF ACT ONE" },
    { type: "new_act", text: "ACT TWO" },
    {
      type: "scene_heading",
      text: "EXT. STUDIO LOT - SIX WEEKS LATER",
      key: "s6",
      sceneNumber: "6",
      synopsis: "The umbrella again.",
      color: "blue",
    },
    act("Sunshine. Maya hands the red umbrella to the director. SOUND of applause.", {
      tags: [
        ["applause", "SOUND"],
        ["car", "Sunshine"],
        ["fx", "applause"],
        ["crane", "hands"],
        ["crowd", "director"],
        ["umbrella", "red umbrella"],
      ],
    }),
    cue("MAYA"),
    say("That's a wrap."),
    { type: "transition", text: "FADE OUT." },
    { type: "end_of_script", text: "THE END" },
  ],
  characters: [
    { name: "MAYA", description: "First assistant director.", color: "red", actor: "To be cast" },
    {
      name: "DIRECTOR",
      description: "Never without coffee.",
      color: "blue",
      notes: "Speaks off screen at first.",
    },
    { name: "LEO", description: "The lead actor.", color: "green", actor: "To be cast" },
    { name: "EDITOR", description: "Sees the film first.", color: "purple" },
    { name: "EXTRAS", description: "The background.", color: "orange", actor: "To be cast" },
    { name: "GRIP", description: "Drives the truck.", notes: "Non-speaking." },
  ],
  breakdown: {
    maya: { category: "cast", name: "MAYA" },
    leo: { category: "cast", name: "LEO" },
    editor: { category: "cast", name: "EDITOR" },
    crowd: { category: "cast", name: "DIRECTOR" },
    grip: { category: "cast", name: "GRIP" },
    extrasCast: { category: "cast", name: "STAND-IN" },
    umbrella: { category: "props", name: "Red umbrella", notes: "Two identical, one for rain." },
    walkie: { category: "props", name: "Walkie" },
    lamp: { category: "set_dressing", name: "Standing lamp" },
    rain: { category: "sound", name: "Rain" },
    applause: { category: "sound", name: "Applause" },
    truck: { category: "vehicles", name: "Grip truck" },
    fx: { category: "special_effects", name: "Rain machine", notes: "Check water supply." },
    crane: { category: "special_equipment", name: "Camera crane" },
    extras: { category: "background", name: "Extras in costume" },
    car: { category: "background", name: "Passing cars" },
    costume: { category: "wardrobe", name: "Period costumes" },
  },
  pictures: {
    frame: {
      media_type: "image/png",
      data: storyboard,
      pixel_width: 320,
      pixel_height: 180,
      name: "storyboard-frame.png",
    },
  },
  groups: [
    { name: "ACT ONE", kind: "act", x: 0, y: 0, width: 1200, height: 300 },
    { name: "ACT TWO", kind: "act", x: 1240, y: 0, width: 400, height: 300 },
    {
      name: "THE UMBRELLA",
      kind: "storyline",
      color: "red",
      x: 0,
      y: 340,
      width: 1640,
      height: 200,
    },
  ],
  beats: [
    { key: "b1", title: "Dawn call", x: 20, y: 40, scenes: ["s1"], characters: ["MAYA"] },
    { key: "b2", title: "On set", x: 260, y: 40, scenes: ["s2"], characters: ["DIRECTOR"] },
    { key: "b3", title: "New pages", x: 500, y: 40, scenes: ["s3"], characters: ["LEO"] },
    { key: "b4", title: "The corridor", x: 740, y: 40, scenes: ["s3a"], characters: ["MAYA"] },
    { key: "b5", title: "First cut", x: 980, y: 40, scenes: ["s5"], characters: ["EDITOR"] },
    { key: "b6", title: "Wrap", x: 1280, y: 40, scenes: ["s6"], characters: ["MAYA"] },
    {
      key: "u1",
      title: "The umbrella opens",
      x: 20,
      y: 380,
      tags: ["setup"],
      scenes: ["s1"],
      color: "red",
    },
    { key: "u2", title: "Kept dry", x: 260, y: 380, tags: ["setup"], scenes: ["s1"] },
    {
      key: "u3",
      title: "Handed over",
      x: 1280,
      y: 380,
      tags: ["payoff"],
      scenes: ["s6"],
      color: "red",
    },
    { key: "u4", title: "Under it together", x: 1020, y: 380, tags: ["payoff"], scenes: ["s6"] },
    {
      key: "idea",
      title: "A rooftop, someday",
      x: 500,
      y: 380,
      tags: ["setup"],
      body: "An idea without a scene.",
    },
  ],
  connections: [
    ["b1", "b2"],
    ["b2", "b3"],
    ["b3", "b4"],
    ["b4", "b5"],
    ["b5", "b6", "six weeks later"],
    ["u1", "u3", "pays off"],
    ["u2", "u4", "pays off"],
    ["u1", "u2"],
  ],
  layers: ["Acts", "Production", "Setups & payoffs"],
  outline: [
    { level: 1, title: "Act one", summary: "The shoot.", at: "s1" },
    { level: 2, title: "Dawn", summary: "Crew call.", at: "s1" },
    {
      level: 3,
      title: "Umbrella set-up",
      summary: "The red umbrella opens.",
      at: "s1",
      color: "red",
      beat: "u1",
    },
    { level: 2, title: "Revisions", summary: "Blue and pink pages.", at: "s3" },
    { level: 2, title: "The cut", summary: "Edit suite.", at: "s5" },
    { level: 1, title: "Act two", summary: "Wrap.", at: "s6" },
    {
      level: 3,
      title: "Umbrella pay-off",
      summary: "Handed over.",
      at: "s6",
      color: "red",
      beat: "u3",
    },
  ],
};

type Element = ScreenplayElement;

const bare = (element: Element, text?: string): Element => {
  const { revisions: _r, page_locks: _p, omitted_scene: _o, ...rest } = element;
  return text === undefined ? rest : { ...rest, text };
};

const inPass = (line: SampleLine, set: number) => (line.revised ?? []).some(([id]) => id === set);

/**
 * Adds the white draft and the blue pages as two issues, each stored as issuing stores it: the
 * white draft whole, with its pages locked on the day it went out; the blue issue with the changed
 * elements and the settings that mark Blue issued. Today's script keeps the white draft's locks.
 */
export function addProductionHistory(built: BuiltSample): BrevaneDocument {
  const { document, lines } = built;
  const project = document.project;
  const byId = new Map(project.elements.map((element) => [element.id, element]));
  const white: Element[] = [];
  const cutOwner = new Map<string, Element>();
  for (const { id, line } of lines) {
    const element = byId.get(id);
    if (!element) continue;
    if (line.added) continue;
    if (element.omitted_scene) {
      white.push({ ...bare(element, element.omitted_scene.text) });
      for (const cut of element.omitted_scene.elements ?? []) {
        cutOwner.set(cut.id, element);
        white.push(bare(cut));
      }
      continue;
    }
    white.push(bare(element, line.before ?? element.text));
  }

  const lockedOn = "2026-10-01";
  const pages = paginateScript(
    white,
    project.settings.page_size,
    paginationOptions(project.settings),
    project.settings.element_formats,
  );
  const locks = [
    { index: 0, offset: 0, label: pages.labels[0] ?? "1" },
    ...pages.breaks.map((entry) => ({
      index: entry.elementIndex,
      offset: entry.offset,
      label: entry.label,
    })),
  ];
  for (const lock of locks) {
    const source = white[lock.index];
    if (!source) continue;
    source.page_locks = [...(source.page_locks ?? []), { label: lock.label, offset: lock.offset }];
    const own = byId.get(source.id);
    const target = own ?? cutOwner.get(source.id);
    if (!target) continue;
    const offset = own ? Math.min(lock.offset, [...own.text].length) : 0;
    target.page_locks = [...(target.page_locks ?? []), { label: lock.label, offset }];
  }

  const blue: Element[] = [];
  for (const { id, line } of lines) {
    const element = byId.get(id);
    if (!element || !(line.added === 1 || inPass(line, 1) || line.omitted)) continue;
    const text = inPass(line, 2) ? (line.before ?? element.text) : element.text;
    const { revisions, ...rest } = element;
    const marks = (revisions ?? []).filter((mark) => mark.set === 1);
    blue.push({ ...rest, text, ...(marks.length > 0 ? { revisions: marks } : {}) });
  }
  const blueOrder = lines
    .filter(({ id, line }) => byId.has(id) && line.added !== 2)
    .map(({ id }) => id);
  const { revisions, ...rest } = project.settings;
  const whiteSettings = { ...rest, pages_locked_on: lockedOn };
  const bluePass = revisionSetsOf(revisions).filter((pass) => pass.id === 1);
  const blueSettings = { ...whiteSettings, revisions: { current: 1, sets: bluePass } };
  project.issues = [
    {
      id: crypto.randomUUID(),
      issued_at: "2026-10-01T09:00:00+00:00",
      issued_by: "The Brevane Team",
      notes: "White draft. Pages locked.",
      snapshot: {
        order: white.map((element) => element.id),
        elements: white,
        title_page: { ...project.title_page, date: "White Draft - 10/01/2026" },
        settings: whiteSettings,
      },
    },
    {
      id: crypto.randomUUID(),
      pass: 1,
      issued_at: "2026-10-15T09:00:00+00:00",
      issued_by: "The Brevane Team",
      notes: "Blue pages: scene 3A added, scene 4 omitted.",
      snapshot: { order: blueOrder, elements: blue, settings: blueSettings },
    },
  ] as unknown as BrevaneDocument["project"]["issues"];
  project.settings = { ...project.settings, pages_locked_on: lockedOn };
  return document;
}
