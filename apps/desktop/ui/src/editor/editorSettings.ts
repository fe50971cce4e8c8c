/**
 * The settings the script editor and its mirrors read: how the pages are laid out and drawn, and
 * what typing does. One record, built by the frame from the document, the workspace and the
 * application settings, and kept the same object while none of them changes.
 */

import type { ElementFormats } from "../model/elementFormats";
import { continuationsOf, marginsOf } from "../model/pageBands";
import type { DocumentSettings, Revisions } from "../model/settings";
import type { PageBreaksOptions } from "./pageView/pageBreaks";

/** The page: its layout, and the marks drawn on it. */
export interface EditorPageSettings {
  pageSize: string;
  autoSceneNumbers: boolean;
  continuations?: PageBreaksOptions["continuations"];
  wholeSentences: boolean;
  elementFormats?: ElementFormats;
  margins?: PageBreaksOptions["margins"];
  bands?: PageBreaksOptions["bands"];
  /** The speed view: no page gaps. */
  speed: boolean;
  /** The document's revisions settings. */
  revisions: Revisions | null;
  /** Whether the outline's flags show beside the elements they belong to. */
  outlineFlags: boolean;
}

/** Typing: the spelling marks and the automatic capitals. */
export interface EditorTypingSettings {
  spellcheck: boolean;
  capitalizeI: boolean;
  capitalizeSentences: boolean;
}

/** Every setting of the script editor. */
export interface EditorSettings {
  page: EditorPageSettings;
  typing: EditorTypingSettings;
}

/** The settings of a new letter-size script with nothing switched off. */
export const defaultEditorSettings: EditorSettings = {
  page: {
    pageSize: "letter",
    autoSceneNumbers: false,
    wholeSentences: true,
    speed: false,
    revisions: null,
    outlineFlags: true,
  },
  typing: { spellcheck: true, capitalizeI: false, capitalizeSentences: false },
};

/** The default settings with some of them changed. */
export function editorSettings(
  change: { page?: Partial<EditorPageSettings>; typing?: Partial<EditorTypingSettings> } = {},
): EditorSettings {
  return {
    page: { ...defaultEditorSettings.page, ...change.page },
    typing: { ...defaultEditorSettings.typing, ...change.typing },
  };
}

/** The page settings of a document's `settings`, in the speed view or not. */
export function pageSettingsOf(
  settings: DocumentSettings,
  view: { speed: boolean; outlineFlags: boolean },
): EditorPageSettings {
  return {
    pageSize: settings.page_size,
    autoSceneNumbers: settings.auto_scene_numbers === true,
    continuations: continuationsOf(settings),
    wholeSentences: settings.whole_sentences !== false,
    elementFormats: settings.element_formats,
    margins: marginsOf(settings),
    revisions: settings.revisions ?? null,
    speed: view.speed,
    outlineFlags: view.outlineFlags,
  };
}

/** The page breaks' options for `page`, for one column of a spread when `spread` is given. */
export function pageOptionsOf(
  page: EditorPageSettings,
  spread?: "left" | "right",
): PageBreaksOptions {
  return {
    pageSize: page.pageSize,
    autoSceneNumbers: page.autoSceneNumbers,
    continuations: page.continuations,
    wholeSentences: page.wholeSentences,
    elementFormats: page.elementFormats,
    margins: page.margins,
    bands: page.bands,
    pages: !page.speed,
    ...(spread ? { spread } : {}),
  };
}

/**
 * What a new page layout depends on, compared item by item: continuations and margins by value,
 * as callers may build them afresh for the same settings.
 */
export function pageLayoutItems(page: EditorPageSettings): unknown[] {
  return [
    page.pageSize,
    page.autoSceneNumbers,
    JSON.stringify(page.continuations ?? null),
    page.wholeSentences,
    page.elementFormats,
    JSON.stringify(page.margins ?? null),
    page.bands,
    page.speed,
  ];
}
