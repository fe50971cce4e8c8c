import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { ScreenplayElement } from "../../model/document";
import type { ElementType } from "../../model/elementTypes";
import { AboutDialog } from "./AboutDialog";
import { scriptStatistics, statisticsCueName } from "./scriptStatistics";
import { ShortcutsDialog } from "./ShortcutsDialog";
import { StatisticsDialog } from "./StatisticsDialog";

afterEach(cleanup);

let serial = 0;
const element = (type: ElementType, text: string): ScreenplayElement => ({
  id: `e${(serial += 1)}`,
  type,
  text,
});

describe("script statistics", () => {
  it.each([
    ["NORA", "NORA"],
    ["Nora (V.O.)", "NORA"],
    ["NORA (CONT'D)", "NORA"],
    ["nora ^", "NORA"],
    ["  dr.  (beat)  who ", "DR. WHO"],
    ["(O.S.)", ""],
  ])("counts the cue %j for %j", (cue, name) => expect(statisticsCueName(cue)).toBe(name));

  it("counts words, scenes, elements by type and cues per character", () => {
    const stats = scriptStatistics([
      element("scene_heading", "INT. KITCHEN - DAY"),
      ...["NORA", "Nora (V.O.)", "NORA (CONT'D)", "nora ^", "(O.S.)", "BEN", "ADA"].map((cue) =>
        element("character", cue),
      ),
      element("dialogue", "Don't go."),
      element("scene_heading", "EXT. ROAD - NIGHT"),
    ]);
    expect(stats).toMatchObject({ scenes: 2, elements: 10 });
    expect(stats.words).toBeGreaterThan(10);
    expect(stats.elementCounts.character).toBe(7);
    expect(stats.elementCounts.transition).toBe(0);
    expect(stats.characters).toEqual([
      { name: "NORA", cues: 4 },
      { name: "ADA", cues: 1 },
      { name: "BEN", cues: 1 },
    ]);
  });

  it("shows zeros and the no-cues row for an empty script", () => {
    render(<StatisticsDialog elements={[]} onClose={() => {}} />);
    expect(screen.getByText("No character cues yet.")).toBeTruthy();
    expect(screen.getByText("Speaking characters").previousSibling?.textContent).toBe("0");
  });
});

describe("the About dialog", () => {
  const openLicences = () => {
    const section = document.querySelector("details.about__licences") as HTMLDetailsElement;
    section.open = true;
    fireEvent(section, new Event("toggle"));
  };

  it("has no licence section outside the desktop host", () => {
    render(<AboutDialog logo="logo.svg" version="0.1.6" onClose={() => {}} />);
    expect(screen.getByText("Version 0.1.6")).toBeTruthy();
    expect(screen.queryByText("Open-source licences")).toBeNull();
  });

  it("asks for the licences once while open and names the files it knows", async () => {
    const load = vi.fn(() =>
      Promise.resolve([
        { name: "poppler", text: "GNU GENERAL PUBLIC LICENSE" },
        { name: "zzz-other", text: "MIT" },
      ]),
    );
    render(<AboutDialog logo="logo.svg" version="0.1.6" loadLicences={load} onClose={() => {}} />);
    expect(load).not.toHaveBeenCalled();
    openLicences();
    expect(
      screen.getByText(
        "Printing and previews use Poppler and the libraries it relies on. Their licences:",
      ),
    ).toBeTruthy();
    await screen.findByText("Poppler");
    expect(screen.getByText("zzz-other")).toBeTruthy();
    openLicences();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["an empty list", () => Promise.resolve([])],
    ["a failing loader", () => Promise.reject(new Error("no folder"))],
  ])("reads that the files are missing after %s", async (_what, load) => {
    render(<AboutDialog logo="logo.svg" version="0.1.6" loadLicences={load} onClose={() => {}} />);
    openLicences();
    await waitFor(() =>
      expect(
        screen.getByText("The licence files are missing from this installation."),
      ).toBeTruthy(),
    );
  });
});

it("lists the general keys beside the element keys", () => {
  render(<ShortcutsDialog onClose={() => {}} />);
  expect(screen.getByRole("rowheader", { name: "Dismiss a popup" })).toBeTruthy();
  expect(screen.getByText("Enter on an empty line, then F")).toBeTruthy();
});
