/**
 * Comparing two versions of a screenplay element by element: what was added, removed, changed
 * (word by word) or moved, scene by scene; scenes whose numbers changed; and, against a revision
 * pass, changes it does not mark and marks on lines that did not change. Two versions of an
 * element are the same when type, text with cue extensions and the dual-dialogue flag agree.
 */

import { cueWithExtensions } from "../../model/cues";
import type { BrevaneDocument, ScreenplayElement } from "../../model/document";
import { isActBoundary } from "../../model/elementTypes";
import { collectScenes } from "../../model/sceneNumbers";
import { trimWhiteSpace } from "../../model/unicodeText";
import { productionFlags, type ProductionFlag, type SceneMeasure } from "./productionFlags";
import { keptInOrder, wordDiff, type WordChange } from "./wordDiff";

export type ChangeKind = "added" | "removed" | "changed" | "moved";

export interface ChangeEntry {
  kind: ChangeKind;
  element: ScreenplayElement;
  before?: ScreenplayElement;
  words?: WordChange[];
  retyped?: boolean;
}

interface ChangeScene {
  sceneId: string | null;
  heading: string;
  number?: string;
  changes: ChangeEntry[];
}

/** An element listed by a marking check, with the label of its scene. */
interface ElementInScene {
  element: string;
  scene: string;
}

export interface VersionComparison {
  scenes: ChangeScene[];
  counts: Record<ChangeKind, number>;
  flags: ProductionFlag[];
  renumbered: { sceneId: string; before: string; after: string }[];
  changedNotMarked: ElementInScene[];
  markedUnchanged: ElementInScene[];
}

/** The heading of changes before the first scene or after an act boundary. */
const noSceneHeading = "Before the first scene";

/** A cue with its extensions; any other element's text. */
export function comparableText(element: ScreenplayElement): string {
  return element.type === "character"
    ? cueWithExtensions(element.text, element.character_extensions)
    : element.text;
}

function sameContent(a: ScreenplayElement, b: ScreenplayElement): boolean {
  return (
    a.type === b.type &&
    comparableText(a) === comparableText(b) &&
    (a.dual_dialogue === true) === (b.dual_dialogue === true)
  );
}

function hasMarkOfPass(element: ScreenplayElement, passId: number): boolean {
  return (element.revisions ?? []).some((mark) => mark.set === passId);
}

/** The scene (heading id) of each element; act boundaries and what precedes a scene have none. */
function sceneOfEachElement(elements: readonly ScreenplayElement[]): Map<string, string | null> {
  const scenes = new Map<string, string | null>();
  let open: string | null = null;
  for (const element of elements) {
    if (element.type === "scene_heading") open = element.id;
    else if (isActBoundary(element.type)) open = null;
    scenes.set(element.id, isActBoundary(element.type) ? null : open);
  }
  return scenes;
}

/** Ids of elements that stand out of their kept order, within their scene or across scenes. */
function movedElements(
  before: readonly ScreenplayElement[],
  after: readonly ScreenplayElement[],
  sceneBefore: ReadonlyMap<string, string | null>,
  sceneAfter: ReadonlyMap<string, string | null>,
): Set<string> {
  const moved = new Set<string>();
  const beforeIds = new Set(before.map((element) => element.id));
  const headings = (elements: readonly ScreenplayElement[]) =>
    elements.filter((element) => element.type === "scene_heading").map((element) => element.id);
  const headingsBefore = headings(before);
  const keptHeadings = keptInOrder(headings(after), headingsBefore);
  const headingsBeforeSet = new Set(headingsBefore);
  for (const id of headings(after)) {
    if (headingsBeforeSet.has(id) && !keptHeadings.has(id)) moved.add(id);
  }
  const groups = (elements: readonly ScreenplayElement[], scenes: typeof sceneAfter) => {
    const byScene = new Map<string | null, string[]>();
    for (const element of elements) {
      if (element.type === "scene_heading") continue;
      const scene = scenes.get(element.id) ?? null;
      byScene.set(scene, [...(byScene.get(scene) ?? []), element.id]);
    }
    return byScene;
  };
  const groupsBefore = groups(before, sceneBefore);
  for (const [scene, ids] of groups(after, sceneAfter)) {
    const existing = ids.filter((id) => beforeIds.has(id));
    const sameScene = existing.filter((id) => (sceneBefore.get(id) ?? null) === scene);
    const kept = keptInOrder(sameScene, groupsBefore.get(scene) ?? []);
    for (const id of existing) {
      if ((sceneBefore.get(id) ?? null) !== scene || !kept.has(id)) moved.add(id);
    }
  }
  return moved;
}

const sceneKey = (id: string | null) => id ?? "";

/**
 * Compares "before" (none for a first issue) with "after", against a pass when one is given;
 * `measure` gives the scene statistics the production flags are built on.
 */
