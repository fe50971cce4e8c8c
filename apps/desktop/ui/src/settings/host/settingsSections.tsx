/**
 * The sections of the Preferences dialog but About & Support: storage folders, autosave, typing
 * aids, continuations, the dictionary for new screenplays, installed languages and the profile.
 * Every change takes effect at once.
 */

import { useSyncExternalStore, type ReactNode } from "react";
import { presenceColors } from "../../model/presenceIdentity";
import { findLanguage, languageCatalogue, languageDisplayName } from "../../model/scriptLanguages";
import type { Continuations } from "../../model/settings";
import { hasBuiltInDictionary } from "../../services/dictionaryCatalogue";
import { useDictionaryState, type DictionaryService } from "../../services/dictionaryService";
import type { WorkerSpellingService } from "../../services/workerSpellingService";
import type { AppSettings, AutosaveChoice } from "../../app/appSettings";
import { autosaveChoices } from "../../app/appSettings";
import { LanguageRow } from "./LanguageRow";
import { ContinuationOption, type PreviewLine } from "./settingsParts";
import { shortcutKeys } from "../../kit/keyboardShortcuts";

const autosaveLabels: Readonly<Record<AutosaveChoice, string>> = {
  pause: "A moment after you stop typing",
  "1min": "Every minute",
  "5min": "Every 5 minutes",
  "10min": "Every 10 minutes",
  off: "Off: only when I save",
};

const Key = ({ children }: { children: ReactNode }) => <kbd>{children}</kbd>;

interface SettingsProps {
  settings: AppSettings;
  update: (changes: Partial<AppSettings>) => void;
}

export function SavingSection({ settings, update }: SettingsProps) {
  return (
    <>
      <h3>Autosave</h3>
      <p className="settings-help">
        Autosave writes your changes to the screenplay file for you, once it has been saved for the
        first time.
      </p>
      <div className="settings-choices" role="radiogroup" aria-label="Autosave">
        {autosaveChoices.map((choice) => (
          <label key={choice} className="settings-choice">
            <input
              type="radio"
              name="autosave"
              checked={settings.autosave === choice}
              onChange={() => update({ autosave: choice })}
            />
            {autosaveLabels[choice]}
          </label>
        ))}
      </div>
      <p className="settings-note">
        {settings.autosave === "off" ? (
          <>
            The file only changes when you save (<Key>{shortcutKeys("save")}</Key>). If an edit goes
            wrong, close without saving, or use <strong>File → Revert to Saved</strong> to go back
            to the last saved version.
          </>
        ) : (
          <>
            Want a safety net for big experiments? Choose a longer interval or turn autosave off.
            Then <strong>File → Revert to Saved</strong> takes you back to the last save.
          </>
        )}
      </p>
      <h3>Closing</h3>
      <p className="settings-help">
        Brevane always asks whether to save before it closes a screenplay with unsaved changes,
        starts a new one, or opens another.
      </p>
    </>
  );
}

export function CompletionSection({ settings, update }: SettingsProps) {
  return (
    <>
      <h3>TovikCue</h3>
      <p className="settings-help">
        TovikCue completes scene headings, transitions, character names and extensions such as
        (V.O.) as you type. Press <Key>Tab</Key> to take a suggestion, or just keep typing.
      </p>
      <div className="settings-choices">
        <label className="settings-choice">
          <input
            type="checkbox"
            checked={settings.capitalizeSentences}
            onChange={(event) => update({ capitalizeSentences: event.target.checked })}
          />
          Start lines and sentences with a capital
        </label>
        <p className="settings-help settings-help--after">
          The first letter of a line, and of a sentence after a full stop, exclamation or question
          mark, becomes a capital in action, dialogue, lyrics and other prose. Parentheticals stay
          lower case, and an ellipsis or an abbreviation such as “Mr.” or “e.g.” does not start a
          sentence. Undo at once, or change the letter back, and TovikCue leaves that one alone.
        </p>
        <label className="settings-choice">
          <input
            type="checkbox"
            checked={settings.capitalizeI}
            onChange={(event) => update({ capitalizeI: event.target.checked })}
          />
          Capitalize a lone “i” in English screenplays
        </label>
        <p className="settings-help settings-help--after">
          “i” and its contractions (“i'm”, “i'll”) become “I” when the word is finished. Undo at
          once, or change the letter back, and TovikCue leaves that one alone.
        </p>
      </div>
    </>
  );
}

