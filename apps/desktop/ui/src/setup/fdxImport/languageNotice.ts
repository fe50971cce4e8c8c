// What the import summary says about the script's language: nothing when it matches the
// screenplay's setting, "set" when its dictionary is at hand, "install" when it can be added,
// "missing" when there is none.

import { sameBaseLanguage, type DetectedLanguage } from "./scriptLanguage";

export type LanguageNotice =
  | { kind: "set"; name: string }
  | {
      kind: "install";
      name: string;
      id: string;
      state: "idle" | "installing" | "error";
      error?: string;
      canInstall: boolean;
    }
  | { kind: "missing"; name: string; current: string };

/** The languages the frame knows, and whether each one's dictionary is at hand. */
export interface LanguageCatalogue {
  /** The label of a catalogue language, or null when the catalogue lacks it. */
  label: (id: string) => string | null;
  available: (id: string) => boolean;
  canInstall: boolean;
}

/** The notice after an import, and the language the document should be set to (if any). */
export function importLanguageNotice(
  detected: DetectedLanguage | null,
  current: string,
  catalogue: LanguageCatalogue,
): { notice: LanguageNotice | null; setLanguage: string | null } {
  if (!detected || (detected.id !== null && sameBaseLanguage(detected.id, current)))
    return { notice: null, setLanguage: null };
  const label = detected.id === null ? null : catalogue.label(detected.id);
  if (detected.id === null || label === null) {
    const currentName = catalogue.label(current) ?? current;
    return {
      notice: { kind: "missing", name: detected.name, current: currentName },
      setLanguage: null,
    };
  }
  if (catalogue.available(detected.id))
    return { notice: { kind: "set", name: label }, setLanguage: detected.id };
  return {
    notice: {
      kind: "install",
      name: label,
      id: detected.id,
      state: "idle",
      canInstall: catalogue.canInstall,
    },
    setLanguage: null,
  };
}
