/**
 * The details panel's page for one beat: its texts, picture, colour, characters, tags, page
 * goal, scene links, groups and connections. Every keystroke is stored under the field's key.
 */

import { BoardIcon } from "../icons/icons";
import { imageDataUrl } from "../editor/pictures/importPicture";
import { ColorSwatchPicker } from "../kit/ColorSwatchPicker";
import { InspectorAction, InspectorField } from "../kit/InspectorField";
import type { Beat } from "../model/document";
import { beatPicture } from "../model/beats";
import { updateBeat, type NormalBeatBoard } from "../model/boardRecords";
import { groupKindLabel } from "./model/groups";
import type { BoardCommands } from "./boardMenus";
import {
  sceneName,
  untitledBeat,
  type BeatOutlineChange,
  type BeatOutlinePlace,
  type BoardScene,
} from "./boardTexts";
import { PageGoalSection } from "./PageGoalSection";
import { TokenField } from "./TokenField";
import { pressLabel, shortcutKeys } from "../kit/keyboardShortcuts";

export interface BeatDetailsPageProps {
  board: NormalBeatBoard;
  beat: Beat;
  scenes: readonly BoardScene[];
  scenesById: ReadonlyMap<string, BoardScene>;
  characters: readonly string[];
  tags: readonly string[];
  groups: readonly string[];
  outline?: {
    place: BeatOutlinePlace | undefined;
    layers: readonly string[];
    onChange: (beatId: string, change: BeatOutlineChange) => void;
  };
  commands: BoardCommands;
  change: (f: (board: NormalBeatBoard) => NormalBeatBoard, key?: string) => void;
  onJumpToScene: (sceneId: string) => void;
}

