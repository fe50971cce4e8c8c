// The Characters dialog's details of the selected character: its facts, name and rename, profile
// fields, options, scenes and actions, and the colour swatch style its list entry shares.

import { useState, type CSSProperties } from "react";
import { ColorSwatchPicker } from "../../kit/ColorSwatchPicker";
import { isBeatColor } from "../../kit/beatColors";
import { tidyCharacterName } from "../../editor/scenes/characterCommands";
import { isHexColor } from "../../model/colors";
import { characterNameKey } from "../../model/cues";
import type { CharacterProfile } from "../../model/document";
import { pluralCount, type CharacterSummary } from "./characters";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/**
 * The style that draws a profile colour as `--character-color`: a board colour through its
 * variable, a checked "#rrggbb" as it is, anything else not at all.
 */
export function characterColorStyle(color: string | undefined): CSSProperties | undefined {
  if (!color) return undefined;
  const css = isBeatColor(color) ? `var(--beat-${color})` : isHexColor(color) ? color : null;
  return css ? ({ "--character-color": css } as CSSProperties) : undefined;
}

/** Props of `CharactersDetails`. */
interface CharactersDetailsProps {
  summary: CharacterSummary;
  summaries: readonly CharacterSummary[];
  highlighted: boolean;
  onToggleHighlight: (key: string, on: boolean) => void;
  onUpdate: (key: string, name: string, patch: Partial<CharacterProfile>) => void;
  onRemove: (key: string) => void;
  onRename: (key: string, name: string, mentions: boolean) => void;
  onGoToSpeech: (key: string) => void;
  onJumpToScene: (sceneId: string) => void;
}

/** The selected character: facts, name and rename, profile fields, options, scenes, actions. */
export function CharactersDetails(props: CharactersDetailsProps) {
  const { summary } = props;
  const profile = summary.profile;
  const [name, setName] = useState(summary.name);
  const [mentions, setMentions] = useState(true);
  const newName = tidyCharacterName(name);
  const renaming = newName !== "" && newName !== summary.name;
  const newKey = characterNameKey(newName);
  const other = renaming
    ? props.summaries.find((s) => s.key === newKey && s.key !== summary.key)
    : undefined;
  const update = (patch: Partial<CharacterProfile>) =>
    props.onUpdate(summary.key, summary.name, patch);
  const rename = () => {
    if (renaming) props.onRename(summary.key, newName, mentions && summary.mentions > 0);
  };

  const facts =
    summary.speeches > 0
      ? [
          pluralCount(summary.speeches, "speech", "speeches"),
          pluralCount(summary.words, "word"),
          pluralCount(summary.scenes.length, "scene"),
        ].join(" · ")
      : "Does not speak in the script";
  const also =
    summary.extensions.length > 0
      ? ` · also as ${summary.extensions.map((e) => `(${e})`).join(", ")}`
      : "";

  return (
    <div className="characters-details__body">
      <h3 className="characters-details__name">{summary.name.toUpperCase()}</h3>
      <p className="characters-details__facts">
        {facts}
        {also}
      </p>

      <label className="characters-field">
        <span>Name</span>
        <input
          type="text"
          value={name}
          onChange={(event) => setName(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") rename();
          }}
        />
      </label>
      {renaming && (
        <div className="characters-rename" role="group" aria-label="Rename">
          <p>
            Rename {summary.name.toUpperCase()} to {newName.toUpperCase()}
            {summary.speeches > 0 && ` in ${pluralCount(summary.speeches, "character cue")}`}.
          </p>
          {summary.mentions > 0 && (
            <label className="characters-check">
              <input
                type="checkbox"
                checked={mentions}
                onChange={(event) => setMentions(event.target.checked)}
              />
              Also change the name where it appears in action, dialogue and headings (
              {pluralCount(summary.mentions, "place")})
            </label>
          )}
          {other && (
            <p>
              {other.name.toUpperCase()} is already a character
              {other.speeches > 0 && ` with ${pluralCount(other.speeches, "speech", "speeches")}`}.
              The two will become one character.
            </p>
          )}
          <div className="characters-rename__buttons">
            <button type="button" onClick={() => setName(summary.name)}>
              Cancel
            </button>
            <button type="button" className="is-primary" onClick={rename}>
              {other ? "Rename and Combine" : "Rename"}
            </button>
          </div>
          <p className="characters-hint">
            You can undo a rename with {shortcutKeys("undo")} in the script.
          </p>
        </div>
      )}

      <label className="characters-field">
        <span>Description</span>
        <input
          type="text"
          placeholder="One line for the cast list, e.g. a retired detective, 60s"
          value={String(profile?.description ?? "")}
          onChange={(event) => update({ description: event.target.value })}
        />
      </label>
      <label className="characters-field">
        <span>Played by</span>
        <input
          type="text"
          placeholder="Actor (not printed)"
          value={String(profile?.actor ?? "")}
          onChange={(event) => update({ actor: event.target.value })}
        />
      </label>
      <label className="characters-field">
        <span>Notes</span>
        <textarea
          rows={3}
          placeholder="Backstory, voice, wardrobe … (never printed)"
          value={String(profile?.notes ?? "")}
          onChange={(event) => update({ notes: event.target.value })}
        />
      </label>
      <div className="characters-field">
        <span>Colour</span>
        <ColorSwatchPicker
          value={typeof profile?.color === "string" ? profile.color : null}
          label="Character colour"
          onChange={(color) => update({ color })}
        />
      </div>

      <fieldset className="characters-options">
        <legend>Options</legend>
        <label className="characters-check">
          <input
            type="checkbox"
            checked={profile?.omit_from_cast_list !== true}
            onChange={(event) => update({ omit_from_cast_list: !event.target.checked })}
          />
          Include on the cast list
        </label>
        <label className="characters-check">
          <input
            type="checkbox"
            disabled={summary.speeches === 0}
            checked={props.highlighted}
            onChange={(event) => props.onToggleHighlight(summary.key, event.target.checked)}
          />
          Highlight their speeches in the script (only on screen, in their colour)
        </label>
      </fieldset>

      {summary.scenes.length > 0 && (
        <div className="characters-scenes">
          <div className="characters-scenes__title">Speaks in</div>
          {summary.scenes.map((scene) => (
            <button
              key={scene.id}
              type="button"
              title="Go to this scene"
              onClick={() => props.onJumpToScene(scene.id)}
            >
              {scene.position + 1} {scene.label}
            </button>
          ))}
        </div>
      )}

      <div className="characters-actions">
        {profile && summary.speeches === 0 && (
          <button type="button" onClick={() => props.onRemove(summary.key)}>
            Delete Character
          </button>
        )}
        {profile && summary.speeches > 0 && (
          <button
            type="button"
            title="Forget the description, actor, colour and notes"
            onClick={() => props.onRemove(summary.key)}
          >
            Clear Details
          </button>
        )}
        {summary.speeches > 0 && (
          <button type="button" onClick={() => props.onGoToSpeech(summary.key)}>
            Go to Next Speech
          </button>
        )}
      </div>
    </div>
  );
}
