/**
 * What applying the Scene Numbers dialog and numbering one scene do to the scene numbers and the
 * settings, as plans the frame then carries out: the numbers go to the editor in one transaction
 * (so one Undo takes them back), the settings into the document.
 */

import { dropAutoSceneNumbers, fillSceneNumbers, renumberScenes } from "../../model/sceneNumbers";
import { defaultSceneNumberDisplay } from "../../model/pageBands";
import type { DocumentSettings, SceneNumberDisplay } from "../../model/settings";
import type { SceneNumbersResult } from "../scenes/SceneNumbersDialog";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/** What applying the dialog changes. */
interface SceneNumbersPlan {
  /** The stored number of every scene afterwards, or null when no number changes. */
  numbers: (string | null)[] | null;
  settings: DocumentSettings;
  status: string;
}

const sameDisplay = (a: SceneNumberDisplay, b: SceneNumberDisplay) =>
  a.left === b.left &&
  a.right === b.right &&
  a.left_position === b.left_position &&
  a.right_position === b.right_position;

/** The settings with `display`: removed when it is the default, else stored when it changed. */
function withDisplay(
  settings: DocumentSettings,
  current: SceneNumberDisplay,
  display: SceneNumberDisplay,
): DocumentSettings {
  const { scene_number_display: _old, ...rest } = settings;
  if (sameDisplay(display, defaultSceneNumberDisplay)) return rest;
  if (sameDisplay(current, display)) return settings;
  return { ...rest, scene_number_display: { ...display } };
}

/**
 * The plan of the dialog's `result` over the scenes' stored numbers (`stored`, one per scene),
 * the settings and the display now in force.
 */
export function planSceneNumbers(
  result: SceneNumbersResult,
  stored: readonly (string | null)[],
  settings: DocumentSettings,
  currentDisplay: SceneNumberDisplay,
): SceneNumbersPlan {
  const automatic = result.action === "number" && result.automatic;
  const wasAutomatic = settings.auto_scene_numbers === true;
  const { auto_scene_numbers: _auto, ...rest } = withDisplay(
    settings,
    currentDisplay,
    result.display,
  );
  const next: DocumentSettings = automatic ? { ...rest, auto_scene_numbers: true } : rest;
  if (stored.length === 0) {
    return {
      numbers: null,
      settings: next,
      status: automatic
        ? "Scenes will be numbered automatically as you write."
        : "Add a scene heading to number scenes.",
    };
  }
  if (result.action === "remove") {
    return { numbers: stored.map(() => null), settings: next, status: "Removed scene numbers." };
  }
  if (result.automatic) {
    const numbers = dropAutoSceneNumbers(stored);
    if (result.options.start !== 1 && numbers[0] == null) {
      numbers[0] = String(result.options.start);
    }
    return {
      numbers,
      settings: next,
      status: "Scenes are numbered automatically. Numbers you type, like 2A, are kept.",
    };
  }
  const filled = wasAutomatic ? fillSceneNumbers(stored, true) : [...stored];
  return {
    numbers: renumberScenes(filled, result.options),
    settings: next,
    status: `Numbered scenes. Undo with ${shortcutKeys("undo")}.`,
  };
}

/** What numbering one scene does: the number to store (null removes it) and the status. */
interface OneSceneNumberPlan {
  number: string | null;
  status: string;
}

/**
 * Numbering scene `position` with `number` (normalised, or null to remove): null when it equals
 * the number the scene has now (its stored one, or the automatic one it shows).
 */
export function planOneSceneNumber(
  position: number,
  number: string | null,
  stored: string | null,
  shown: string | null,
  automatic: boolean,
): OneSceneNumberPlan | null {
  if (number === stored || (number !== null && number === shown)) return null;
  const scene = position + 1;
  if (number !== null) return { number, status: `Scene ${scene} is now scene ${number}.` };
  return {
    number: null,
    status: automatic
      ? `Scene ${scene} is numbered automatically again.`
      : `Removed the number from scene ${scene}.`,
  };
}
