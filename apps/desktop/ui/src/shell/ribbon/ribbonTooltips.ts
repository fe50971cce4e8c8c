// The ribbon's tooltips: `tips`, the long ones several controls share, and `controlTips`, each
// control's by the key its row names. A tooltip that follows the state is worked out from it, and
// one that names keys is written for the platform the page runs on, each time it is drawn.

import { shortcutKeys, withShortcut } from "../../kit/keyboardShortcuts";
import type { PanelState } from "./ribbonModel";

export const tips = {
  collaborate:
    "Write together live: start a session and send its code, or join someone else's session with theirs",
  elementsSettings:
    "Elements Settings: how each element looks and sits on the page (indents, spacing, capitals, bold, italic, underline) and which element Enter makes next",
  revisionModeLock:
    "Off in Revision Mode: it would move every page break, so revised pages would no longer replace the old ones. Leave Revision Mode to change it",
  beatBoardLock:
    "Off in Revision Mode: the Beat Board plans the story. Leave Revision Mode to use it",
  dualDialogue:
    "Dual Dialogue: print the speech at the cursor beside the speech before it (or after it), as two characters talking at once. Click again in either speech to print them one after the other.",
  navigator:
    "The Navigator: every scene with its page, length and synopsis, and the outline of your story",
  outlineEditor:
    "The Outline Editor: your outline layers on a page ruler with the script's scenes, above the script (or under the Beat Board). Drag items to move them, drag their ends to change their pages",
  pageView:
    "Page View: the script two pages side by side (1 and 2, 3 and 4 …), as an open script reads. Type in either page",
  pageOverview:
    "Page Overview: every page as it prints, small and side by side. Double-click a line to edit it in the script",
  speedView:
    "Speed View: the script as one continuous page without page breaks, for writing and reading quickly",
  thesaurus: withShortcut("Thesaurus: synonyms for the word at the cursor", "thesaurus"),
  spellCheck:
    "TovikCheck: mark spelling mistakes in the script (right-click a marked word for corrections)",
  image: `Put a picture below the current line (or paste one with ${shortcutKeys("paste")})`,
  note: withShortcut(
    "Add a TovikNote on the selected text, or on the line at the cursor",
    "addNote",
  ),
  characters:
    "Every character: how much they speak and where, their details, renaming, and highlighting their speeches",
  castList: "The cast list: who is on it, in what order, with a line about each character",
  sceneNumbers: "Number, renumber, or remove scene numbers and choose where they appear",
} as const;

/** A tooltip: fixed, or worked out from the state each time it is drawn. */
type Tip = string | ((state: PanelState) => string);

/** `own`, or why the control is off in Revision Mode. */
const lockTip = (own: string) => (s: PanelState) => (s.revisionMode ? tips.revisionModeLock : own);

/** `own`, or the live-session notice while this window is a guest. */
const guarded = (own: string) => (s: PanelState) => s.hostOnly ?? own;

