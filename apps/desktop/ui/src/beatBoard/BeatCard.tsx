/**
 * A beat on the board: title, the start of its description, an optional picture and a line of
 * facts, with the connect and resize handles. Memoised: a card renders again only when one of
 * its inputs changes, so dragging one card leaves the others alone.
 */

import { memo, useRef } from "react";
import { BoardIcon } from "../icons/icons";
import { imageDataUrl } from "../editor/pictures/importPicture";
import type { Beat, EmbeddedImage } from "../model/document";
import type { BoardRect } from "../model/boardRects";
import { BeatDescriptionField, BeatTitleField, type CommitHow } from "./BeatFields";
import { untitledBeat, type PageGoalChip, type SceneChip } from "./boardTexts";
import { useColorProperty } from "./boardColor";

export type EditingPart = "title" | "body";

/** Another writer who selected the item. */
export interface RemoteWriter {
  name: string;
  color: string;
}

interface BeatCardProps {
  beat: Beat;
  rect: BoardRect;
  selected: boolean;
  dimmed: boolean;
  moving: boolean;
  target: boolean;
  editing: EditingPart | null;
  placeholder?: string;
  chip?: SceneChip;
  goalChip?: PageGoalChip;
  picture?: EmbeddedImage;
  remote?: readonly RemoteWriter[];
  onCommitTitle: (id: string, text: string, how: CommitHow) => void;
  onCommitBody: (id: string, text: string) => void;
  onOpenScene: (id: string) => void;
}

/** The id of a beat's title, which the canvas names as its active item while the beat is chosen. */
export function beatTitleId(beatId: string): string {
  return `beat-title-${beatId}`;
}

function initials(name: string): string {
  return name
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((part) => part[0]!.toUpperCase())
    .join("");
}

function BeatCardView(props: BeatCardProps) {
  const { beat, rect, editing, chip, goalChip, remote } = props;
  const ref = useRef<HTMLDivElement>(null);
  useColorProperty(ref, "--beat-c", beat.color);
  useColorProperty(ref, "--remote-color", remote?.[0]?.color);
  const picture = props.picture ? imageDataUrl(props.picture) : null;
  const characters = beat.characters ?? [];
  const tags = beat.tags ?? [];
  const facts = !editing && (chip || goalChip || characters.length > 0 || tags.length > 0);
  const classes = [
    "beat-card",
    beat.color ? "beat-card--colored" : "",
    props.selected ? "is-selected" : "",
    props.dimmed ? "is-dimmed" : "",
    props.moving ? "is-moving" : "",
    props.target ? "is-target" : "",
    editing ? "is-editing" : "",
    remote && remote.length > 0 ? "is-remote" : "",
  ];
  const title = beat.title || untitledBeat;
  return (
    <div
      ref={ref}
      className={classes.filter(Boolean).join(" ")}
      data-item-id={beat.id}
      data-item-kind="beat"
      role="group"
      aria-label={`Beat: ${title}`}
      style={{ left: rect.x, top: rect.y, width: rect.width, height: rect.height }}
    >
      {editing === "title" ? (
        <BeatTitleField
          initial={beat.title}
          placeholder={props.placeholder ?? "Type a beat…"}
          label="Beat title"
          onCommit={(text, how) => props.onCommitTitle(beat.id, text, how)}
        />
      ) : (
        // The card holds other controls (the scene chip), so its title carries the chosen state.
        <div
          id={beatTitleId(beat.id)}
          className={beat.title ? "beat-card__title" : "beat-card__title is-untitled"}
          role="button"
          aria-pressed={props.selected}
        >
          {title}
        </div>
      )}
      {editing === "body" ? (
        <BeatDescriptionField
          initial={beat.body ?? ""}
          onCommit={(text) => props.onCommitBody(beat.id, text)}
        />
      ) : (
        beat.body && editing !== "title" && <div className="beat-card__body">{beat.body}</div>
      )}
      {picture && (
        <div className="beat-card__picture">
          <img
            src={picture}
            alt={props.picture?.name ? `Picture: ${props.picture.name}` : "Picture"}
            draggable={false}
          />
        </div>
      )}
      {facts && (
        <div className="beat-card__facts">
          {chip && (
            <button
              type="button"
              className={chip.missing ? "beat-card__scene is-missing" : "beat-card__scene"}
              title={chip.title}
              data-handle="scene"
              onClick={() => props.onOpenScene(beat.id)}
            >
              <BoardIcon name={chip.missing ? "linkBroken" : "link"} size={11} />
              <span>{chip.label}</span>
            </button>
          )}
          {goalChip && (
            <span
              className={goalChip.over ? "beat-card__goal is-over" : "beat-card__goal"}
              title={goalChip.title}
            >
              {goalChip.label}
            </span>
          )}
          {characters.length > 0 && (
            <span className="beat-card__characters">{characters.join(", ")}</span>
          )}
          {tags.map((tag) => (
            <span key={tag} className="beat-card__tag">
              #{tag}
            </span>
          ))}
        </div>
      )}
      {remote && remote.length > 0 && (
        <span
          className="beat-card__remote"
          aria-label={`Selected by ${remote.map((writer) => writer.name).join(", ")}`}
        >
          {remote.map((writer) => initials(writer.name)).join(" ")}
        </span>
      )}
      {!editing && (
        <>
          <span
            className="beat-card__connect"
            data-handle="connect"
            title="Drag to another beat to connect them"
          />
          <span className="beat-card__resize" data-handle="resize" title="Drag to resize" />
        </>
      )}
    </div>
  );
}

export const BeatCard = memo(BeatCardView);
