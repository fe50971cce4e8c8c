/**
 * The "Send beat to script" dialog: a heading, a place among the script's scenes and an optional
 * action line, handed to the host, which adds the scene and links it to the beat.
 */

import { useState, type FormEvent } from "react";
import { autocompleteQuery } from "../editor/autocomplete/headings";
import { Dialog } from "../kit/Dialog";
import { DialogActions } from "../kit/DialogActions";
import { SuggestInput } from "../kit/SuggestInput";
import type { Beat } from "../model/document";
import { sceneName, untitledBeat, type BoardScene } from "./boardTexts";

/** What the host is asked to add. */
interface SendBeatRequest {
  heading: string;
  before: number;
  action: string;
  goToScene: boolean;
}

interface SendBeatDialogProps {
  beat: Beat;
  scenes: readonly BoardScene[];
  /** The index (from 0) of the scene the new one should follow, or -1 for none. */
  suggested: number;
  scriptEmpty: boolean;
  locations: readonly string[];
  onSend: (request: SendBeatRequest) => void;
  onClose: () => void;
}

export function SendBeatDialog(props: SendBeatDialogProps) {
  const { beat, scenes } = props;
  const description = (beat.body ?? "").trim();
  const [heading, setHeading] = useState("");
  const [before, setBefore] = useState(() =>
    props.suggested >= 0 ? Math.min(props.suggested + 1, scenes.length) : scenes.length,
  );
  const [withAction, setWithAction] = useState(false);
  const [goToScene, setGoToScene] = useState(true);
  const submit = (event?: FormEvent) => {
    event?.preventDefault();
    props.onSend({
      heading: heading.trim(),
      before,
      action: withAction ? description : "",
      goToScene,
    });
  };
  const last = scenes[scenes.length - 1];
  return (
    <Dialog title="Send beat to script" className="send-beat-dialog" onClose={props.onClose}>
      <form onSubmit={submit}>
        <p>
          Brevane adds a <strong>new scene</strong> to the script for “{beat.title || untitledBeat}”
          and links the two. The beat stays on the board. Editing one never rewrites the other, and
          the link survives renumbering and moving scenes.
        </p>
        <label className="send-beat-dialog__field">
          Scene heading
          <SuggestInput
            label="Scene heading"
            value={heading}
            placeholder="INT. LOCATION - DAY (or leave empty and write it in the script)"
            screenplay
            className="send-beat-dialog__heading"
            cue={(text) => {
              const found = autocompleteQuery(text, "scene_heading", () => props.locations);
              return found ? { from: found.from, suggestions: found.suggestions } : null;
            }}
            onChange={setHeading}
            onOtherKey={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                submit();
              }
            }}
            inputProps={{ autoFocus: true, spellCheck: false }}
          />
        </label>
        {props.scriptEmpty ? (
          <p className="dialog-hint">The script is empty, so this becomes its first scene.</p>
        ) : (
          <label className="send-beat-dialog__field">
            Where
            <select value={before} onChange={(e) => setBefore(Number(e.target.value))}>
              {scenes.length > 0 && (
                <option value={0}>At the start, before {sceneName(scenes[0]!)}</option>
              )}
              {scenes.slice(0, -1).map((scene, k) => (
                <option key={scene.id} value={k + 1}>
                  After {sceneName(scene)}
                </option>
              ))}
              <option value={scenes.length}>
                At the end of the script{last ? `, after ${sceneName(last)}` : ""}
              </option>
            </select>
          </label>
        )}
        <label className="send-beat-dialog__check">
          <input
            type="checkbox"
            checked={withAction}
            disabled={!description}
            onChange={(e) => setWithAction(e.target.checked)}
          />
          Start the scene with the beat's description as an action line
        </label>
        <p className="dialog-hint">
          {description
            ? "A starting point to rewrite. It is a copy, not kept in sync."
            : "This beat has no description."}
        </p>
        <div className="send-beat-dialog__preview" aria-label="Adds to the script">
          {heading.trim() ? (
            <p className="send-beat-dialog__preview-heading">{heading.trim().toUpperCase()}</p>
          ) : (
            <p className="send-beat-dialog__preview-empty">(empty scene heading, ready to type)</p>
          )}
          {withAction && description && <p>{description}</p>}
        </div>
        <label className="send-beat-dialog__check">
          <input
            type="checkbox"
            checked={goToScene}
            onChange={(e) => setGoToScene(e.target.checked)}
          />
          Go to the new scene afterwards
        </label>
        <DialogActions
          cancel={{ onClick: props.onClose }}
          primary={{ label: "Send to Script", submit: true }}
        />
      </form>
    </Dialog>
  );
}