const returningSpeaker: PreviewLine[] = [
  { text: "Mara", indent: "cue" },
  { text: "Is anyone here?", indent: "dialogue" },
  { text: "Silence. She steps inside.", gap: true },
  { text: "Mara", indent: "cue", gap: true, mark: " (CONT'D)" },
  { text: "Hello?", indent: "dialogue" },
];
const splitSpeeches: PreviewLine[] = [
  { text: "I kept every letter you sent,", indent: "dialogue" },
  { text: "", indent: "cue", mark: "(MORE)" },
  { text: "", pageBreak: true },
  { text: "Mara", indent: "cue", mark: " (CONT'D)" },
  { text: "even the ones I never opened.", indent: "dialogue" },
];
const splitScenes: PreviewLine[] = [
  { text: "The storm rattles the windows." },
  { text: "", indent: "right", mark: "(CONTINUED)" },
  { text: "", pageBreak: true },
  { text: "", mark: "CONTINUED:" },
  { text: "Mara lights a candle." },
];
const wholeSentences: PreviewLine[] = [
  { text: "The storm rattles the windows." },
  { text: "", pageBreak: true },
  { text: "Mara lights a candle and carries it" },
  { text: "to the top of the stairs." },
];

interface ContinuationsSectionProps {
  continuations: Continuations;
  onContinuations: (next: Continuations) => void;
  wholeSentences: boolean;
  onWholeSentences: (on: boolean) => void;
}

