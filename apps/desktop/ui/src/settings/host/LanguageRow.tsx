/**
 * One language of the Preferences' Languages list: what is installed of it, and the buttons that
 * install its spelling or thesaurus or remove it.
 */

import type { LanguageRow as CatalogueLanguage } from "../../model/scriptLanguages";
import {
  dictionaryDownloadSize,
  hasBuiltInDictionary,
  languageDownloadSize,
  thesaurusDownloadSize,
  thesaurusIdOf,
  usesBuiltInThesaurus,
} from "../../services/dictionaryCatalogue";
import type { DictionaryService, DictionaryState } from "../../services/dictionaryService";

interface LanguageRowProps {
  language: CatalogueLanguage;
  service: DictionaryService;
  /** The service's state, read for this render. */
  state: DictionaryState;
  /** True for the current screenplay's language. */
  current: boolean;
}

/** The status line of a language, or none when nothing of it can be used. */
function languageStatus(
  language: CatalogueLanguage,
  hasSpelling: boolean,
  hasThesaurus: boolean,
): string | null {
  if (thesaurusIdOf(language) === null) {
    return hasSpelling
      ? `Spelling. No thesaurus available for ${language.label} yet.`
      : `No thesaurus available for ${language.label} yet.`;
  }
  if (hasSpelling) return hasThesaurus ? "Spelling and thesaurus" : "Spelling only";
  if (!hasThesaurus) return null;
  return usesBuiltInThesaurus(language) ? "Thesaurus included" : "Thesaurus only";
}

interface InstallButtonProps {
  text: string;
  label: string;
  size: string | null;
  title: string;
  disabled: boolean;
  onClick: () => void;
}

function InstallButton({ text, label, size, title, disabled, onClick }: InstallButtonProps) {
  return (
    <button
      type="button"
      className="language-button language-button--install"
      aria-label={size ? `${text} ${label} (${size})` : `${text} ${label}`}
      title={title}
      disabled={disabled}
      onClick={onClick}
    >
      {text} <span className="language-button__size">{size}</span>
    </button>
  );
}

export function LanguageRow({ language, service, state, current }: LanguageRowProps) {
  const builtIn = hasBuiltInDictionary(language);
  const hasSpelling = service.isAvailable(language);
  const thesaurusId = thesaurusIdOf(language);
  const hasThesaurus = service.hasThesaurus(language);
  const builtInThesaurus = usesBuiltInThesaurus(language);
  const busy = state.busy.get(language.dictionary);
  const error = state.errors.get(language.dictionary);
  const status = languageStatus(language, hasSpelling, hasThesaurus);
  const locked = !state.canInstall;

  let actions;
  if (busy) {
    actions = (
      <button type="button" className="language-button" disabled>
        {busy === "installing" ? "Installing…" : "Uninstalling…"}
      </button>
    );
  } else if (builtIn) {
    actions = (
      <button
        type="button"
        className="language-button"
        disabled
        title="English comes with Brevane and cannot be uninstalled"
      >
        Included
      </button>
    );
  } else {
    const thesaurusMissing = thesaurusId !== null && !hasThesaurus;
    actions = (
      <>
        {!hasSpelling && (
          <InstallButton
            text={hasThesaurus && !builtInThesaurus ? "Add spelling" : "Install"}
            label={language.label}
            size={
              hasThesaurus
                ? dictionaryDownloadSize(language)
                : languageDownloadSize(language, false)
            }
            title={thesaurusMissing ? "Install spelling and the thesaurus" : "Install spelling"}
            disabled={locked}
            onClick={() => void service.install(language)}
          />
        )}
        {thesaurusMissing && (
          <InstallButton
            text={hasSpelling ? "Add thesaurus" : "Thesaurus only"}
            label={language.label}
            size={thesaurusDownloadSize(language)}
            title="Install only the thesaurus"
            disabled={locked}
            onClick={() => void service.installThesaurus(language)}
          />
        )}
        {(hasSpelling || service.ownsThesaurus(language)) && (
          <button
            type="button"
            className="language-button"
            title={`Remove ${language.label} from this computer`}
            aria-label={`Uninstall ${language.label}`}
            disabled={locked}
            onClick={() => void service.uninstall(language)}
          >
            Uninstall
          </button>
        )}
      </>
    );
  }

  return (
    <li className="language-row">
      <div className="language-row__main">
        <div className="language-row__name">
          <strong>{language.label}</strong>
          {language.native !== language.label && (
            <span className="language-row__native">{language.native}</span>
          )}
          {current && <span className="language-row__badge">This screenplay</span>}
        </div>
        {status && <div className="language-row__status">{status}</div>}
      </div>
      <div className="language-row__actions">{actions}</div>
      {error && (
        <p role="alert" className="language-row__error">
          {error}
        </p>
      )}
    </li>
  );
}
