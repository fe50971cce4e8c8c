/**
 * The breakdown request of a PDF export: one sheet per scene, each with the scene's facts and one
 * box per department that has something in the scene, all as finished texts.
 */

import { builtinTagCategories, tagCategories } from "../../model/castList";
import type { Breakdown, TagItem, TagMarkShape } from "../../model/document";
import { trimWhiteSpace, whiteSpaceClass } from "../../model/unicodeText";
import type {
  BreakdownBoxRequest,
  BreakdownRequest,
  BreakdownSheetRequest,
} from "../../model/breakdownRequest";
import type { SceneBreakdown } from "./breakdownScenes";
import { pageListText } from "../reports/reports";
import { eighthsText, sceneNumberLabel } from "../../pagination/sceneHeading";

const blankRun = new RegExp(`[${whiteSpaceClass}]+`, "gu");
const hasText = new RegExp(`[^${whiteSpaceClass}]`, "u");

/** An item as a box lists it: its name, and its notes on one line in parentheses. */
function breakdownEntry(item: TagItem): string {
  const notes = item.notes ?? "";
  if (!hasText.test(notes)) return item.name;
  return `${item.name} (${trimWhiteSpace(notes).replace(blankRun, " ")})`;
}

function box(
  name: string,
  color: string,
  mark: TagMarkShape | undefined,
  entries: string[],
): BreakdownBoxRequest {
  const made: BreakdownBoxRequest = { name, color, entries };
  if (mark && mark !== "highlight") made.mark = mark;
  return made;
}

/** The request for `scenes`, titled `title` and dated `date`. */
export function buildBreakdownSheets(
  scenes: readonly SceneBreakdown[],
  breakdown: Breakdown,
  title: string,
  date: string,
): BreakdownRequest {
  const categories = tagCategories(breakdown);
  const cast = categories.find((category) => category.id === "cast") ?? builtinTagCategories[0]!;
  const sheets = scenes.map((scene): BreakdownSheetRequest => {
    const { card } = scene;
    const boxes: BreakdownBoxRequest[] = [];
    if (!card.omitted) {
      if (scene.cast.length > 0) boxes.push(box(cast.name, cast.color, cast.mark, scene.cast));
      for (const category of categories) {
        const items = category.id === "cast" ? [] : (scene.items.get(category.id) ?? []);
        if (items.length === 0) continue;
        boxes.push(box(category.name, category.color, category.mark, items.map(breakdownEntry)));
      }
    }
    return {
      sceneNumber: sceneNumberLabel(card),
      intExt: card.parts.intro,
      location: card.omitted ? "OMITTED" : card.parts.location.toLocaleUpperCase(),
      time: card.parts.time.toLocaleUpperCase(),
      length: eighthsText(card.eighths),
      pages: pageListText(scene.pages),
      synopsis: trimWhiteSpace(card.synopsis),
      boxes,
    };
  });
  return { title, date, sheets };
}
