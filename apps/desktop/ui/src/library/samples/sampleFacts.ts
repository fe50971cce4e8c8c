// What the Sample Scripts dialog tells about a sample: short facts on what the script contains,
// and the elements of the page that holds its first scene.

import type { BrevaneDocument, ScreenplayElement } from "../../model/document";
import { resolveElementFormat } from "../../model/elementFormats";
import { elementTypeLabels } from "../../model/elementTypes";
import { paginationOptions } from "../../model/pageBands";
import { paginateScript } from "../../pagination";

/** `count` and the noun, singular for exactly one. */
const counted = (count: number, one: string, many: string) =>
  `${count} ${count === 1 ? one : many}`;

/** The short fact texts shown for a sample, each only when it applies. */
export function sampleFacts(document: BrevaneDocument): string[] {
  const project = document.project;
  const { elements, settings } = project;
  const ofType = (type: ScreenplayElement["type"]) =>
    elements.filter((element) => element.type === type).length;
  const facts = [counted(ofType("scene_heading"), "scene", "scenes")];

  const doubled = (["dialogue", "action"] as const).filter(
    (type) => resolveElementFormat(settings, type).line_spacing > 1,
  );
  if (doubled.length > 0)
    facts.push(
      `Double-spaced ${doubled.map((type) => elementTypeLabels[type].toLowerCase()).join(" and ")}`,
    );
  if (resolveElementFormat(settings, "character").alignment === "center")
    facts.push("Stage play layout");

  const acts = ofType("new_act");
  if (acts > 0) facts.push(counted(acts, "act", "acts"));
  const beats = project.beat_board?.beats ?? [];
  if (beats.length > 0) {
    const paired = beats.filter((beat) =>
      (beat.tags ?? []).some((tag) => tag === "setup" || tag === "payoff"),
    ).length;
    facts.push(
      `Beat Board: ${counted(beats.length, "beat", "beats")}` +
        (paired > 0 ? `, ${paired} setups and payoffs` : ""),
    );
  }
  const outline = project.outline?.length ?? 0;
  if (outline > 0) facts.push(`Outline: ${counted(outline, "item", "items")}`);
  const cast = project.characters?.length ?? 0;
  if (cast > 0) facts.push(counted(cast, "character", "characters"));
  const notes = project.notes?.length ?? 0;
  if (notes > 0) facts.push(notes === 1 ? "A TovikNote" : `${notes} TovikNotes`);
  const tagged = project.breakdown?.items?.length ?? 0;
  if (tagged > 0) facts.push(`Breakdown: ${counted(tagged, "tagged item", "tagged items")}`);
  const passes = settings.revisions?.sets?.length ?? 0;
  if (passes > 0) facts.push(counted(passes, "revision pass", "revision passes"));
  const issues = project.issues?.length ?? 0;
  if (issues > 0) facts.push(`Revision archive: ${counted(issues, "issue", "issues")}`);
  if (elements.some((element) => (element.page_locks ?? []).length > 0)) facts.push("Locked pages");
  if (elements.some((element) => element.omitted_scene)) facts.push("An omitted scene");
  if ((project.images?.length ?? 0) > 0 || elements.some((element) => element.image))
    facts.push("A storyboard picture");
  if ((settings.watermark ?? "").trim() !== "") facts.push("Watermark");
  if (settings.page_numbers) facts.push("Page numbers");
  return facts;
}

/**
 * The elements of the page that holds the first scene heading (or the first element when there
 * is none). A break inside an element counts as starting at that element.
 */
export function sampleFirstPageElements(document: BrevaneDocument): ScreenplayElement[] {
  const { elements, settings } = document.project;
  const anchor = Math.max(
    elements.findIndex((element) => element.type === "scene_heading"),
    0,
  );
  const { breaks } = paginateScript(
    elements,
    settings.page_size,
    paginationOptions(settings),
    settings.element_formats,
  );
  const starts = breaks.map((record) => record.elementIndex);
  const start = starts.filter((index) => index <= anchor).at(-1) ?? 0;
  const end = starts.find((index) => index > start) ?? elements.length;
  return elements.slice(start, end);
}
