// The Document, Tools, Production and Help tab panels.

import { findLanguage, languageDisplayName } from "../../model/scriptLanguages";
import type { PanelState } from "./ribbonModel";
import type { GroupRow, PickerRow } from "./ribbonRows";
import { tabPanel } from "./RibbonGroup";
import {
  castListButton,
  charactersButton,
  collaborateButton,
  elementsSettingsButton,
  spellingButton,
  thesaurusButton,
  titlePageButton,
} from "./sharedButtons";

/** The value of the dictionary drop-down's last entry. */
const moreLanguagesValue = "more-languages";

const asGuest = (s: PanelState) => s.hostOnly !== null;

/** Document: page size, title page, numbering, planning, protection and layout. */
export const documentTabGroups: readonly GroupRow[] = [
  {
    label: "Page Size",
    controls: [
      {
        label: "US Letter",
        icon: "page",
        tip: "usLetter",
        pressed: (s) => s.pageSize === "letter",
        disabled: "revisionMode",
        action: (a) => a.onPageSize("letter"),
      },
      {
        label: "A4",
        icon: "page",
        tip: "a4",
        pressed: (s) => s.pageSize === "a4",
        disabled: "revisionMode",
        action: (a) => a.onPageSize("a4"),
      },
    ],
  },
  { label: "Title Page", controls: [titlePageButton, castListButton] },
  {
    label: "Numbering",
    controls: [
      {
        label: "Page Numbers",
        icon: "pageNumbers",
        tip: "pageNumbers",
        pressed: "pageNumbers",
        action: "onPageNumbers",
      },
      {
        label: "Scene Numbers",
        icon: "sceneNumbers",
        tip: "sceneNumbers",
        action: "onSceneNumbers",
      },
    ],
  },
  {
    label: "Planning",
    controls: [
      {
        label: "Target Length",
        icon: "targetLength",
        tip: "targetLength",
        action: "onTargetLength",
      },
    ],
  },
  {
    label: "Protection",
    controls: [
      {
        label: "Watermark",
        icon: "watermark",
        tip: "watermark",
        pressed: (s) => s.watermark !== "",
        action: "onWatermark",
      },
    ],
  },
  {
    label: "Layout",
    controls: [
      elementsSettingsButton,
      {
        label: "Header & Footer",
        icon: "headerFooter",
        tip: "headerFooter",
        pressed: "headerFooter",
        action: "onHeaderFooter",
      },
      {
        label: "Margins",
        icon: "margins",
        tip: "margins",
        pressed: "customMargins",
        disabled: "revisionMode",
        action: "onMargins",
      },
    ],
  },
];

/** The spelling-language drop-down of the Tools tab; a screenplay language not installed first. */
const dictionaryPicker: PickerRow = {
  kind: "picker",
  label: "TovikCheck dictionary",
  tip: "dictionary",
  value: (s) => findLanguage(s.spellLanguage).id,
  options: (s) => {
    const current = findLanguage(s.spellLanguage);
    const installed = s.spellLanguages.some((language) => language.id === current.id);
    const missing = { value: current.id, text: `${languageDisplayName(current)}: not installed` };
    return [
      ...(installed ? [] : [missing]),
      ...s.spellLanguages.map((language) => ({
        value: language.id,
        text: languageDisplayName(language),
      })),
      { text: "\u2500".repeat(10), disabled: true },
      { value: moreLanguagesValue, text: "More languages…" },
    ];
  },
  choose: (a, value) => {
    if (value === moreLanguagesValue) a.onMoreLanguages();
    else a.onSpellLanguage(value);
  },
};

/** Tools: proofing, reports, characters, names and collaboration. */
export const toolsTabGroups: readonly GroupRow[] = [
  { label: "Proofing", controls: [spellingButton, dictionaryPicker, thesaurusButton] },
  {
    label: "Reports",
    controls: [
      { label: "Statistics", icon: "stats", tip: "statistics", action: "onShowStatistics" },
      {
        kind: "stack",
        controls: [
          {
            label: "Scene report",
            icon: "report",
            tip: "sceneReport",
            action: (a) => a.onReport("scenes"),
          },
          {
            label: "Location report",
            icon: "report",
            tip: "locationReport",
            action: (a) => a.onReport("locations"),
          },
        ],
      },
      {
        kind: "stack",
        controls: [
          {
            label: "Character report",
            icon: "report",
            tip: "characterReport",
            action: (a) => a.onReport("characters"),
          },
          {
            label: "Script report",
            icon: "report",
            tip: "scriptReport",
            action: (a) => a.onReport("script"),
          },
        ],
      },
    ],
  },
  { label: "Characters", controls: [charactersButton, castListButton] },
  {
    label: "Names",
    controls: [
      { label: "Names Database", icon: "names", tip: "namesDatabase", action: "onNamesDatabase" },
    ],
  },
  { label: "Collaboration", controls: [collaborateButton] },
];

