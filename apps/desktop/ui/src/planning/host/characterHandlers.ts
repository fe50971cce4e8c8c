/**
 * The frame's handlers for the Characters dialog. Every change runs as an editor command, so the
 * script's undo history takes it back; the set of highlighted characters is the frame's own and
 * lasts while the program runs.
 */

import type { Command } from "prosemirror-state";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import {
  addCharacterProfile,
  goToCharacter,
  removeCharacterProfile,
  renameCharacter,
  tidyCharacterName,
  updateCharacterProfile,
} from "../../editor/scenes/characterCommands";
import { characterNameKey } from "../../model/cues";
import type { CharacterProfile } from "../../model/document";
import { endSentence } from "../../model/sentences";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

/** What the character handlers drive. */
interface CharacterHost {
  editor(): ScriptEditorHandle | null;
  status(message: string): void;
  /** Replaces the highlighted name keys. */
  highlight(change: (keys: ReadonlySet<string>) => ReadonlySet<string>): void;
}

/** The handlers over `host`. */
export function createCharacterHandlers(host: CharacterHost) {
  const run = (command: Command): boolean => {
    const view = host.editor()?.view();
    return view ? command(view.state, view.dispatch, view) : false;
  };
  return {
    onUpdate: (key: string, name: string, patch: Partial<CharacterProfile>) =>
      run(updateCharacterProfile(key, name, patch)),
    onAdd: (name: string) => run(addCharacterProfile(name)),
    onRemove: (key: string) => run(removeCharacterProfile(key)),
    onRename(key: string, name: string, mentions: boolean): boolean {
      if (!run(renameCharacter(key, name, { mentions }))) return false;
      const newName = tidyCharacterName(name);
      host.status(
        `${endSentence(`Renamed ${key} to ${newName.toUpperCase()}`)} Undo (${shortcutKeys("undo")}) in the script brings the old name back.`,
      );
      host.highlight((keys) => {
        if (!keys.has(key)) return keys;
        const next = new Set(keys);
        next.delete(key);
        next.add(characterNameKey(newName));
        return next;
      });
      return true;
    },
    onToggleHighlight: (key: string, on: boolean) =>
      host.highlight((keys) => {
        const next = new Set(keys);
        if (on) next.add(key);
        else next.delete(key);
        return next;
      }),
    onGoToSpeech(key: string): boolean {
      const applied = run(goToCharacter(key));
      if (applied) host.editor()?.focus();
      return applied;
    },
  };
}
