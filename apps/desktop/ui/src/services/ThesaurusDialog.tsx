/**
 * The Thesaurus dialog: every meaning of a word with its synonyms, following a synonym to its own
 * entry and back, another installed thesaurus, and the word to put in the script. Synonyms and
 * notes come from downloaded files, so they are only ever rendered as text.
 */

import { useEffect, useMemo, useState } from "react";
import { Dialog } from "../kit/Dialog";
import { DialogActions } from "../kit/DialogActions";
import { findLanguage, languageCatalogue } from "../model/scriptLanguages";
import { thesaurusDownloadSize, thesaurusIdOf, thesaurusLabel } from "./dictionaryCatalogue";
import { useDictionaryState, type DictionaryService } from "./dictionaryService";
import { builtInThesaurusId } from "./thesaurusBackend";
import {
  isAntonym,
  partOfSpeechLabel,
  topSynonyms,
  type ThesaurusClient,
  type ThesaurusResult,
} from "./thesaurusClient";
import "./thesaurus.css";

interface ThesaurusDialogProps {
  /** The word to look up at opening; may be empty. */
  initialWord: string;
  /** The script's language id. */
  scriptLanguage: string;
  /** True when a word of the script is selected for replacement. */
  canReplace: boolean;
  onReplace: (text: string) => void;
  onClose: () => void;
  onManageLanguages: () => void;
  service: ThesaurusClient;
  dictionaries: DictionaryService;
}

/** The last look-up's outcome, for the thesaurus and word it was asked for. */
type Outcome = { thesaurus: string; word: string } & (
  | { kind: "result"; result: ThesaurusResult }
  | { kind: "none" }
  | { kind: "error"; message: string }
);

const failureText = (failure: unknown) =>
  failure instanceof Error ? failure.message : String(failure);

