/**
 * Everything drawn on the board's world layer, bottom to top: the shape lines of placed
 * structures, groups, connections with their labels, and the beat cards. Memoised on its inputs and never given the view, so panning and
 * zooming do not render it again.
 */

import { memo, useMemo } from "react";
import type { Beat, BeatGroup } from "../model/document";
import { beatPicture } from "../model/beats";
import type { NormalBeatBoard } from "../model/boardRecords";
import type { BoardRect } from "../model/boardRects";
import { circleOf } from "./model/rings";
import { stepNumbers } from "./model/stepGrid";
import { structureInstanceOf } from "./model/structureRefs";
import type { CommitHow } from "./BeatFields";
import { BeatCard, type EditingPart, type RemoteWriter } from "./BeatCard";
import { BoardConnections, type DrawnConnection } from "./BoardConnections";
import { BoardGroupFrame } from "./BoardGroupFrame";
import { StructureLines } from "./StructureLines";
import type { PageGoalChip, SceneChip } from "./boardTexts";

export interface BoardEditing {
  id: string;
  part: EditingPart | "name";
}

interface BoardWorldProps {
  board: NormalBeatBoard;
  rects: ReadonlyMap<string, BoardRect> | null;
  selection: ReadonlySet<string>;
  matching: ReadonlySet<string> | null;
  filterGroup: string | null;
  editing: BoardEditing | null;
  pendingId: string | null;
  target: string | null;
  drawing: DrawnConnection | null;
  chips: ReadonlyMap<string, SceneChip>;
  goalChips: ReadonlyMap<string, PageGoalChip>;
  remote: ReadonlyMap<string, readonly RemoteWriter[]>;
  popover: string | null;
  onCommitTitle: (id: string, text: string, how: CommitHow) => void;
  onCommitBody: (id: string, text: string) => void;
  onCommitName: (id: string, text: string, how: CommitHow) => void;
  onOpenScene: (beatId: string) => void;
  onAddToStep: (groupId: string) => void;
  onToggleAbout: (groupId: string) => void;
}

function circleSteps(groups: readonly BeatGroup[]): Set<string> {
  const ids = new Set<string>();
  const seen = new Set<string>();
  for (const g of groups) {
    const instance = structureInstanceOf(g);
    if (!instance || seen.has(instance)) continue;
    seen.add(instance);
    const circle = circleOf(groups, instance);
    if (circle) for (const step of circle.steps) ids.add(step.id);
  }
  return ids;
}

function BoardWorldView(props: BoardWorldProps) {
  const { board, rects, selection, matching, editing } = props;
  const numbers = useMemo(() => stepNumbers(board.groups), [board.groups]);
  const inCircle = useMemo(() => circleSteps(board.groups), [board.groups]);
  const rectOf = useMemo(() => {
    const byId = new Map<string, Beat>(board.beats.map((b) => [b.id, b]));
    return (id: string): BoardRect | undefined => rects?.get(id) ?? byId.get(id);
  }, [board.beats, rects]);
  return (
    <>
      <StructureLines groups={board.groups} rects={rects} />
      {board.groups.map((group) => (
        <BoardGroupFrame
          key={group.id}
          group={group}
          rect={rects?.get(group.id) ?? group}
          selected={selection.has(group.id)}
          dimmed={!!props.filterGroup && props.filterGroup !== group.id}
          editing={editing?.id === group.id}
          stepNumber={numbers.get(group.id)}
          inCircle={inCircle.has(group.id)}
          popoverOpen={props.popover === group.id}
          onCommitName={props.onCommitName}
          onAddToStep={props.onAddToStep}
          onToggleAbout={props.onToggleAbout}
        />
      ))}
      <BoardConnections
        connections={board.connections}
        rectOf={rectOf}
        selected={selection}
        matching={matching}
        drawing={props.drawing}
      />
      {board.beats.map((beat) => {
        const pending = beat.id === props.pendingId;
        const part = pending ? "title" : editing?.id === beat.id ? editing.part : null;
        return (
          <BeatCard
            key={beat.id}
            beat={beat}
            rect={rects?.get(beat.id) ?? beat}
            selected={pending || selection.has(beat.id)}
            dimmed={matching !== null && !matching.has(beat.id)}
            moving={!!rects?.has(beat.id) && !pending}
            target={props.target === beat.id}
            editing={part === "name" ? null : part}
            chip={props.chips.get(beat.id)}
            goalChip={props.goalChips.get(beat.id)}
            picture={beatPicture(board, beat)}
            remote={props.remote.get(beat.id)}
            onCommitTitle={props.onCommitTitle}
            onCommitBody={props.onCommitBody}
            onOpenScene={props.onOpenScene}
          />
        );
      })}
    </>
  );
}

export const BoardWorld = memo(BoardWorldView);
