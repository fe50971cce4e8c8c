/**
 * The frame's Preferences and Thesaurus dialogs, shown while the open dialog names them
 * ("preferences", or "preferences:" and a section to open at; "thesaurus"), and the spelling
 * context every text field of the page checks with.
 */

import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { SpellingContext, type SpellingContextValue } from "../../editor/spelling/fieldOverlay";
import { characterNameWords } from "../../editor/spelling/spellingWords";
import type { LibraryService } from "../../library/libraryService";
import type { ScreenplayElement } from "../../model/document";
import { useTypedState, type TypedSource } from "../../app/typedState";
import { continuationsOf } from "../../model/pageBands";
import { ThesaurusDialog } from "../../services/ThesaurusDialog";
import type { AppState, AppStore } from "../../app/appState";
import type { DialogName } from "../../app/dialogNames";
import { useAppSettings } from "../../app/appSettings";
import type { ContinuationSwitches } from "../../app/undo/settingsUndo";
import { hostAvailable, showOpenDialog } from "../../app/host";
import {
  dictionaryService,
  replaceThesaurusTarget,
  spellingService,
  takeThesaurusTarget,
  thesaurusDialog,
  thesaurusService,
  wordChangedText,
} from "../../services";
import { SettingsDialog, settingsSections, type SettingsSectionId } from "./SettingsDialog";
import type { UpdateCheckResult } from "./settingsParts";

/** The open-dialog id of Preferences at `section` (the first section when none). */
export function preferencesDialog(section?: SettingsSectionId): DialogName {
  return section ? `preferences:${section}` : "preferences";
}

/** The section an open-dialog id opens Preferences at, or null when it is not Preferences. */
function preferencesSection(openDialog: DialogName | null): SettingsSectionId | null {
  if (openDialog === "preferences") return "files";
  const id = openDialog?.startsWith("preferences:") ? openDialog.slice(12) : null;
  return settingsSections.find((section) => section.id === id)?.id ?? null;
}

/**
 * The character cues of the delivered document, one a line. A typed change keeps every element
 * it did not touch, so while the cue elements are the same records the last key is kept without
 * joining the names again.
 */
function cueKeys(): (state: AppState) => string {
  let cues: ScreenplayElement[] = [];
  let key = "";
  return (state) => {
    const { elements } = state.document.project;
    let count = 0;
    let same = true;
    for (const element of elements) {
      if (element.type !== "character") continue;
      if (same && cues[count] !== element) same = false;
      count += 1;
    }
    if (same && count === cues.length) return key;
    cues = elements.filter((element) => element.type === "character");
    key = cues.map((element) => element.text).join("\n");
    return key;
  };
}

/** The spelling context of the page: the spell-check toggle and the script's character names. */
function useFieldSpelling(enabled: boolean, source: TypedSource): SpellingContextValue {
  // Keyed by the names' text, so that an edit elsewhere in the script keeps the same set and
  // renders nothing; split again, the key gives the same words as the names.
  const [cueKeyOf] = useState(cueKeys);
  const cueKey = useTypedState(source, cueKeyOf);
  const known = useMemo(() => characterNameWords(cueKey.split("\n")), [cueKey]);
  return useMemo(() => ({ enabled, known, service: spellingService }), [enabled, known]);
}

/**
 * Wraps the frame in the page's spelling context. It follows the typing itself, so that a new
 * character name renders only the fields that spell, never the frame.
 */
export function FieldSpelling({
  enabled,
  source,
  children,
}: {
  enabled: boolean;
  source: TypedSource;
  children: ReactNode;
}) {
  const value = useFieldSpelling(enabled, source);
  return <SpellingContext.Provider value={value}>{children}</SpellingContext.Provider>;
}

interface PreferencesHostProps {
  store: AppStore;
  state: AppState;
  editor: () => ScriptEditorHandle | null;
  library: LibraryService;
  /** Sets continuation switches of the open document as one step of the script's undo. */
  changeSettings: (change: Partial<ContinuationSwitches>) => void;
  /** The update manager's check, in the desktop host once the frame has one. */
  checkForUpdates?: () => Promise<UpdateCheckResult>;
}

export function PreferencesHost(props: PreferencesHostProps) {
  const { state } = props;
  const section = preferencesSection(state.openDialog);
  if (section) return <PreferencesDialog {...props} section={section} />;
  if (state.openDialog === thesaurusDialog) return <ThesaurusHost {...props} />;
  return null;
}

function PreferencesDialog(props: PreferencesHostProps & { section: SettingsSectionId }) {
  const { store, state, library, changeSettings } = props;
  const [settings, update] = useAppSettings();
  const documentSettings = state.document.project.settings;
  const [storage, setStorage] = useState(state.storageLocations);
  // Asked once when the dialog opens without the folders known.
  const asked = useRef(false);
  useEffect(() => {
    if (asked.current || storage || !hostAvailable()) return;
    asked.current = true;
    library.storageLocations().then(
      (found) => {
        setStorage(found);
        store.set({ storageLocations: found });
      },
      () => undefined,
    );
  }, [storage, library, store]);
  return (
    <SettingsDialog
      settings={settings}
      update={update}
      scriptLanguage={documentSettings.language ?? "en"}
      continuations={continuationsOf(documentSettings)}
      onContinuations={(continuations) => changeSettings({ continuations })}
      wholeSentences={documentSettings.whole_sentences !== false}
      onWholeSentences={(wholeSentences) => changeSettings({ wholeSentences })}
      storage={hostAvailable() ? storage : null}
      onStorageFolder={async (kind, folder) => {
        const next = await library.setStorageFolder(kind, folder);
        setStorage(next);
        store.set({ storageLocations: next });
      }}
      chooseFolder={showOpenDialog}
      checkForUpdates={hostAvailable() ? (props.checkForUpdates ?? null) : null}
      dictionaries={dictionaryService}
      spelling={spellingService}
      initialSection={props.section}
      onClose={() => store.set({ openDialog: null })}
    />
  );
}

function ThesaurusHost({ store, state, editor }: PreferencesHostProps) {
  const [target] = useState(() => takeThesaurusTarget(editor()?.view() ?? null));
  const close = () => {
    store.set({ openDialog: null });
    requestAnimationFrame(() => editor()?.focus());
  };
  return (
    <ThesaurusDialog
      initialWord={target?.word ?? ""}
      scriptLanguage={state.document.project.settings.language ?? "en"}
      canReplace={target !== null}
      service={thesaurusService}
      dictionaries={dictionaryService}
      onClose={close}
      onManageLanguages={() => store.set({ openDialog: preferencesDialog("languages") })}
      onReplace={(text) => {
        const view = editor()?.view() ?? null;
        close();
        if (!target || !view) return;
        if (!replaceThesaurusTarget(view, target, text))
          store.set({ statusMessage: wordChangedText });
      }}
    />
  );
}