export function ThesaurusDialog(props: ThesaurusDialogProps) {
  const { service, dictionaries } = props;
  const dictionaryState = useDictionaryState(dictionaries);
  const language = findLanguage(props.scriptLanguage);
  const ownThesaurus = thesaurusIdOf(language);
  const ownInstalled = ownThesaurus !== null && dictionaries.hasThesaurus(language);
  const [chosen, setChosen] = useState<string | null>(null);
  const thesaurus = chosen ?? (ownInstalled ? ownThesaurus : builtInThesaurusId);
  const [search, setSearch] = useState(props.initialWord);
  const [word, setWord] = useState(props.initialWord.trim());
  const [history, setHistory] = useState<string[]>([]);
  const [outcome, setOutcome] = useState<Outcome | null>(null);
  const [replaceWith, setReplaceWith] = useState("");

  // Every thesaurus some language of the catalogue can use now, once, in catalogue order.
  const thesauri = useMemo(() => {
    const ids: string[] = [];
    for (const row of languageCatalogue) {
      const id = thesaurusIdOf(row);
      if (id !== null && dictionaries.hasThesaurus(row) && !ids.includes(id)) ids.push(id);
    }
    if (!ids.includes(thesaurus)) ids.push(thesaurus);
    return ids;
    // oxlint-disable-next-line react/exhaustive-deps -- the installed set is what hasThesaurus reads
  }, [dictionaries, dictionaryState.installed, thesaurus]);

  useEffect(() => {
    if (word === "") return;
    let live = true;
    const settle = (next: Outcome) => {
      if (!live) return;
      setOutcome(next);
      if (next.kind !== "error") {
        setReplaceWith(next.kind === "result" ? (topSynonyms(next.result, word, 1)[0] ?? "") : "");
      }
    };
    service.lookup(thesaurus, word).then(
      (result) =>
        settle(
          result ? { thesaurus, word, kind: "result", result } : { thesaurus, word, kind: "none" },
        ),
      (failure: unknown) =>
        settle({ thesaurus, word, kind: "error", message: failureText(failure) }),
    );
    return () => {
      live = false;
    };
  }, [service, thesaurus, word]);

  const lookUp = (next: string) => {
    const trimmed = next.trim();
    setSearch(trimmed);
    if (word !== "" && trimmed !== word) setHistory((earlier) => [...earlier, word]);
    setWord(trimmed);
  };
  const back = () => {
    const previous = history.at(-1);
    if (previous === undefined) return;
    setHistory(history.slice(0, -1));
    setSearch(previous);
    setWord(previous);
  };

  const shown =
    outcome && outcome.thesaurus === thesaurus && outcome.word === word ? outcome : null;
  const busy = dictionaryState.busy.get(language.dictionary);
  const languageError = dictionaryState.errors.get(language.dictionary);
  const notice =
    ownThesaurus === null ? (
      <p>
        No thesaurus available for {language.label} yet. You can use another language's thesaurus
        meanwhile.
      </p>
    ) : ownInstalled ? null : (
      <>
        <p>The {thesaurusLabel(ownThesaurus)} thesaurus is not installed.</p>
        {dictionaryState.canInstall ? (
          <button
            type="button"
            className="language-button language-button--install"
            disabled={busy !== undefined}
            onClick={() => void dictionaries.installThesaurus(language)}
          >
            {busy === "installing" ? (
              "Installing…"
            ) : (
              <>
                Install{" "}
                <span className="language-button__size">{thesaurusDownloadSize(language)}</span>
              </>
            )}
          </button>
        ) : (
          <button type="button" className="settings-link" onClick={props.onManageLanguages}>
            Manage languages
          </button>
        )}
      </>
    );

  return (
    <Dialog title="Thesaurus" wide className="thesaurus-dialog" onClose={props.onClose}>
      <form
        className="thesaurus-search"
        onSubmit={(event) => {
          event.preventDefault();
          lookUp(search);
        }}
      >
        <button
          type="button"
          className="thesaurus-back"
          aria-label="Back"
          title="Back to the previous word"
          disabled={history.length === 0}
          onClick={back}
        >
          ‹
        </button>
        <input
          aria-label="Word to look up"
          placeholder="Type a word"
          autoFocus
          autoComplete="off"
          spellCheck={false}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
        />
        <button type="submit" className="dialog-button">
          Look Up
        </button>
        <select
          className="thesaurus-language"
          aria-label="Thesaurus language"
          value={thesaurus}
          onChange={(event) => setChosen(event.target.value)}
        >
          {thesauri.map((id) => (
            <option key={id} value={id}>
              {thesaurusLabel(id)}
            </option>
          ))}
        </select>
      </form>
      {(notice || languageError) && (
        <div className="thesaurus-notice" role="status">
          {notice}
          {languageError && <p className="language-row__error">{languageError}</p>}
        </div>
      )}
      <div className="thesaurus-results" aria-live="polite">
        {word === "" ? (
          <p className="thesaurus-empty">Type a word and press Enter to see its synonyms.</p>
        ) : !shown ? (
          <p className="thesaurus-empty">Looking up “{word}”…</p>
        ) : shown.kind === "error" ? (
          <p className="thesaurus-empty">Could not open the thesaurus: {shown.message}</p>
        ) : shown.kind === "none" ? (
          <p className="thesaurus-empty">
            No synonyms found for “{word}”. Try the word's basic form (for example “run” for “ran”).
          </p>
        ) : (
          <ThesaurusMeanings
            result={shown.result}
            word={word}
            chosen={replaceWith}
            onChoose={setReplaceWith}
            onFollow={lookUp}
          />
        )}
      </div>
      <DialogActions
        className="thesaurus-actions"
        leading={
          <label>
            Replace with
            <input
              className="thesaurus-replace"
              autoComplete="off"
              spellCheck={false}
              value={replaceWith}
              onChange={(event) => setReplaceWith(event.target.value)}
            />
          </label>
        }
        cancel={{ label: "Close", onClick: props.onClose }}
        primary={{
          label: "Replace",
          disabled: !props.canReplace || replaceWith.trim() === "",
          title: props.canReplace
            ? "Replace the word in the script"
            : "Select a word in the script to replace it",
          onClick: () => props.onReplace(replaceWith.trim()),
        }}
      />
    </Dialog>
  );
}

interface ThesaurusMeaningsProps {
  result: ThesaurusResult;
  word: string;
  chosen: string;
  onChoose: (text: string) => void;
  onFollow: (text: string) => void;
}

function ThesaurusMeanings({ result, word, chosen, onChoose, onFollow }: ThesaurusMeaningsProps) {
  return (
    <>
      {result.word.toLowerCase() !== word.toLowerCase() && (
        <p className="thesaurus-base">Showing synonyms for “{result.word}”.</p>
      )}
      {result.meanings.map((meaning, index) => {
        const heading = meaning.partOfSpeech ? partOfSpeechLabel(meaning.partOfSpeech) : null;
        return (
          <section
            key={index}
            className="thesaurus-meaning"
            aria-label={heading ?? `Meaning ${index + 1}`}
          >
            {heading && <h3>{heading}</h3>}
            <div className="thesaurus-words">
              {meaning.synonyms.map((synonym, at) => (
                <button
                  key={at}
                  type="button"
                  className={[
                    "thesaurus-word",
                    isAntonym(synonym) && "is-antonym",
                    synonym.text === chosen && "is-chosen",
                  ]
                    .filter(Boolean)
                    .join(" ")}
                  title="Click to choose, double-click to look it up"
                  onClick={() => onChoose(synonym.text)}
                  onDoubleClick={() => onFollow(synonym.text)}
                >
                  {synonym.text}
                  {synonym.note && <span className="thesaurus-word__note">{synonym.note}</span>}
                </button>
              ))}
            </div>
          </section>
        );
      })}
    </>
  );
}
