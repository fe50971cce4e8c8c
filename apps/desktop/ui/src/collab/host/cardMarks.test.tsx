import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { presenceByItem } from "../presence";
import { idleSessionState, type SessionSnapshot } from "../sessionTypes";
import { IndexCards } from "../../planning/indexCards/IndexCards";
import { parseSceneHeading } from "../../pagination/sceneHeading";
import type { SceneStats } from "../../pagination/sceneStatistics";
import { cardOthers } from "./useAppSession";

afterEach(cleanup);

const scene = (index: number): SceneStats => {
  const heading = `INT. ROOM ${index} - DAY`;
  return {
    id: `s${index}`,
    index,
    heading,
    parts: parseSceneHeading(heading),
    synopsis: "",
    characters: [],
    preview: "",
    page: 1,
    eighths: 4,
    words: 3,
    searchText: heading.toLowerCase(),
  };
};

const writer = (id: string, name: string, color: string, away?: true) => ({
  id,
  name,
  color,
  host: id === "me",
  ...(away && { away }),
});

/** Me, Ana and a markup-named writer with a style-breaking colour on cards; Bo is away. */
const snapshot: SessionSnapshot = {
  ...idleSessionState,
  phase: "hosting",
  self: writer("me", "Hana", "#112233"),
  participants: [
    writer("me", "Hana", "#112233"),
    writer("ana", "Ana Maria Lopez", "#1e88e5"),
    writer("x", "<img src=x onerror=alert(1)>", "red; background:url(x)"),
    writer("bo", "Bo", "#00aa00", true),
  ],
  presence: {
    ana: { view: "indexCards", focus: ["s0", "s1"] },
    x: { view: "indexCards", focus: ["s1"] },
    bo: { view: "indexCards", focus: ["s2"] },
    me: { view: "indexCards", focus: ["s2"] },
  },
};

function mountCards() {
  render(
    <IndexCards
      cards={[scene(0), scene(1), scene(2)]}
      beatCounts={new Map()}
      locations={[]}
      startScene={null}
      loadPrefs={() => undefined}
      savePrefs={vi.fn()}
      onMove={vi.fn(() => true)}
      onOpenScene={vi.fn()}
      onUpdateScenes={vi.fn()}
      onNewScene={vi.fn(() => null)}
      onDeleteScene={vi.fn()}
      onShowBeats={vi.fn()}
      onUndo={vi.fn()}
      onRedo={vi.fn()}
      onBack={vi.fn()}
      onStatus={vi.fn()}
      others={cardOthers(presenceByItem(snapshot, "indexCards"))}
    />,
  );
  return (index: number) =>
    screen.getByRole("option", { name: new RegExp(`^Scene ${index + 1}:`) });
}

describe("other writers' marks on index cards", () => {
  it("tags each card its collaborators selected and rings it in the first one's colour", () => {
    const card = mountCards();
    expect(within(card(0)).getByLabelText("Selected by Ana Maria Lopez").textContent).toBe("AL");
    expect(card(0).classList.contains("has-others")).toBe(true);
    expect(card(0).style.getPropertyValue("--remote-ring")).toBe("#1e88e5");

    const tags = within(card(1)).getByLabelText(
      "Selected by Ana Maria Lopez, <img src=x onerror=alert(1)>",
    );
    expect(tags.querySelectorAll(".collab-mark__tag")).toHaveLength(2);
    expect(card(1).querySelector("img")).toBeNull();
    // A colour that is not "#rrggbb" becomes an automatic one, never a style text.
    const broken = tags.querySelectorAll<HTMLElement>(".collab-mark__tag")[1]!;
    expect(broken.style.getPropertyValue("--remote-color")).toMatch(/^#[0-9a-f]{6}$/i);

    // Neither an away writer nor oneself marks a card.
    expect(card(2).classList.contains("has-others")).toBe(false);
    expect(card(2).querySelector(".collab-mark")).toBeNull();
  });
});
