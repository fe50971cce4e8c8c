import { describe, expect, it } from "vitest";
import { createEmptyDocument, newElement } from "../model/document";
import { mayDrawBoxes } from "./replacedCharacters";

describe("mayDrawBoxes", () => {
  it.each<[string, boolean]>([
    ["INT. CAFÉ – NIGHT", false],
    ["“Naïve,” she says… — 10 € ™ Œuvre ž", false],
    ["నమస్తే", true],
    ["שלום", true],
    ["Look 😀 here", true],
    ["A \u0378 B", true],
    ["e\u0301", true],
  ])("%j → %s", (text, expected) => {
    const document = createEmptyDocument("Heist");
    document.project.elements = [newElement("action", text)];
    expect(mayDrawBoxes(document)).toBe(expected);
  });
});