export function BeatDetailsPage(props: BeatDetailsPageProps) {
  const { board, beat, commands, scenesById } = props;
  const set = (field: string, fn: (b: Beat) => Beat) =>
    props.change((b) => updateBeat(b, beat.id, fn), `${field}:${beat.id}`);
  const picture = beatPicture(board, beat);
  const pictureUrl = picture ? imageDataUrl(picture) : null;
  const links = beat.scene_ids ?? [];
  const unlinked = props.scenes.filter((s) => !links.includes(s.id));
  const titleOf = (id: string) => board.beats.find((b) => b.id === id)?.title || untitledBeat;
  const incoming = board.connections.filter((c) => c.to === beat.id);
  const outgoing = board.connections.filter((c) => c.from === beat.id);
  return (
    <>
      <h2 className="board-inspector__title">Beat</h2>
      <InspectorField label="Title">
        <input
          className="inspector-title"
          aria-label="Title"
          placeholder="What happens?"
          spellCheck={false}
          value={beat.title}
          onChange={(e) => set("title", (b) => ({ ...b, title: e.target.value }))}
        />
      </InspectorField>
      <InspectorField label="Description">
        <textarea
          aria-label="Description"
          rows={5}
          placeholder="Details, purpose, what changes…"
          spellCheck={false}
          value={beat.body ?? ""}
          onChange={(e) => set("body", (b) => ({ ...b, body: e.target.value }))}
        />
      </InspectorField>
      <InspectorField label="Picture">
        {pictureUrl && (
          <img
            className="board-inspector__picture"
            src={pictureUrl}
            alt={picture?.name ? `Picture: ${picture.name}` : "The beat's picture"}
          />
        )}
        <div className="board-inspector__row">
          <InspectorAction
            icon="image"
            label={picture ? "Change Picture…" : "Add Picture…"}
            title={`A PNG, JPEG or other picture file. With the beat selected, ${shortcutKeys("paste")} pastes a copied picture.`}
            onClick={() => commands.choosePicture(beat.id)}
          />
          {beat.image_id && (
            <InspectorAction
              icon="trash"
              label="Remove"
              onClick={() => commands.removePicture(beat.id)}
            />
          )}
        </div>
      </InspectorField>
      <InspectorField label="Colour">
        <ColorSwatchPicker
          value={beat.color}
          label="Beat colour"
          onChange={(color) => set("color", (b) => ({ ...b, color }))}
        />
      </InspectorField>
      <InspectorField label="Characters">
        <TokenField
          label="Characters"
          values={beat.characters ?? []}
          suggestions={props.characters}
          placeholder="Who is in this beat?"
          onChange={(characters) => set("characters", (b) => ({ ...b, characters }))}
        />
      </InspectorField>
      <InspectorField label="Tags">
        <TokenField
          label="Tags"
          prefix="#"
          values={beat.tags ?? []}
          suggestions={props.tags}
          placeholder="setup, payoff, twist…"
          onChange={(tags) => set("tags", (b) => ({ ...b, tags }))}
        />
      </InspectorField>
      {props.outline && (
        <PageGoalSection
          beatId={beat.id}
          place={props.outline.place}
          layers={props.outline.layers}
          onChange={props.outline.onChange}
        />
      )}
      <InspectorField label="Script">
        {links.length === 0 && <p className="board-inspector__note">Not linked to a scene yet.</p>}
        {links.map((id) => {
          const scene = scenesById.get(id);
          return (
            <div key={id} className="board-inspector__link">
              {scene ? (
                <button
                  type="button"
                  className="link-button"
                  title="Go to this scene in the script"
                  onClick={() => props.onJumpToScene(id)}
                >
                  <BoardIcon name="link" size={12} /> {sceneName(scene)}
                </button>
              ) : (
                <em title="This scene was deleted from the script. Undo in the script brings it back.">
                  <BoardIcon name="linkBroken" size={12} /> Scene no longer in the script
                </em>
              )}
              <button
                type="button"
                aria-label="Unlink this scene"
                title="Unlink (the scene and the beat both stay)"
                onClick={() =>
                  set("unlink", (b) => ({
                    ...b,
                    scene_ids: (b.scene_ids ?? []).filter((s) => s !== id),
                  }))
                }
              >
                ×
              </button>
            </div>
          );
        })}
        {unlinked.length > 0 && (
          <select
            aria-label="Link to a scene"
            value=""
            onChange={(e) => {
              const id = e.target.value;
              if (id) set("link", (b) => ({ ...b, scene_ids: [...(b.scene_ids ?? []), id] }));
            }}
          >
            <option value="">
              {links.length > 0 ? "Link another scene…" : "Link to an existing scene…"}
            </option>
            {unlinked.map((scene) => (
              <option key={scene.id} value={scene.id}>
                {sceneName(scene)}
              </option>
            ))}
          </select>
        )}
        <InspectorAction
          icon="send"
          label="Send to Script…"
          primary={links.length === 0}
          title="Add a new scene for this beat to the script and link them"
          onClick={() => commands.sendToScript(beat.id)}
        />
      </InspectorField>
      {props.groups.length > 0 && (
        <InspectorField label="In">
          <div className="board-inspector__row">
            {props.groups.map((id) => {
              const group = board.groups.find((g) => g.id === id);
              if (!group) return null;
              return (
                <button
                  key={id}
                  type="button"
                  className="board-inspector__chip"
                  onClick={() => commands.select([id])}
                >
                  {group.name || groupKindLabel(group.kind)}
                </button>
              );
            })}
          </div>
        </InspectorField>
      )}
      {incoming.length + outgoing.length > 0 && (
        <InspectorField label="Connections">
          {[
            ...incoming.map((c) => ({ c, other: c.from, arrow: "←" })),
            ...outgoing.map((c) => ({ c, other: c.to, arrow: "→" })),
          ].map(({ c, other, arrow }) => (
            <div key={c.id} className="board-inspector__link">
              <button
                type="button"
                className="link-button"
                onClick={() => commands.select([other])}
              >
                {arrow} {titleOf(other)} {c.label && <em>{c.label}</em>}
              </button>
              <button
                type="button"
                aria-label="Remove this connection"
                onClick={() => commands.deleteIds([c.id])}
              >
                ×
              </button>
            </div>
          ))}
        </InspectorField>
      )}
      <DuplicateDeleteActions commands={commands} ids={[beat.id]} shortcuts />
    </>
  );
}

/** The Duplicate and Delete buttons at the foot of a details page, acting on `ids`. */
export function DuplicateDeleteActions(props: {
  commands: BoardCommands;
  ids: readonly string[];
  /** Names the keyboard shortcuts in the buttons' tips. */
  shortcuts?: boolean;
  deleteLabel?: string;
  deleteTitle?: string;
}) {
  const { commands, ids, shortcuts } = props;
  return (
    <div className="board-inspector__actions">
      <InspectorAction
        icon="duplicate"
        label="Duplicate"
        title={shortcuts ? `Duplicate (${pressLabel({ key: "d", mod: true })})` : undefined}
        onClick={() => commands.duplicate(ids)}
      />
      <InspectorAction
        icon="trash"
        label={props.deleteLabel ?? "Delete"}
        danger
        title={props.deleteTitle ?? (shortcuts ? "Delete (Del)" : undefined)}
        onClick={() => commands.deleteIds(ids)}
      />
    </div>
  );
}
