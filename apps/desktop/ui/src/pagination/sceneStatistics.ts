/**
 * `sceneStatistics`: the per-scene facts the planning views show and sort by, from one run of
 * the paginator over the script with the document's own pagination options, so that pages and
 * lengths agree with the printed script.
 */

import type { ScreenplayElement } from "../model/document";
import type { ElementFormats } from "../model/elementFormats";
import { paginationOptions } from "../model/pageBands";
import { collectScenes, type SceneEntry } from "../model/sceneNumbers";
import type { DocumentSettings } from "../model/settings";
import { characterNameKey } from "../model/cues";
import { trimWhiteSpace, trimWhiteSpaceEnd } from "../model/unicodeText";
import { paginateScript, type PaginationOptions, type PaginationResult } from "./paginate";
import { countTextWords, parseSceneHeading, type SceneHeadingParts } from "./sceneHeading";

/** The facts of one scene. */
export interface SceneStats {
  id: string;
  /** Position among the scene headings, from 0. */
  index: number;
  number?: string;
  numberStored?: boolean;
  heading: string;
  parts: SceneHeadingParts;
  synopsis: string;
  color?: string;
  characters: string[];
  preview: string;
  page: number;
  eighths: number;
  words: number;
  searchText: string;
  omitted?: true;
}

/** The longest preview, in UTF-16 code units, before "…". */
const previewLimit = 320;

/** True for the elements that end a scene's lines. */
function endsScene(element: ScreenplayElement | undefined): boolean {
  const type = element?.type;
  return type === "scene_heading" || type === "new_act" || type === "end_of_act";
}

/** Row positions of the elements in a pagination, counted from the top of page 1. */
interface ScriptRows {
  rowsPerPage: number;
  pageCount: number;
  /** Row of element i's start; 0 for an element the paginator did not place. */
  rowOf(index: number): number;
  /** Page (from 1) of element i's start; 1 when not placed. */
  pageOfStart(index: number): number;
  /** The row just past the script's last line. */
  endRow: number;
}

/** The rows of `pagination`. */
export function scriptRows(pagination: PaginationResult): ScriptRows {
  const rowsPerPage = Math.max(1, pagination.rowsPerPage);
  const starts = pagination.elementStarts;
  return {
    rowsPerPage,
    pageCount: pagination.pageCount,
    rowOf: (i) => {
      const start = starts[i];
      return start ? start.page * rowsPerPage + start.row : 0;
    },
    pageOfStart: (i) => {
      const start = starts[i];
      return start ? start.page + 1 : 1;
    },
    endRow: Math.max(0, (pagination.pageCount - 1) * rowsPerPage + pagination.lastPageRows),
  };
}

const joinedWithSpace = new Set(["dialogue", "parenthetical", "lyrics"]);

function previewOf(lines: readonly ScreenplayElement[]): string {
  let preview = "";
  for (const line of lines) {
    const text = trimWhiteSpace(line.text);
    if (text === "") continue;
    const piece = line.type === "character" ? `${characterNameKey(line.text)}:` : text;
    if (preview !== "") preview += joinedWithSpace.has(line.type) ? " " : "\n";
    preview += piece;
    if (preview.length >= previewLimit) break;
  }
  if (preview.length <= previewLimit) return preview;
  return `${trimWhiteSpaceEnd(preview.slice(0, previewLimit))}…`;
}

function charactersOf(lines: readonly ScreenplayElement[]): string[] {
  const names: string[] = [];
  for (const line of lines) {
    if (line.type !== "character") continue;
    const name = characterNameKey(line.text).toLocaleUpperCase();
    if (name !== "" && !names.includes(name)) names.push(name);
  }
  return names;
}

/**
 * One record per scene heading of `elements`, in script order. `scenes` is the scene list
 * (one entry per heading) whose numbers label the scenes; `options` are the document's
 * pagination options.
 */
export function sceneStatistics(
  elements: readonly ScreenplayElement[],
  scenes: readonly Pick<SceneEntry, "number" | "numberStored">[],
  pageSize: string,
  formats?: ElementFormats,
  options: PaginationOptions = {},
): SceneStats[] {
  if (!elements.some((element) => element.type === "scene_heading")) return [];
  const rows = scriptRows(paginateScript(elements, pageSize, options, formats));
  const stats: SceneStats[] = [];
  for (let i = 0; i < elements.length; i += 1) {
    const element = elements[i]!;
    if (element.type !== "scene_heading") continue;
    let end = i + 1;
    while (end < elements.length && !endsScene(elements[end])) end += 1;
    const omitted = element.omitted_scene;
    const lines = omitted ? (omitted.elements ?? []) : elements.slice(i + 1, end);
    const heading = omitted ? omitted.text : element.text;
    const endRow = end < elements.length ? rows.rowOf(end) : rows.endRow;
    const eighths = Math.max(1, Math.round(((endRow - rows.rowOf(i)) / rows.rowsPerPage) * 8));
    const synopsis = element.synopsis ?? "";
    const search = [heading, synopsis, ...lines.map((line) => line.text)];
    if (omitted) search.push("omitted");
    const record: SceneStats = {
      id: element.id,
      index: stats.length,
      heading,
      parts: parseSceneHeading(heading),
      synopsis,
      characters: charactersOf(lines),
      preview: previewOf(lines),
      page: rows.pageOfStart(i),
      eighths,
      words: lines.reduce((sum, line) => sum + countTextWords(line.text), countTextWords(heading)),
      searchText: search.join("\n").toLocaleLowerCase(),
    };
    const entry = scenes[stats.length];
    if (entry?.number) {
      record.number = entry.number;
      record.numberStored = entry.numberStored === true;
    }
    if (element.scene_color) record.color = element.scene_color;
    if (omitted) record.omitted = true;
    stats.push(record);
  }
  return stats;
}

/** `sceneStatistics` of a script under its document's settings: their scene numbers and pages. */
export function documentSceneStatistics(
  elements: readonly ScreenplayElement[],
  settings: DocumentSettings,
): SceneStats[] {
  return sceneStatistics(
    elements,
    collectScenes(elements, settings.auto_scene_numbers === true),
    settings.page_size,
    settings.element_formats,
    paginationOptions(settings),
  );
}