/** Production: revisions, issuing, scenes, pages, cast and breakdown. */
export const productionTabGroups: readonly GroupRow[] = [
  {
    label: "Revisions",
    controls: [
      {
        label: "Revision Mode",
        icon: "revision",
        tip: "revisionMode",
        pressed: "revisionMode",
        disabled: asGuest,
        action: "onToggleRevisionMode",
      },
      {
        label: "Revision Colors",
        icon: "colors",
        tip: "revisionColors",
        disabled: asGuest,
        action: "onRevisionColors",
      },
      {
        kind: "stack",
        controls: [
          { kind: "revisionsShown" },
          {
            label: (s) => (s.format.hasSelection ? "Mark revised" : "Mark paragraph revised"),
            icon: "revision",
            tip: "markRevised",
            action: "onMarkRevised",
          },
          {
            label: (s) => (s.format.hasSelection ? "Clear revisions" : "Clear paragraph revisions"),
            icon: "revision",
            tip: "clearRevisions",
            action: "onClearRevisions",
          },
        ],
      },
    ],
  },
  {
    label: "Issue",
    controls: [
      {
        label: "Issue Revision",
        icon: "issue",
        tip: "issueRevision",
        disabled: (s) => s.issueLabel === null || s.hostOnly !== null,
        action: "onIssueRevision",
      },
      {
        label: "Revision History",
        icon: "history",
        tip: "revisionHistory",
        action: "onRevisionHistory",
      },
    ],
  },
  {
    label: "Scenes",
    controls: [
      {
        label: "Number Scenes",
        icon: "sceneNumbers",
        tip: "numberScenes",
        disabled: asGuest,
        action: "onSceneNumbers",
      },
      {
        label: "Edit Scene Number",
        icon: "revision",
        tip: "editSceneNumber",
        action: "onEditSceneNumber",
      },
      {
        label: (s) => (s.format.sceneOmitted ? "Restore Scene" : "Omit Scene"),
        icon: "omit",
        tip: "omitScene",
        action: "onOmitScene",
      },
    ],
  },
  {
    label: "Pages",
    controls: [
      {
        label: (s) => (s.pagesLocked ? "Pages Locked" : "Lock Pages"),
        icon: "lock",
        tip: "lockPages",
        pressed: "pagesLocked",
        disabled: asGuest,
        action: "onLockPages",
      },
      {
        size: "small",
        label: "Unlock",
        icon: "unlock",
        tip: "unlockPages",
        disabled: (s) => !s.pagesLocked || s.hostOnly !== null,
        action: "onUnlockPages",
      },
    ],
  },
  { label: "Cast", controls: [charactersButton, castListButton] },
  {
    label: "Breakdown",
    controls: [
      {
        label: "Tagger",
        icon: "tag",
        tip: "tagger",
        pressed: "taggerOpen",
        action: "onToggleTagger",
      },
      {
        size: "small",
        label: "Breakdown Sheets",
        icon: "report",
        tip: "breakdownSheets",
        action: "onBreakdownSheets",
      },
      {
        label: "Send to Scheduling",
        icon: "schedule",
        tip: "sendToScheduling",
        action: "onSendToScheduling",
      },
    ],
  },
];

/** Help: shortcuts, samples, the guide and About. */
export const helpTabGroups: readonly GroupRow[] = [
  {
    label: "Help",
    controls: [
      { label: "Keyboard Shortcuts", icon: "keyboard", action: "onShowShortcuts" },
      {
        label: "Sample Scripts",
        icon: "templates",
        tip: "sampleScripts",
        action: "onSampleScripts",
      },
      { label: "User Guide", icon: "guide", tip: "userGuide", action: "onUserGuide" },
    ],
  },
  {
    label: "Brevane",
    controls: [{ label: "About", icon: "info", tip: "about", action: "onShowAbout" }],
  },
];

export const DocumentTabPanel = tabPanel(documentTabGroups);
export const ToolsTabPanel = tabPanel(toolsTabGroups);
export const ProductionTabPanel = tabPanel(productionTabGroups);
export const HelpTabPanel = tabPanel(helpTabGroups);
