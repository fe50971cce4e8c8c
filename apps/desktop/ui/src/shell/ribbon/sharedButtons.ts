// The buttons that stand on more than one tab, each defined once. A tab takes one as it is, or
// spread with what differs there, such as a shorter tooltip; in a stack it is drawn small.

import { isOtherViewOpen, isScriptShown } from "./ribbonModel";
import type { ButtonRow } from "./ribbonRows";

export const spellingButton: ButtonRow = {
  label: "TovikCheck",
  icon: "spelling",
  tip: "spellCheck",
  pressed: "spellcheck",
  action: "onToggleSpellcheck",
};

export const thesaurusButton: ButtonRow = {
  label: "Thesaurus",
  icon: "thesaurus",
  tip: "thesaurus",
  action: "onThesaurus",
};

export const scriptButton: ButtonRow = {
  label: "Script",
  icon: "script",
  tip: "script",
  pressed: isScriptShown,
  action: "onShowScript",
};

export const titlePageButton: ButtonRow = {
  label: "Title Page",
  icon: "titlePage",
  tip: "titlePage",
  pressed: "titlePageOpen",
  action: "onToggleTitlePage",
};

export const indexCardsButton: ButtonRow = {
  label: "Index Cards",
  icon: "indexCards",
  tip: "indexCards",
  pressed: "indexCardsOpen",
  action: "onToggleIndexCards",
};

/** The Beat Board, locked in Revision Mode. */
export const beatBoardButton: ButtonRow = {
  label: "Beat Board",
  icon: "beatBoard",
  tip: "beatBoard",
  pressed: "beatBoardOpen",
  disabled: "revisionMode",
  action: "onToggleBeatBoard",
};

export const scenesPanelButton: ButtonRow = {
  label: "Scenes",
  icon: "outline",
  tip: "scenesPanel",
  pressed: "outlineOpen",
  action: "onToggleOutline",
};

export const notesPanelButton: ButtonRow = {
  label: "TovikNotes",
  icon: "note",
  tip: "notesPanel",
  pressed: "notesOpen",
  action: "onToggleNotes",
};

export const navigatorButton: ButtonRow = {
  label: "Navigator",
  icon: "navigator",
  tip: "navigator",
  pressed: "navigatorOpen",
  action: "onToggleNavigator",
};

export const outlineEditorButton: ButtonRow = {
  label: "Outline Editor",
  icon: "outlineBar",
  tip: "outlineEditor",
  pressed: "outlineBarOpen",
  action: "onToggleOutlineBar",
};

export const charactersButton: ButtonRow = {
  label: "Characters",
  icon: "character",
  tip: "characters",
  action: "onCharacters",
};

export const castListButton: ButtonRow = {
  label: "Cast List",
  icon: "castList",
  tip: "castList",
  action: "onCastList",
};

export const imageButton: ButtonRow = {
  label: "Image",
  icon: "image",
  tip: "image",
  action: "onInsertImage",
};

export const noteButton: ButtonRow = {
  label: "TovikNote",
  icon: "note",
  tip: "note",
  action: "onAddNote",
};

export const collaborateButton: ButtonRow = {
  label: "Collaborate",
  icon: "collaborate",
  tip: "collaborate",
  pressed: "collaborating",
  action: "onCollaborate",
};

/** Elements Settings, locked in Revision Mode. */
export const elementsSettingsButton: ButtonRow = {
  label: "Elements Settings",
  icon: "elementSettings",
  tip: "elementsSettings",
  disabled: "revisionMode",
  action: "onElementSettings",
};

/** Dual Dialogue, off while another view is shown. */
export const dualDialogueButton: ButtonRow = {
  label: "Dual Dialogue",
  icon: "dualDialogue",
  tip: "dualDialogue",
  pressed: (s) => s.format.dualDialogue,
  disabled: isOtherViewOpen,
  action: "onToggleDualDialogue",
};