/** Each control's tooltip, by the key its row names. */
export const controlTips = {
  // Shared by several tabs.
  spellCheck: tips.spellCheck,
  thesaurus: tips.thesaurus,
  script: "Show the script",
  titlePage: "Open the title page on its own (click again to return to the script)",
  titlePageAlone: "Open the title page on its own",
  indexCards:
    "See every scene as an index card: drag to reorder, double-click to open (click again to return to the script)",
  indexCardsShort: "See every scene as an index card",
  beatBoard: (s) =>
    s.revisionMode
      ? tips.beatBoardLock
      : "Plan your story on the Beat Board (click again to return to the script)",
  beatBoardShort: (s) =>
    s.revisionMode ? tips.beatBoardLock : "Plan your story on the Beat Board",
  scenesPanel: "Show or hide the scene outline",
  notesPanel: "Show or hide your notes on the script",
  navigator: tips.navigator,
  outlineEditor: tips.outlineEditor,
  characters: tips.characters,
  castList: tips.castList,
  image: tips.image,
  note: tips.note,
  collaborate: tips.collaborate,
  elementsSettings: (s) => (s.revisionMode ? tips.revisionModeLock : tips.elementsSettings),
  dualDialogue: tips.dualDialogue,
  // File.
  home: "Home Screen: your projects and screenplays",
  new: () => withShortcut("New", "new"),
  open: () => withShortcut("Open", "open"),
  samples:
    "Open a sample screenplay: short scripts about screenplays and Brevane, with their Beat Board, outline and breakdown filled in",
  save: () => withShortcut("Save", "save"),
  saveAs: () =>
    withShortcut("Save As", "saveAs", ": save under a new name and keep working on that file"),
  saveCopy: "Save a copy under another name and keep working on this file",
  revert: "Throw away unsaved changes and go back to the last saved version",
  recover: "Get back unsaved work after a crash, or an earlier saved version",
  export: () =>
    withShortcut(
      "Export a PDF (script, title page, cast list, index cards, Beat Board) or the screenplay as Final Draft, Fountain or plain text",
      "export",
    ),
  import:
    "Open a Brevane screenplay or project, or a Final Draft (.fdx) script as a new screenplay (the original file is not changed)",
  print: () =>
    withShortcut("Print the script or other pages, with or without your watermark", "print"),
  preferences: "Storage folders, autosave, dictionaries, and other preferences",
  // Edit.
  selectAll: () => withShortcut("Select All", "selectAll"),
  find: () => withShortcut("Find words in the script", "find", ". F3 finds the next one"),
  replace: () => withShortcut("Find words and replace them, one by one or all at once", "replace"),
  goToPage: () => withShortcut("Go to a page by its number", "goToPage"),
  // View.
  pageView: tips.pageView,
  pageOverview: tips.pageOverview,
  speedView: tips.speedView,
  outlineFlags: "Show outline items as flags above the lines they start at (never printed)",
  zoomOut: () => withShortcut("Zoom Out", "zoomOut"),
  zoomReset: () => withShortcut("Reset zoom to 100%", "zoomReset"),
  zoomIn: () => withShortcut("Zoom In", "zoomIn"),
  lightTheme: "Light theme",
  darkTheme: "Dark theme",
  systemTheme: "Follow the Windows light/dark setting",
  splitVertical:
    "Split the window into two panes side by side: the script in one, the script, Speed View or Page View in the other (click again for one pane)",
  splitHorizontal:
    "Split the window into two panes, one above the other (click again for one pane)",
  // Insert.
  pageBreak: (s) =>
    s.format.pageBreak
      ? "This line starts a new page because of a page break. Remove the break"
      : withShortcut("Start a new page at the cursor", "pageBreak"),
  // Document.
  usLetter: lockTip("US Letter pages"),
  a4: lockTip("A4 pages"),
  pageNumbers: (s) =>
    s.pageNumbers
      ? "Pages are numbered. Click to change where and how, or whether page 1 is numbered"
      : "Number the pages: where, in what style, and whether page 1 is numbered (on screen and in PDF export)",
  sceneNumbers: tips.sceneNumbers,
  targetLength: (s) =>
    `Target length: ${s.targetPages} pages. The outline editor's page ruler runs to it. Click to change it`,
  watermark: (s) =>
    s.watermark !== ""
      ? `Watermark: "${s.watermark}". Printed only in PDF exports that include it. Click to change it.`
      : "Add a watermark, such as your full legal name, to print across exported PDF pages",
  headerFooter:
    "Your own line above and below the script on every page, such as the title or draft date",
  margins: lockTip("The top and bottom margins, and where the header and footer sit"),
  // Tools.
  dictionary: "This screenplay's TovikCheck dictionary (saved with the screenplay)",
  statistics: "Words, scenes, elements, and characters",
  sceneReport: "Every scene: number, heading, page, length, and who speaks",
  locationReport: "Every location: its scenes, pages, and times of day",
  characterReport: "Every character: speeches, words, scenes, and pages",
  scriptReport: "Chosen elements, or one character's speeches, with their scenes and pages",
  namesDatabase:
    "Find first names and surnames for characters: popularity, era, and gender (works offline)",
  // Production.
  revisionMode: guarded("Mark new and changed text with the pass you are writing (Blue, Pink …)"),
  revisionColors: guarded(
    "The revision passes, how they are shown and printed, and revision maintenance",
  ),
  markRevised: (s) =>
    s.format.hasSelection
      ? "Mark the selected text with the pass you are writing"
      : "Mark the paragraph at the cursor with the pass you are writing (text of issued passes keeps its pass). Select text to mark only that",
  clearRevisions: (s) =>
    `${s.format.hasSelection ? "Remove revision marks from the selected text" : "Remove revision marks from the paragraph at the cursor"}. Marks of issued passes stay; Revision Colors → Advanced removes those`,
  issueRevision: (s) =>
    s.hostOnly ??
    (s.issueLabel !== null
      ? `${s.issueLabel}: review the changes, check them, prepare the PDFs and archive this version`
      : "Add a revision pass first (Revision Colors)"),
  revisionHistory: "Every issued version: save a copy, export its PDF, or compare it",
  numberScenes: guarded(tips.sceneNumbers),
  editSceneNumber: "Type a number such as 12A for the scene the cursor is in (F2)",
  omitScene: (s) =>
    s.format.sceneOmitted
      ? "Bring the omitted scene back as it was"
      : "Keep the scene's number with OMITTED in place of the scene, as in a shooting script",
  lockPages: (s) =>
    s.pagesLocked
      ? "Pages are locked: added text goes onto A pages (24A), and pages whose text is gone print as 24-25. Click to lock them again where they are now"
      : "Lock every page where it is now, so revised pages replace the old ones page for page",
  unlockPages: "Unlock pages: they number 1, 2, 3 … again",
  tagger: () =>
    `Break the script down: tag props, wardrobe, vehicles, effects … and see what each scene needs (${shortcutKeys("quickTag")} tags the selection)`,
  breakdownSheets: "A breakdown sheet for every scene, as a PDF",
  sendToScheduling:
    "A Final Draft file with every scene numbered and tagged, to import into Movie Magic Scheduling (File → Import Script)",
  // Help.
  sampleScripts:
    "Open a sample screenplay that shows how scripts and Brevane work, with a filled-out Beat Board",
  userGuide: () =>
    withShortcut("The User Guide: how to use every part of Brevane, with search", "guide"),
  about: "About Brevane",
} satisfies Record<string, Tip>;

/** The key of a control's tooltip. */
export type TipKey = keyof typeof controlTips;
