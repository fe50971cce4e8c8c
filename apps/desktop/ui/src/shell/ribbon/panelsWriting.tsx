// The File, Home and Edit tab panels.

import type { GroupRow } from "./ribbonRows";
import { tabPanel } from "./RibbonGroup";
import {
  beatBoardButton,
  charactersButton,
  collaborateButton,
  dualDialogueButton,
  elementsSettingsButton,
  imageButton,
  indexCardsButton,
  navigatorButton,
  noteButton,
  notesPanelButton,
  outlineEditorButton,
  scenesPanelButton,
  scriptButton,
  spellingButton,
  thesaurusButton,
  titlePageButton,
} from "./sharedButtons";

/** File: the screenplay, saving, sharing and the preferences. */
export const fileTabGroups: readonly GroupRow[] = [
  {
    label: "Screenplay",
    controls: [
      { label: "Home", icon: "home", tip: "home", action: "onHome" },
      { label: "New", icon: "new", tip: "new", action: "onNew" },
      { label: "Open", icon: "open", tip: "open", action: "onOpen" },
      { label: "Samples", icon: "templates", tip: "samples", action: "onSampleScripts" },
    ],
  },
  {
    label: "Save",
    controls: [
      { label: "Save", icon: "save", tip: "save", disabled: "saving", action: "onSave" },
      { label: "Save As", icon: "saveAs", tip: "saveAs", disabled: "saving", action: "onSaveAs" },
      {
        kind: "stack",
        controls: [
          {
            label: "Save a Copy",
            icon: "saveCopy",
            tip: "saveCopy",
            disabled: "saving",
            action: "onSaveCopy",
          },
          { label: "Revert to Saved", icon: "revert", tip: "revert", action: "onRevert" },
          { label: "Recover", icon: "recovery", tip: "recover", action: "onRecover" },
        ],
      },
    ],
  },
  {
    label: "Share",
    controls: [
      { label: "Export", icon: "export", tip: "export", disabled: "exporting", action: "onExport" },
      { label: "Import", icon: "import", tip: "import", action: "onImport" },
      { label: "Print", icon: "print", tip: "print", disabled: "exporting", action: "onPrint" },
      collaborateButton,
    ],
  },
  {
    label: "Brevane",
    controls: [
      { label: "Preferences", icon: "settings", tip: "preferences", action: "onShowSettings" },
    ],
  },
];

/** Home: the everyday commands. */
export const homeTabGroups: readonly GroupRow[] = [
  { label: "Proofing", controls: [spellingButton, thesaurusButton] },
  { label: "Clipboard", controls: [{ kind: "clipboard" }] },
  { label: "History", controls: [{ kind: "history" }] },
  { label: "Font", controls: [{ kind: "fontControls" }] },
  { label: "Insert", controls: [{ kind: "stack", controls: [imageButton, noteButton] }] },
  {
    label: "Script Elements",
    controls: [
      { kind: "elementPicker" },
      { kind: "stack", controls: [dualDialogueButton, elementsSettingsButton] },
    ],
  },
  { label: "Title Page", controls: [titlePageButton] },
  {
    label: "Views",
    controls: [
      scenesPanelButton,
      notesPanelButton,
      charactersButton,
      { kind: "stack", controls: [scriptButton, indexCardsButton, beatBoardButton] },
      { kind: "stack", controls: [navigatorButton, outlineEditorButton] },
    ],
  },
];

/** Edit: history, clipboard, find, go to and change case. */
export const editTabGroups: readonly GroupRow[] = [
  { label: "History", controls: [{ kind: "history" }] },
  {
    label: "Clipboard",
    controls: [
      { kind: "clipboard" },
      { label: "Select All", icon: "selectAll", tip: "selectAll", action: "onSelectAll" },
    ],
  },
  {
    label: "Find",
    controls: [
      { label: "Find", icon: "find", tip: "find", action: "onFind" },
      { label: "Replace", icon: "replace", tip: "replace", action: "onReplace" },
    ],
  },
  {
    label: "Go To",
    controls: [
      {
        kind: "picker",
        label: "Go to scene",
        disabled: (s) => s.scenes.length === 0,
        value: () => "",
        options: (s) => [
          { value: "", text: s.scenes.length === 0 ? "No scenes yet" : "Go to scene…" },
          ...s.scenes.map((scene, index) => ({
            value: scene.id,
            text: `${index + 1}. ${scene.label}`,
          })),
        ],
        choose: (a, id) => {
          if (id !== "") a.onJumpToScene(id);
        },
        beside: { label: "Go to page", icon: "goToPage", tip: "goToPage", action: "onGoToPage" },
      },
    ],
  },
  { label: "Change Case", controls: [{ kind: "changeCase" }] },
];

export const FileTabPanel = tabPanel(fileTabGroups);
export const HomeTabPanel = tabPanel(homeTabGroups);
export const EditTabPanel = tabPanel(editTabGroups);
