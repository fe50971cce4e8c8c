/**
 * What the board view derives from the board, the scenes, the filter and the outline: scene
 * lookup, group membership, tags, beats by scene, filter matches and the cards' chips. Each is
 * recomputed only when what it depends on changes, so memoised cards keep their inputs.
 */

import { useMemo } from "react";
import { beatsByScene } from "../model/beats";
import type { NormalBeatBoard } from "../model/boardRecords";
import { beatMatchesFilter, boardTags, isBeatFilterActive, type BeatFilter } from "./model/filter";
import { groupMembership } from "./model/groups";
import {
  pageGoalChip,
  sceneChip,
  type BeatOutlinePlace,
  type BoardScene,
  type PageGoalChip,
  type SceneChip,
} from "./boardTexts";

export function useBoardDerived(
  board: NormalBeatBoard,
  scenes: readonly BoardScene[],
  filter: BeatFilter,
  beatOutline: ReadonlyMap<string, BeatOutlinePlace> | undefined,
) {
  const scenesById = useMemo(() => new Map(scenes.map((s) => [s.id, s])), [scenes]);
  const membership = useMemo(() => groupMembership(board), [board]);
  const tags = useMemo(() => boardTags(board), [board]);
  const byScene = useMemo(() => beatsByScene(board), [board]);
  const active = isBeatFilterActive(filter);
  const matching = useMemo(
    () =>
      active
        ? new Set(
            board.beats.filter((b) => beatMatchesFilter(b, filter, membership)).map((b) => b.id),
          )
        : null,
    [active, board.beats, filter, membership],
  );
  const chips = useMemo(() => {
    const map = new Map<string, SceneChip>();
    for (const beat of board.beats) {
      const chip = sceneChip(beat, scenesById);
      if (chip) map.set(beat.id, chip);
    }
    return map;
  }, [board.beats, scenesById]);
  const goalChips = useMemo(() => {
    const map = new Map<string, PageGoalChip>();
    for (const [id, place] of beatOutline ?? []) map.set(id, pageGoalChip(place));
    return map;
  }, [beatOutline]);

  return { scenesById, membership, tags, byScene, matching, chips, goalChips };
}