export function compareVersions(
  beforeDocument: BrevaneDocument | null,
  afterDocument: BrevaneDocument,
  measure: SceneMeasure,
  passId?: number | null,
): VersionComparison {
  const before = beforeDocument?.project.elements ?? [];
  const after = afterDocument.project.elements;
  const beforeById = new Map(before.map((element) => [element.id, element]));
  const afterById = new Map(after.map((element) => [element.id, element]));
  const sceneBefore = sceneOfEachElement(before);
  const sceneAfter = sceneOfEachElement(after);

  // Lines deleted and typed again word for word in the same scene count as the old ones.
  const gone = before.filter((element) => !afterById.has(element.id));
  const pairs = new Map<string, ScreenplayElement>();
  let cursor = 0;
  for (const element of after) {
    if (beforeById.has(element.id)) continue;
    const scene = sceneAfter.get(element.id) ?? null;
    for (let i = cursor; i < gone.length; i += 1) {
      const candidate = gone[i]!;
      if ((sceneBefore.get(candidate.id) ?? null) === scene && sameContent(candidate, element)) {
        pairs.set(element.id, candidate);
        cursor = i + 1;
        break;
      }
    }
  }
  const paired = new Set([...pairs.values()].map((element) => element.id));
  const moved = movedElements(before, after, sceneBefore, sceneAfter);

  const numbersOf = (document: BrevaneDocument | null) =>
    new Map(
      document
        ? collectScenes(
            document.project.elements,
            document.project.settings.auto_scene_numbers === true,
          ).map((scene) => [scene.id, scene.number])
        : [],
    );
  const numbersBefore = numbersOf(beforeDocument);
  const numbersAfter = numbersOf(afterDocument);

  const scenes = new Map<string, ChangeScene>();
  const counts: Record<ChangeKind, number> = { added: 0, removed: 0, changed: 0, moved: 0 };
  const sceneFor = (id: string | null): ChangeScene => {
    const key = sceneKey(id);
    let scene = scenes.get(key);
    if (!scene) {
      const heading = id == null ? null : (afterById.get(id) ?? beforeById.get(id));
      const number = id == null ? undefined : (numbersAfter.get(id) ?? numbersBefore.get(id));
      scene = {
        sceneId: id,
        heading: heading ? headingText(heading) : noSceneHeading,
        ...(number !== undefined && { number }),
        changes: [],
      };
      scenes.set(key, scene);
    }
    return scene;
  };
  const sceneLabel = (id: string | null): string => {
    const heading = id == null ? undefined : afterById.get(id);
    if (id == null || !heading) return noSceneHeading;
    const number = numbersAfter.get(id);
    return number ? `${number} ${headingText(heading)}` : headingText(heading);
  };

  const checkMarks = beforeDocument != null && passId != null;
  const changedNotMarked: ElementInScene[] = [];
  const markedUnchanged: ElementInScene[] = [];
  const firstPosition = new Map<string, number>();
  after.forEach((element, index) => {
    const sceneId = sceneAfter.get(element.id) ?? null;
    if (!firstPosition.has(sceneKey(sceneId))) firstPosition.set(sceneKey(sceneId), index);
    const earlier = beforeById.get(element.id) ?? pairs.get(element.id);
    let entry: ChangeEntry | null = null;
    if (!earlier) entry = { kind: "added", element };
    else if (sameContent(earlier, element)) {
      if (moved.has(element.id)) entry = { kind: "moved", element, before: earlier };
    } else {
      entry = {
        kind: "changed",
        element,
        before: earlier,
        words: wordDiff(comparableText(earlier), comparableText(element)),
        ...(earlier.type !== element.type && { retyped: true }),
      };
    }
    if (entry) {
      sceneFor(sceneId).changes.push(entry);
      counts[entry.kind] += 1;
    }
    if (!checkMarks) return;
    const marked = hasMarkOfPass(element, passId);
    if (entry && (entry.kind === "added" || entry.kind === "changed")) {
      const blankAddition =
        entry.kind === "added" && trimWhiteSpace(comparableText(element)) === "";
      if (!marked && !blankAddition) {
        changedNotMarked.push({ element: element.id, scene: sceneLabel(sceneId) });
      }
    } else if (marked && earlier && !hasMarkOfPass(earlier, passId)) {
      markedUnchanged.push({ element: element.id, scene: sceneLabel(sceneId) });
    }
  });
  for (const element of before) {
    if (afterById.has(element.id) || paired.has(element.id)) continue;
    sceneFor(sceneBefore.get(element.id) ?? null).changes.push({
      kind: "removed",
      element,
    });
    counts.removed += 1;
  }

  const ordered = [...scenes.values()]
    .map((scene, created) => ({ scene, created }))
    .sort((a, b) => {
      const pa = firstPosition.get(sceneKey(a.scene.sceneId)) ?? Infinity;
      const pb = firstPosition.get(sceneKey(b.scene.sceneId)) ?? Infinity;
      return pa === pb ? a.created - b.created : pa - pb;
    })
    .map(({ scene }) => scene);

  const renumbered: VersionComparison["renumbered"] = [];
  for (const [sceneId, number] of numbersAfter) {
    const earlier = numbersBefore.get(sceneId);
    if (number !== undefined && earlier !== undefined && earlier !== number) {
      renumbered.push({ sceneId, before: earlier, after: number });
    }
  }
  return {
    scenes: ordered,
    counts,
    flags: beforeDocument ? productionFlags(beforeDocument, afterDocument, measure) : [],
    renumbered,
    changedNotMarked,
    markedUnchanged,
  };
}

// A heading in capitals; an omitted scene shows the heading it replaced.
function headingText(heading: ScreenplayElement): string {
  return (heading.omitted_scene?.text ?? heading.text).toUpperCase();
}
