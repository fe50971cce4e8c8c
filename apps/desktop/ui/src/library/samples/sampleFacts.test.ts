import { describe, expect, it } from "vitest";
import { createEmptyDocument, newElement } from "../../model/document";
import { sampleFacts, sampleFirstPageElements } from "./sampleFacts";
import { listSampleScripts } from "./sampleScripts";

const samples = new Map(listSampleScripts().map((sample) => [sample.key, sample.document]));

describe("sampleFacts", () => {
  it.each([
    [
      "production",
      [
        "7 scenes",
        "2 acts",
        "Beat Board: 11 beats, 5 setups and payoffs",
        "Outline: 7 items",
        "6 characters",
        "6 TovikNotes",
        "Breakdown: 17 tagged items",
        "2 revision passes",
        "Revision archive: 2 issues",
        "Locked pages",
        "An omitted scene",
        "A storyboard picture",
        "Watermark",
        "Page numbers",
      ],
    ],
    [
      "sitcom",
      [
        "2 scenes",
        "Double-spaced dialogue",
        "1 act",
        "Beat Board: 2 beats",
        "Outline: 1 item",
        "2 characters",
        "Page numbers",
      ],
    ],
    [
      "stage-play",
      [
        "2 scenes",
        "Stage play layout",
        "1 act",
        "Beat Board: 2 beats",
        "Outline: 3 items",
        "2 characters",
        "Page numbers",
      ],
    ],
    [
      "short",
      ["4 scenes", "Beat Board: 4 beats, 2 setups and payoffs", "Outline: 4 items", "2 characters"],
    ],
  ])("tells what the %s sample contains", (key, facts) => {
    expect(sampleFacts(samples.get(key)!)).toEqual(facts);
  });

  it("names double-spaced action after dialogue, and one note in the singular", () => {
    const document = createEmptyDocument();
    document.project.settings.element_formats = {
      action: { line_spacing: 2 },
      dialogue: { line_spacing: 2 },
    };
    document.project.notes = [
      {
        id: "n",
        anchor: {
          from: { element_id: document.project.elements[0]!.id, offset: 0 },
          to: { element_id: document.project.elements[0]!.id, offset: 0 },
        },
        text: "x",
        color: "yellow",
      },
    ] as never;
    expect(sampleFacts(document)).toEqual([
      "1 scene",
      "Double-spaced dialogue and action",
      "A TovikNote",
    ]);
  });
});

describe("sampleFirstPageElements", () => {
  it("gives the page that holds the first scene heading", () => {
    const document = createEmptyDocument();
    const opening = newElement("action", "Before the first scene.");
    const heading = newElement("scene_heading", "INT. ROOM - DAY");
    heading.starts_new_page = true;
    const later = newElement("scene_heading", "EXT. YARD - DAY");
    later.starts_new_page = true;
    document.project.elements = [opening, heading, newElement("action", "Inside."), later];
    expect(sampleFirstPageElements(document).map((element) => element.text)).toEqual([
      "INT. ROOM - DAY",
      "Inside.",
    ]);
  });

  it("gives the page of the first element when there is no scene heading", () => {
    const document = createEmptyDocument();
    document.project.elements = [newElement("action", "One."), newElement("action", "Two.")];
    expect(sampleFirstPageElements(document)).toHaveLength(2);
  });
});
