import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { guideChapters } from "./guideChapters";
import { foldGuideText, guidePlainTexts, searchGuide, wherePlace } from "./guideSearch";
import type { GuideChapter } from "./guideTypes";
import { UserGuide } from "./UserGuide";
import { createEmptyDocument } from "../../model/document";
import { resolveElementFormat } from "../../model/elementFormats";
import type { ElementType } from "../../model/elementTypes";

afterEach(cleanup);

const articles = guideChapters.flatMap((chapter) => chapter.articles);
const ids = articles.map((article) => article.id);

describe("the guide's content", () => {
  it("has the nine chapters and 41 articles in their fixed order", () => {
    expect(guideChapters.map((c) => c.id)).toEqual([
      "start",
      "writing",
      "page",
      "views",
      "planning",
      "rewriting",
      "production",
      "sharing",
      "brevane",
    ]);
    expect(ids).toEqual([
      ...["welcome", "window", "home-screen", "saving"],
      ...["elements", "enter-tab", "tovikcue", "text-styles", "dual-dialogue", "find"],
      ...["tovikcheck", "images-page-breaks", "names"],
      ...["title-page", "element-settings", "page-setup", "continuations", "scene-numbers"],
      ...["views", "split", "scenes-navigator"],
      ...["beat-board", "story-structures", "index-cards", "outline"],
      ...["toviknotes", "characters", "reports"],
      ...["revisions", "locked-pages", "issuing", "tagger", "watermark"],
      ...["export", "print", "import", "collaborate"],
      ...["preferences", "samples", "files-privacy", "shortcuts"],
    ]);
  });

  it("gives every article a summary, 3 to 14 lower-case keywords and links that resolve", () => {
    const linked = new Map<string, number>();
    for (const article of articles) {
      expect(article.summary, article.id).not.toBe("");
      expect(article.keywords?.length ?? 0, article.id).toBeGreaterThanOrEqual(3);
      expect(article.keywords!.length, article.id).toBeLessThanOrEqual(14);
      for (const word of article.keywords!) expect(word).toBe(word.toLowerCase());
      const raw = JSON.stringify(article.blocks);
      for (const [, target] of raw.matchAll(/\]\(#([\w-]+)\)/g)) {
        expect(ids, `${article.id} links to ${target}`).toContain(target);
        linked.set(target!, (linked.get(target!) ?? 0) + 1);
      }
    }
    expect(linked.get("preferences")).toBe(7);
  });

  it("names the element Enter gives after each element as the editor's standard formats do", () => {
    const enter = articles.find((article) => article.id === "enter-tab")!;
    const text = JSON.stringify(enter.blocks);
    const said = /follows: ([^.]+)\./.exec(text)![1]!;
    const types: Record<string, ElementType> = {
      action: "action",
      "scene heading": "scene_heading",
      cue: "character",
      dialogue: "dialogue",
    };
    const { settings } = createEmptyDocument("Guide").project;
    const pairs = said.split(", ").map((pair) => {
      const [, next, after] = /^(?:an? )?(.+) after (?:an? )?(.+)$/.exec(pair)!;
      return [after, next, resolveElementFormat(settings, types[after!]!).next_element] as const;
    });
    expect(pairs.map(([after]) => after)).toEqual(["scene heading", "cue", "dialogue"]);
    for (const [after, next, editor] of pairs) expect(types[next!], `after ${after}`).toBe(editor);
  });
});

describe("searching the guide", () => {
  it("ranks saving first for sav, with its title, summary and body each counted", () => {
    const [first] = searchGuide(guideChapters, "sav");
    expect(first?.article.id).toBe("saving");
    expect(first?.score).toBe(15);
  });

  it.each([
    ["ave", []],
    ["   ", []],
  ])("finds nothing for %j: words match only from their start", (query, expected) => {
    expect(searchGuide(guideChapters, query)).toEqual(expected);
  });

  const mini: GuideChapter[] = [
    {
      id: "c",
      title: "Chapter",
      articles: [
        {
          id: "a",
          title: "Café scenes",
          summary: "One.",
          blocks: [{ kind: "p", text: "The **CONT'D** mark and [links](#b) stay." }],
        },
        {
          id: "b",
          title: "Other",
          summary: "Two.",
          blocks: [{ kind: "p", text: "Cafe at night." }],
        },
      ],
    },
  ];

  it.each([
    ["café", ["a", "b"]],
    ["cafe scenes", ["a"]],
    ["cont'd", ["a"]],
    ["cont", ["a"]],
    ["night cafe", ["b"]],
  ])("folds and splits the query %j", (query, expected) => {
    expect(searchGuide(mini, query).map((r) => r.article.id)).toEqual(expected);
  });

  it("cuts a long snippet around the first word and strips markup", () => {
    const long = `${"word ".repeat(30)}needle ${"tail ".repeat(40)}`;
    const chapter: GuideChapter[] = [
      {
        id: "c",
        title: "C",
        articles: [{ id: "x", title: "X", summary: "S", blocks: [{ kind: "p", text: long }] }],
      },
    ];
    const [hit] = searchGuide(chapter, "needle");
    expect(hit?.snippet.startsWith("…")).toBe(true);
    expect(hit?.snippet.endsWith("…")).toBe(true);
    expect(hit?.snippet.length).toBeLessThanOrEqual(142);
    expect(guidePlainTexts(mini[0]!.articles[0]!)).toEqual(["The CONT'D mark and links stay."]);
    expect(foldGuideText("Émile")).toBe("emile");
  });

  it.each([
    ["File → Save → Save As", "Save As", ["File tab", "Save"]],
    ["Home Screen → Sample Scripts", "Sample Scripts", ["Home Screen"]],
    ["Tools", "Tools tab", []],
  ])("shows the place %j as its name and path", (place, name, path) => {
    expect(wherePlace(place)).toEqual({ name, path });
  });
});

describe("the User Guide dialog", () => {
  const store = (stored: string | null) => ({ read: () => stored, write: vi.fn() });

  it("opens the stored article, or welcome when the stored id no longer exists", () => {
    const last = store("gone-away");
    render(<UserGuide onClose={() => {}} lastArticle={last} />);
    expect(screen.getByRole("heading", { name: "Welcome to Brevane" })).toBeTruthy();
    expect(last.write).toHaveBeenLastCalledWith("welcome");
    cleanup();
    render(<UserGuide onClose={() => {}} lastArticle={store("print")} />);
    expect(screen.getByRole("heading", { name: "Printing" })).toBeTruthy();
  });

  it("clears the search on the first Escape and closes on the second", () => {
    const onClose = vi.fn();
    render(<UserGuide onClose={onClose} />);
    const field = screen.getByPlaceholderText("Search the guide");
    fireEvent.change(field, { target: { value: "zzzz" } });
    expect(screen.getByText("Nothing in the guide matches “zzzz”.")).toBeTruthy();
    fireEvent.keyDown(field, { key: "Escape" });
    expect((field as HTMLInputElement).value).toBe("");
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(field, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("follows links and the footer, opens the first result on Enter, and ignores unknown ids", () => {
    render(<UserGuide onClose={() => {}} article="home-screen" />);
    fireEvent.click(
      within(screen.getByRole("article")).getByRole("button", { name: "Preferences" }),
    );
    expect(screen.getByRole("heading", { name: "Preferences" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Sample scripts →" }));
    expect(screen.getByRole("heading", { name: "Sample scripts" })).toBeTruthy();
    const field = screen.getByPlaceholderText("Search the guide");
    fireEvent.change(field, { target: { value: "sav" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(screen.getByRole("heading", { name: /^Saving/ })).toBeTruthy();
    cleanup();
    render(<UserGuide onClose={() => {}} article="shortcuts" />);
    expect(screen.queryByRole("button", { name: /→$/ })).toBeNull();
    cleanup();
    const chapters: GuideChapter[] = [
      {
        id: "c",
        title: "C",
        articles: [
          {
            id: "a",
            title: "A",
            summary: "S",
            blocks: [{ kind: "p", text: "[Nowhere](#missing)" }],
          },
        ],
      },
    ];
    render(<UserGuide onClose={() => {}} chapters={chapters} />);
    fireEvent.click(screen.getByRole("button", { name: "Nowhere" }));
    expect(screen.getByRole("heading", { name: "A" })).toBeTruthy();
  });
});
