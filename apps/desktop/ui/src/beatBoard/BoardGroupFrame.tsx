/**
 * A group on the board: a tinted frame whose header band is its handle, with a resize corner.
 * Structure steps show their number and the ⓘ and + tools; a circle's hub is a dashed round box
 * with a ring handle. Memoised like the cards.
 */

import { memo, useRef } from "react";
import { BoardIcon } from "../icons/icons";
import type { BeatGroup } from "../model/document";
import { boardGroupKinds, groupKindLabel } from "./model/groups";
import type { BoardRect } from "../model/boardRects";
import { structureHubInfo, structureStepInfo } from "./model/structureRefs";
import { BeatTitleField, type CommitHow } from "./BeatFields";
import { useColorProperty } from "./boardColor";

interface BoardGroupFrameProps {
  group: BeatGroup;
  rect: BoardRect;
  selected: boolean;
  dimmed: boolean;
  editing: boolean;
  stepNumber?: number;
  /** True for the steps of a circle placement. */
  inCircle: boolean;
  popoverOpen: boolean;
  onCommitName: (id: string, text: string, how: CommitHow) => void;
  onAddToStep: (id: string) => void;
  onToggleAbout: (id: string) => void;
}

const plainTip = "Drag to move the group with its beats. Double-click to rename.";
const circleTip = "Drag to move the whole circle. Double-click to rename.";

function BoardGroupFrameView(props: BoardGroupFrameProps) {
  const { group, rect, editing } = props;
  const ref = useRef<HTMLDivElement>(null);
  useColorProperty(ref, "--beat-c", group.color);
  const step = structureStepInfo(group);
  const hub = step ? undefined : structureHubInfo(group);
  const kind = (boardGroupKinds as readonly string[]).includes(group.kind) ? group.kind : "custom";
  const classes = [
    "board-group",
    `board-group--${kind}`,
    step ? "board-group--step" : "",
    hub ? "board-group--hub" : "",
    group.color ? "board-group--colored" : "",
    props.selected ? "is-selected" : "",
    props.dimmed ? "is-dimmed" : "",
  ];
  const shownName = group.name || step?.step.name || "";
  const tip = hub
    ? "Drag to move the whole circle. Double-click to write a name."
    : props.inCircle
      ? circleTip
      : plainTip;
  const nameField = (
    <BeatTitleField
      initial={group.name}
      placeholder={hub ? hub.hub.placeholder : "Group name"}
      label="Group name"
      singleLine
      className="board-group__name-field"
      onCommit={(text, how) => props.onCommitName(group.id, text, how)}
    />
  );
  return (
    <div
      ref={ref}
      className={classes.filter(Boolean).join(" ")}
      style={{ left: rect.x, top: rect.y, width: rect.width, height: rect.height }}
    >
      <div
        className="board-group__header"
        data-item-id={group.id}
        data-item-kind="group"
        title={tip}
      >
        {step && props.stepNumber !== undefined && (
          <span className="board-group__number" title={step.template.name}>
            {props.stepNumber}
          </span>
        )}
        {hub ? (
          <span className="board-group__kind">{hub.template.name}</span>
        ) : (
          !step && <span className="board-group__kind">{groupKindLabel(group.kind)}</span>
        )}
        {editing ? (
          nameField
        ) : (
          <span className={group.name ? "board-group__name" : "board-group__name is-empty"}>
            {hub ? group.name || hub.hub.placeholder : shownName || "Untitled"}
          </span>
        )}
        {step && (
          <span className="board-group__tools">
            <button
              type="button"
              className="board-group__tool"
              data-board-button=""
              aria-label={`About ${step.step.name}`}
              aria-pressed={props.popoverOpen}
              title="What goes in this step"
              onClick={() => props.onToggleAbout(group.id)}
            >
              <BoardIcon name="info" size={14} />
            </button>
            <button
              type="button"
              className="board-group__tool"
              data-board-button=""
              aria-label={`Add a beat to ${shownName}`}
              title="Add a beat to this step"
              onClick={() => props.onAddToStep(group.id)}
            >
              <BoardIcon name="plus" size={14} />
            </button>
          </span>
        )}
      </div>
      {hub ? (
        <span
          className="board-group__ring"
          data-handle="ring"
          data-item-id={group.id}
          data-item-kind="group"
          title="Drag to make the circle bigger or smaller"
        />
      ) : (
        <span
          className="board-group__resize"
          data-handle="resize"
          data-item-id={group.id}
          data-item-kind="group"
          title="Drag to resize"
        />
      )}
    </div>
  );
}

export const BoardGroupFrame = memo(BoardGroupFrameView);
