import { describe, expect, it } from "vitest";
import { coverFormErrors } from "./coverChecks";
import { emptyCoverForm, titlePageFromForm, type CoverForm } from "./coverForm";
import {
  buildReplacesEdits,
  coverFormKey,
  formFromTitlePage,
  syncTitleWithName,
  titlePageBlocks,
} from "./coverGuess";

const form = (patch: Partial<CoverForm>): CoverForm => ({ ...emptyCoverForm("US"), ...patch });

describe("titlePageFromForm", () => {
  it.each([
    ["a team on one line", { writers: ["A", "B"] }, { authors: ["A & B"], credit: "Written by" }],
    [
      "separate writers",
      { writers: ["A", "B"], partnership: "separate" as const },
      { authors: ["A", "and", "B"] },
    ],
    [
      "an adaptation",
      { writers: ["A"], sourceKind: "novel" as const, sourceTitle: "Saltmarsh" },
      { credit: "Screenplay by", source: 'Based on the novel "Saltmarsh"' },
    ],
    [
      "an author only",
      { sourceKind: "novel" as const, sourceAuthor: "Kim" },
      { source: "Based on the novel by\nKim" },
    ],
    [
      "a story credit",
      { writers: ["A"], storyBy: "C", sourceKind: "true story" as const },
      { source: "Story by\nC\n\nBased on a true story" },
    ],
    ["an episode", { episode: "Pilot" }, { episode: '"Pilot"' }],
    [
      "a blind entry",
      { writers: ["A"], blind: true, storyBy: "C", email: "a@b.c", title: "T" },
      { authors: [], credit: "", source: "", contact: "", title: "T" },
    ],
    [
      "representatives",
      {
        contactMode: "representation" as const,
        representatives: [
          { ...emptyCoverForm("US").representatives[0]!, name: "R" },
          { ...emptyCoverForm("US").representatives[0]!, company: "Agency" },
        ],
      },
      { contact: "R\n\nAgency" },
    ],
    [
      "the own contact",
      {
        contactName: "A",
        phone: { country: "GB", area: "", number: "07700 900123" },
        email: "a@b.c",
      },
      { contact: "A\n+44 7700 900123\na@b.c" },
    ],
  ])("%s", (_name, patch, expected) => {
    expect(titlePageFromForm(form(patch))).toMatchObject(expected);
  });
});

describe("the way back from a page", () => {
  it("guesses writers from one team line and from separate lines", () => {
    const team = formFromTitlePage({ authors: ["A & B"] }, { title: "", author: "" });
    expect(team).toMatchObject({ writers: ["A", "B"], partnership: "team" });
    const separate = formFromTitlePage({ authors: ["A", "and", "B"] }, { title: "", author: "" });
    expect(separate).toMatchObject({ writers: ["A", "B"], partnership: "separate" });
  });

  it("warns before replacing a page only when it differs from its stored answers", () => {
    const answers = form({ title: "T", writers: ["A"] });
    const built = { ...titlePageFromForm(answers), [coverFormKey]: answers };
    expect(buildReplacesEdits(built)).toBe(false);
    expect(buildReplacesEdits({ ...built, title: "Changed" })).toBe(true);
    expect(buildReplacesEdits({})).toBe(false);
  });

  it("reads centred kept lines into title, credit, authors and date", () => {
    const blocks = titlePageBlocks(
      [
        { text: "TITLE", alignment: "center" },
        { text: "" },
        { text: "Written by", alignment: "center" },
        { text: "Jane Doe", alignment: "center" },
        { text: "May 1, 2026", alignment: "right" },
      ],
      "letter",
    );
    expect(blocks).toMatchObject({
      title: "TITLE",
      credit: "Written by",
      authors: ["Jane Doe"],
      date: "May 1, 2026",
    });
  });
});

describe("syncTitleWithName", () => {
  it.each([
    ["A", "B"],
    ["", "B"],
    ["Untitled Screenplay", "B"],
    ["Something Else", "Something Else"],
  ])("a document called %j becomes %j", (name, expected) => {
    expect(syncTitleWithName({ title: name }, "A", "B")).toBe(expected);
  });

  it("falls back to the untitled name when the new title is blank", () => {
    expect(syncTitleWithName({ title: "A" }, "A", "  ")).toBe("Untitled Screenplay");
  });
});

describe("coverFormErrors", () => {
  it("refuses a page without a title, and writers unless the entry is blind", () => {
    expect(coverFormErrors(form({}))).toEqual({
      title: "Give your screenplay a title.",
      writers: "Add at least one writer, or mark this as an anonymous contest entry below.",
    });
    expect(coverFormErrors(form({ title: "T", blind: true }))).toEqual({});
  });
});