export function ContinuationsSection(props: ContinuationsSectionProps) {
  const { continuations, onContinuations } = props;
  const set = (key: keyof Continuations) => (on: boolean) =>
    onContinuations({ ...continuations, [key]: on });
  return (
    <>
      <h3>Continuations</h3>
      <p className="settings-help">
        These marks are added on screen and in the PDF, and move by themselves as the script
        changes; they are not part of your text. The choices are saved with the screenplay.
      </p>
      <ContinuationOption
        title="Returning speaker"
        on={continuations.returning_speaker}
        onChange={set("returning_speaker")}
        preview={returningSpeaker}
      >
        Adds (CONT'D) to a character who speaks again after a line of action.
      </ContinuationOption>
      <ContinuationOption
        title="Speeches across pages"
        on={continuations.split_speeches}
        onChange={set("split_speeches")}
        preview={splitSpeeches}
      >
        Marks a speech broken by a page with (MORE) and the cue again with (CONT'D).
      </ContinuationOption>
      <ContinuationOption
        title="Scenes across pages"
        on={continuations.split_scenes}
        onChange={set("split_scenes")}
        preview={splitScenes}
      >
        Marks a scene that runs onto the next page with (CONTINUED) and CONTINUED:.
      </ContinuationOption>
      <ContinuationOption
        title="Keep sentences whole at page breaks"
        on={props.wholeSentences}
        onChange={props.onWholeSentences}
        preview={wholeSentences}
      >
        Moves a sentence that would be cut by a page break onto the next page whole.
      </ContinuationOption>
    </>
  );
}

interface SpellingSectionProps extends SettingsProps {
  scriptLanguage: string;
  dictionaries: DictionaryService;
  spelling: WorkerSpellingService;
  onInstallMore: () => void;
}

export function SpellingSection(props: SpellingSectionProps) {
  const { settings, update, dictionaries, spelling } = props;
  // Both redraw the section: installed languages and the personal words follow their services.
  useDictionaryState(dictionaries);
  useSyncExternalStore(
    (listener) => spelling.subscribe(listener),
    () => spelling.version,
  );
  const chosen = findLanguage(settings.newScriptLanguage);
  const current = findLanguage(props.scriptLanguage);
  const options = languageCatalogue.filter(
    (language) =>
      language === chosen || hasBuiltInDictionary(language) || dictionaries.isAvailable(language),
  );
  const personal = spelling.dictionaryWords;
  return (
    <>
      <h3>Dictionary for new screenplays</h3>
      <p className="settings-help">
        Each screenplay keeps its own dictionary, so a Danish script and an English one can sit side
        by side. This one is used for new screenplays. Change the current screenplay's dictionary in{" "}
        <strong>Tools → Proofing</strong> (now: {languageDisplayName(current)}).
      </p>
      <select
        className="settings-select"
        aria-label="Dictionary for new screenplays"
        value={chosen.id}
        onChange={(event) => update({ newScriptLanguage: event.target.value })}
      >
        {options.map((language) => (
          <option key={language.id} value={language.id}>
            {languageDisplayName(language)}
          </option>
        ))}
      </select>
      <p className="settings-help settings-help--after">
        Only installed languages are listed.{" "}
        <button type="button" className="settings-link" onClick={props.onInstallMore}>
          Install more languages
        </button>
      </p>
      <h3>Your dictionary</h3>
      <p className="settings-help">
        Words you added with <strong>Add to Dictionary</strong>. They are accepted in every
        language.
      </p>
      {personal.length === 0 ? (
        <p className="settings-empty">
          No words yet. Right-click a marked word in the script and choose Add to Dictionary.
        </p>
      ) : (
        <ul className="settings-words">
          {personal.map((word) => (
            <li key={word}>
              {word}
              <button
                type="button"
                aria-label={`Remove ${word}`}
                title="Remove from your dictionary"
                onClick={() => spelling.removeFromDictionary(word)}
              >
                ×
              </button>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}

interface LanguagesSectionProps {
  scriptLanguage: string;
  dictionaries: DictionaryService;
}

export function LanguagesSection({ scriptLanguage, dictionaries }: LanguagesSectionProps) {
  const state = useDictionaryState(dictionaries);
  const current = findLanguage(scriptLanguage);
  return (
    <>
      <h3>Languages</h3>
      <p className="settings-help">
        English comes with Brevane. Install another language for its spelling and thesaurus, or just
        the thesaurus. Once installed, it works offline.
      </p>
      {!state.canInstall && (
        <p className="settings-note">Installing languages works in the Brevane desktop app.</p>
      )}
      <ul className="language-list" aria-label="Languages">
        {languageCatalogue.map((language) => (
          <LanguageRow
            key={language.id}
            language={language}
            service={dictionaries}
            state={state}
            current={language === current}
          />
        ))}
      </ul>
    </>
  );
}

export function ProfileSection({ settings, update }: SettingsProps) {
  const color = settings.cursorColor || presenceColors[0];
  const shownName = settings.displayName.trim() || "Your name";
  return (
    <>
      <h3>Profile</h3>
      <p className="settings-help">
        How other writers see you in a live session (Tools → Collaborate). Kept on this computer
        only.
      </p>
      <label className="folder-setting__label" htmlFor="settings-display-name">
        Display name
      </label>
      <input
        id="settings-display-name"
        className="settings-name"
        maxLength={40}
        placeholder="Your name"
        autoComplete="off"
        spellCheck={false}
        value={settings.displayName}
        onChange={(event) => update({ displayName: event.target.value.slice(0, 40) })}
      />
      <p className="settings-help settings-help--after">
        Shown next to your cursor and in the list of people in the session.
      </p>
      <div className="settings-colors" role="radiogroup" aria-label="Cursor colour">
        <button
          type="button"
          role="radio"
          aria-checked={settings.cursorColor === ""}
          className="settings-color-pill"
          onClick={() => update({ cursorColor: "" })}
        >
          Automatic
        </button>
        {presenceColors.map((swatch) => (
          <button
            key={swatch}
            type="button"
            role="radio"
            aria-checked={settings.cursorColor.toLowerCase() === swatch}
            aria-label={`Colour ${swatch}`}
            className="settings-color-swatch"
            style={{ background: swatch }}
            onClick={() => update({ cursorColor: swatch })}
          />
        ))}
        <input
          type="color"
          title="Another colour"
          aria-label="Another cursor colour"
          value={color.toLowerCase()}
          onChange={(event) => update({ cursorColor: event.target.value })}
        />
      </div>
      <div className="settings-caret-preview">
        INT. WRITERS' ROOM - NIGHT
        <span className="bv-remote-caret bv-remote-caret--open" style={{ color }}>
          <span className="bv-remote-caret__name" style={{ background: color }}>
            {shownName}
          </span>
        </span>
      </div>
      <p className="settings-help settings-help--after">
        Your own caret looks as always. Others in the session see it in this colour, with a dot that
        shows your name when they point at it. If someone in the session already has the colour, you
        get the next free one for that session.
      </p>
    </>
  );
}
