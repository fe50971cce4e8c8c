// Long tooltips that several ribbon controls share.

import { shortcutKeys, withShortcut } from "../../kit/keyboardShortcuts";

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
