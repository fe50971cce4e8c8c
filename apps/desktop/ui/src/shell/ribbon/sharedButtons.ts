// The buttons that stand on more than one tab, each defined once. A panel spreads one into a
// `RibbonButton` and adds what differs there: its size, or a shorter tooltip.

import type { RibbonButtonProps } from "./RibbonParts";
import { isOtherViewOpen, isScriptShown, type PanelProps } from "./ribbonModel";
import { tips } from "./ribbonTooltips";

type ButtonProps = RibbonButtonProps;

export const spellingButton = (p: PanelProps): ButtonProps => ({
  label: "TovikCheck",
  icon: "spelling",
  title: tips.spellCheck,
  pressed: p.spellcheck,
  onClick: p.onToggleSpellcheck,
});

export const thesaurusButton = (p: PanelProps): ButtonProps => ({
  label: "Thesaurus",
  icon: "thesaurus",
  title: tips.thesaurus,
  onClick: p.onThesaurus,
});

export const scriptButton = (p: PanelProps): ButtonProps => ({
  label: "Script",
  icon: "script",
  title: "Show the script",
  pressed: isScriptShown(p),
  onClick: p.onShowScript,
});

export const titlePageButton = (p: PanelProps): ButtonProps => ({
  label: "Title Page",
  icon: "titlePage",
  title: "Open the title page on its own (click again to return to the script)",
  pressed: p.titlePageOpen,
  onClick: p.onToggleTitlePage,
});

export const indexCardsButton = (p: PanelProps): ButtonProps => ({
  label: "Index Cards",
  icon: "indexCards",
  title:
    "See every scene as an index card: drag to reorder, double-click to open (click again to return to the script)",
  pressed: p.indexCardsOpen,
  onClick: p.onToggleIndexCards,
});

export const beatBoardButton = (p: PanelProps): ButtonProps => ({
  label: "Beat Board",
  icon: "beatBoard",
  title: p.revisionMode
    ? tips.beatBoardLock
    : "Plan your story on the Beat Board (click again to return to the script)",
  pressed: p.beatBoardOpen,
  disabled: p.revisionMode,
  onClick: p.onToggleBeatBoard,
});

export const scenesPanelButton = (p: PanelProps): ButtonProps => ({
  label: "Scenes",
  icon: "outline",
  title: "Show or hide the scene outline",
  pressed: p.outlineOpen,
  onClick: p.onToggleOutline,
});

export const notesPanelButton = (p: PanelProps): ButtonProps => ({
  label: "TovikNotes",
  icon: "note",
  title: "Show or hide your notes on the script",
  pressed: p.notesOpen,
  onClick: p.onToggleNotes,
});

export const navigatorButton = (p: PanelProps): ButtonProps => ({
  label: "Navigator",
  icon: "navigator",
  title: tips.navigator,
  pressed: p.navigatorOpen,
  onClick: p.onToggleNavigator,
});

export const outlineEditorButton = (p: PanelProps): ButtonProps => ({
  label: "Outline Editor",
  icon: "outlineBar",
  title: tips.outlineEditor,
  pressed: p.outlineBarOpen,
  onClick: p.onToggleOutlineBar,
});

export const charactersButton = (p: PanelProps): ButtonProps => ({
  label: "Characters",
  icon: "character",
  title: tips.characters,
  onClick: p.onCharacters,
});

export const castListButton = (p: PanelProps): ButtonProps => ({
  label: "Cast List",
  icon: "castList",
  title: tips.castList,
  onClick: p.onCastList,
});

export const imageButton = (p: PanelProps): ButtonProps => ({
  label: "Image",
  icon: "image",
  title: tips.image,
  onClick: p.onInsertImage,
});

export const noteButton = (p: PanelProps): ButtonProps => ({
  label: "TovikNote",
  icon: "note",
  title: tips.note,
  onClick: p.onAddNote,
});

export const collaborateButton = (p: PanelProps): ButtonProps => ({
  label: "Collaborate",
  icon: "collaborate",
  title: tips.collaborate,
  pressed: p.collaborating,
  onClick: p.onCollaborate,
});

/** Elements Settings, locked in Revision Mode. */
export const elementsSettingsButton = (p: PanelProps): ButtonProps => ({
  label: "Elements Settings",
  icon: "elementSettings",
  title: p.revisionMode ? tips.revisionModeLock : tips.elementsSettings,
  disabled: p.revisionMode,
  onClick: p.onElementSettings,
});

/** Dual Dialogue, off while another view is shown. */
export const dualDialogueButton = (p: PanelProps): ButtonProps => ({
  label: "Dual Dialogue",
  icon: "dualDialogue",
  title: tips.dualDialogue,
  pressed: p.format.dualDialogue,
  disabled: isOtherViewOpen(p),
  onClick: p.onToggleDualDialogue,
});
