// The User Guide's content: nine chapters in reading order. The last chapter is about the
// program itself; its shortcut article lists the same tables as the Keyboard shortcuts dialog.

import { elementTypeLabels, elementTypes } from "../../model/elementTypes";
import {
  elementShortcutLabel,
  listedShortcuts,
  pressLabel,
  shortcutKeys,
  shortcutLabel,
} from "../../kit/keyboardShortcuts";
import { pageChapter, planningChapter, viewsChapter } from "./guidePlanning";
import { productionChapter, rewritingChapter, sharingChapter } from "./guideProduction";
import type { GuideChapter } from "./guideTypes";
import { startChapter, writingChapter } from "./guideWriting";

const brevaneChapter: GuideChapter = {
  id: "brevane",
  title: "Brevane",
  articles: [
    {
      id: "preferences",
      title: "Preferences",
      summary: "Set folders, autosave, dictionaries, pagination and more.",
      keywords: ["preferences", "settings", "folders", "autosave", "updates", "support"],
      blocks: [
        {
          kind: "list",
          items: [
            "**Storage**: the folders for projects and exports.",
            "**Saving**: autosave after typing or every 1, 5 or 10 minutes.",
            "**Writing**: TovikCue suggestions and automatic capitals.",
            "**Pages**: whether (MORE), (CONT'D) and CONTINUED print.",
            "**Dictionaries**: install and remove spelling languages and thesauri.",
            "**Collaboration**: your name and cursor colour.",
            "**About**: the support contact and **Check for Updates**.",
          ],
        },
        { kind: "where", places: ["File → Preferences"] },
      ],
    },
    {
      id: "samples",
      title: "Sample scripts",
      summary: "Short sample scripts show what a finished screenplay looks like.",
      keywords: ["samples", "examples", "demo"],
      blocks: [
        {
          kind: "p",
          text: "The samples are short scripts about screenplays and Brevane, with their Beat Board, outline and breakdown filled in. Each opens as a new unsaved screenplay, so you can change it freely.",
        },
        { kind: "where", places: ["Help → Sample Scripts", "Home Screen → Sample Scripts"] },
      ],
    },
    {
      id: "files-privacy",
      title: "Your files and your privacy",
      summary: "Your screenplays are open files on your computer; nothing is sent anywhere.",
      keywords: ["privacy", "files", "json", "telemetry", "offline", "updates"],
      blocks: [
        {
          kind: "p",
          text: "A screenplay is a .brevane file: readable JSON text that you can copy, back up and keep under version control. Brevane has no accounts, cloud, analytics, advertising or telemetry.",
        },
        {
          kind: "p",
          text: "It goes online only to download a dictionary you asked for, to check for updates, and for live sessions. A new version is offered, never installed without asking; see [Preferences](#preferences).",
        },
        { kind: "where", places: ["File → Preferences"] },
      ],
    },
    {
      id: "shortcuts",
      title: "Keyboard shortcuts",
      summary: "The main keys of Brevane in one place.",
      keywords: ["shortcuts", "keys", "keyboard", "hot keys"],
      blocks: [
        { kind: "h", text: "General" },
        { kind: "keys", rows: listedShortcuts().map((row) => [row.label, shortcutLabel(row)]) },
        { kind: "h", text: "Script elements" },
        {
          kind: "keys",
          rows: elementTypes.map((type) => [elementTypeLabels[type], elementShortcutLabel(type)]),
        },
        { kind: "h", text: "Elsewhere" },
        {
          kind: "keys",
          rows: [
            ["Add a TovikNote", shortcutKeys("addNote")],
            ["Tag the selection (Tagger)", shortcutKeys("quickTag")],
            ["Page break", shortcutKeys("pageBreak")],
            ["Edit the scene number", "F2"],
            ["Move a scene (Scenes panel, Index Cards)", "Alt ↑ / Alt ↓"],
            ["Zoom the script or the pages", pressLabel({ key: "Wheel", mod: true })],
          ],
        },
        { kind: "where", places: ["Help → Keyboard Shortcuts"] },
      ],
    },
  ],
};

/** The whole guide. */
export const guideChapters: readonly GuideChapter[] = [
  startChapter,
  writingChapter,
  pageChapter,
  viewsChapter,
  planningChapter,
  rewritingChapter,
  productionChapter,
  sharingChapter,
  brevaneChapter,
];
