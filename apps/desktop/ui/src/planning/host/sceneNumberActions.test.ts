import { describe, expect, it } from "vitest";
import { defaultSceneNumberDisplay } from "../../model/pageBands";
import type { DocumentSettings } from "../../model/settings";
import type { SceneNumbersResult } from "../scenes/SceneNumbersDialog";
import { planOneSceneNumber, planSceneNumbers } from "./sceneNumberActions";

const display = { ...defaultSceneNumberDisplay };
const settings: DocumentSettings = { page_size: "letter" } as DocumentSettings;
const number = (
  options: Partial<Extract<SceneNumbersResult, { action: "number" }>["options"]> = {},
  automatic = false,
): SceneNumbersResult => ({
  action: "number",
  automatic,
  display,
  options: { start: 1, fromIndex: 0, keepExisting: true, scheme: "1A", ...options },
});

describe("applying the Scene Numbers dialog", () => {
  it.each([
    [
      "locked from 1 without keeping",
      number({ keepExisting: false }),
      [null, "7", null],
      ["1", "2", "3"],
    ],
    ["locked keeping numbers", number(), ["1", null, "2"], ["1", "1A", "2"]],
    [
      "locked from the second scene",
      number({ fromIndex: 1, start: 5, keepExisting: false }),
      [null, null, null],
      [null, "5", "6"],
    ],
    ["automatic starting at 5", number({ start: 5 }, true), [null, null, null], ["5", null, null]],
    ["automatic keeps lettered numbers", number({}, true), ["1", "2A", "3"], [null, "2A", null]],
    ["remove", { action: "remove", display } as SceneNumbersResult, ["1", "2A"], [null, null]],
  ])("%s", (_name, result, stored, numbers) => {
    expect(planSceneNumbers(result, stored, settings, display).numbers).toEqual(numbers);
  });

  it("makes automatic numbers stored before a locked renumber", () => {
    const auto = { ...settings, auto_scene_numbers: true };
    const plan = planSceneNumbers(
      number({ fromIndex: 2, start: 9, keepExisting: false }),
      [null, "4", null],
      auto,
      display,
    );
    expect(plan.numbers).toEqual(["1", "4", "9"]);
    expect(plan.settings).not.toHaveProperty("auto_scene_numbers");
    expect(plan.status).toBe("Numbered scenes. Undo with Ctrl+Z.");
  });

  it("stores the display only when it changed, and never the defaults", () => {
    const moved = { ...display, left_position: 1 };
    const stored = { ...settings, scene_number_display: { ...display } };
    expect(planSceneNumbers(number(), ["1"], stored, display).settings).not.toHaveProperty(
      "scene_number_display",
    );
    expect(
      planSceneNumbers({ ...number(), display: moved }, ["1"], settings, display).settings
        .scene_number_display,
    ).toEqual(moved);
    const current = { ...settings, scene_number_display: { left: false } };
    const kept = planSceneNumbers(
      { ...number(), display: { ...display, left: false } },
      ["1"],
      current,
      { ...display, left: false },
    );
    expect(kept.settings.scene_number_display).toEqual({ left: false });
  });

  it.each([
    [true, "Scenes will be numbered automatically as you write."],
    [false, "Add a scene heading to number scenes."],
  ])("without scenes (automatic %s) only reports", (automatic, status) => {
    const plan = planSceneNumbers(number({}, automatic), [], settings, display);
    expect(plan.numbers).toBeNull();
    expect(plan.status).toBe(status);
    expect(plan.settings.auto_scene_numbers).toBe(automatic ? true : undefined);
  });
});

describe("numbering one scene", () => {
  it.each([
    ["12A", null, null, false, "Scene 3 is now scene 12A."],
    [null, "4", "4", true, "Scene 3 is numbered automatically again."],
    [null, "4", "4", false, "Removed the number from scene 3."],
    ["4", "4", "4", false, null],
    ["3", null, "3", true, null],
    [null, null, "3", true, null],
  ])("%j over stored %j (shown %j, automatic %s): %j", (typed, stored, shown, auto, status) => {
    expect(planOneSceneNumber(2, typed, stored, shown, auto)?.status ?? null).toBe(status);
  });
});
