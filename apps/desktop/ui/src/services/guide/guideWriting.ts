// The User Guide's first two chapters: getting started and writing.

import { elementShortcutLabel, shortcutKeys } from "../../kit/keyboardShortcuts";
import type { GuideChapter } from "./guideTypes";

export const startChapter: GuideChapter = {
  id: "start",
  title: "Getting started",
  articles: [
    {
      id: "welcome",
      title: "Welcome to Brevane",
      summary: "Brevane is a free screenwriting program that keeps everything on your computer.",
      keywords: ["introduction", "start", "free", "offline", "tooltips"],
      blocks: [
        {
          kind: "p",
          text: "Brevane writes screenplays in the standard layout and shows them paginated as they will print. It is free, needs no account, and keeps your scripts, settings and dictionaries on this computer. It goes online only when you download a dictionary, check for updates or write together in a live session.",
        },
        { kind: "h", text: "The quickest way in" },
        {
          kind: "steps",
          items: [
            "Open a sample from **Help → Sample Scripts** to see a finished script with its Beat Board, outline and breakdown.",
            `Start your own with **File → New** (\`${shortcutKeys("new")}\`).`,
            "Press `F1` at any time to come back to this guide.",
          ],
        },
        {
          kind: "tip",
          text: "Rest the pointer on any ribbon button to read what it does and its keyboard shortcut.",
        },
        {
          kind: "where",
          places: ["Help → Sample Scripts", "File → New", "Help → User Guide"],
        },
      ],
    },
    {
      id: "window",
      title: "The window and the ribbon",
      summary:
        "The ribbon holds every command; panels around the script show scenes, notes and more.",
      keywords: ["ribbon", "tabs", "collapse", "status bar", "panels", "quick access"],
      blocks: [
        {
          kind: "p",
          text: `The ribbon across the top groups the commands on tabs: File, Home, Edit, View, Format, Insert, Document, Tools, Production and Help. \`${shortcutKeys("ribbon")}\` collapses the ribbon to its tab names and brings it back.`,
        },
        {
          kind: "list",
          items: [
            "The title bar holds quick access buttons for Save, Undo and Redo beside the screenplay's name.",
            "The Scenes panel on the left lists the scenes; the Navigator and TovikNotes open on the right.",
            "The status bar at the bottom shows messages, the page count, words and the zoom of the [view](#views).",
          ],
        },
        {
          kind: "where",
          places: ["View → Scenes", "View → Navigator", "View → TovikNotes"],
        },
      ],
    },
    {
      id: "home-screen",
      title: "The Home Screen and projects",
      summary:
        "The Home Screen lists your projects and screenplays as cards with title-page previews.",
      keywords: ["home", "projects", "library", "cards", "favourites", "folders", "trash"],
      blocks: [
        {
          kind: "p",
          text: "**Continue Writing** reopens the screenplay you worked on last. Below it every project and screenplay shows as a card with a preview of its title page.",
        },
        {
          kind: "list",
          items: [
            "A screenplay is one .brevane file; a project is a folder that holds several screenplays with a project.bvproject file.",
            "**New Project** makes a project folder, **New Screenplay** a single script, and **Open Existing** adds files from anywhere.",
            "Search the cards by name, sort them, and star favourites to keep them first.",
            "A card's menu renames, duplicates, reveals or deletes it. Deleting moves the files to the Trash, from where they can be restored.",
          ],
        },
        {
          kind: "p",
          text: "The folder new projects go into is set in [Preferences](#preferences).",
        },
        { kind: "where", places: ["File → Home", "File → Preferences"] },
      ],
    },
    {
      id: "saving",
      title: "Saving, autosave and recovering work",
      summary: "How your work is saved, saved automatically and recovered after a crash.",
      keywords: [
        "save",
        "save as",
        "save a copy",
        "revert",
        "autosave",
        "crash",
        "restore",
        "recover",
      ],
      blocks: [
        {
          kind: "p",
          text: `**Save** (\`${shortcutKeys("save")}\`) writes the screenplay to its file; the first save asks where. **Save As** saves under a new name and keeps working on that file; **Save a Copy** writes a copy and keeps working on this one. **Revert to Saved** throws away unsaved changes.`,
        },
        {
          kind: "p",
          text: "Autosave saves shortly after you stop typing, or every 1, 5 or 10 minutes, as chosen in [Preferences](#preferences).",
        },
        { kind: "h", text: "Getting work back" },
        {
          kind: "p",
          text: "While a change is unsaved Brevane keeps a recovery copy. After a crash the Home Screen offers it, and **Recover** lists it together with earlier saved versions: at most one every ten minutes, the last twenty of each screenplay.",
        },
        {
          kind: "where",
          places: [
            "File → Save → Save",
            "File → Save → Save As",
            "File → Save → Save a Copy",
            "File → Save → Revert to Saved",
            "File → Save → Recover",
          ],
        },
      ],
    },
  ],
};

export const writingChapter: GuideChapter = {
  id: "writing",
  title: "Writing",
  articles: [
    {
      id: "elements",
      title: "Script elements",
      summary:
        "Every line of a script is an element: a scene heading, action, a character cue and so on.",
      keywords: ["scene heading", "action", "character", "dialogue", "parenthetical", "transition"],
      blocks: [
        {
          kind: "p",
          text: "The element decides how a line is indented, capitalised and kept together on the page. Scene headings start scenes; action describes what we see; a character cue, dialogue and parentheticals make a speech; transitions, shots, lyrics, centred text, acts and the script title cover the rest.",
        },
        {
          kind: "list",
          items: [
            `\`${elementShortcutLabel("scene_heading")}\` to \`${elementShortcutLabel("general_text")}\` switch the line to the first eight elements.`,
            "The element buttons on the Home tab and the Elements chooser change any line.",
            "Insert puts a new element after the current line.",
          ],
        },
        {
          kind: "p",
          text: "Scene headings, cues and transitions are stored in capitals. Their look can be changed per screenplay in [Elements Settings](#element-settings).",
        },
        { kind: "where", places: ["Home → Script Elements", "Insert → Script Elements"] },
      ],
    },
    {
      id: "enter-tab",
      title: "Enter, Tab and the Elements chooser",
      summary: "Enter picks the next element for you; Tab and a letter change it.",
      keywords: ["enter", "tab", "next element", "chooser", "page break"],
      blocks: [
        {
          kind: "p",
          text: "Enter ends the line and starts the element that usually follows: action after a scene heading, dialogue after a cue, action after dialogue. Tab opens the Elements chooser, so you pick the element with one letter.",
        },
        {
          kind: "list",
          items: [
            "Enter on an empty line opens the Elements chooser; type an element's letter to pick it.",
            "Tab opens the chooser too: on an empty line at once, at the end of a line for a new line after it (as Enter starts one), inside a line to change that line's element. `C` then makes it a character cue, `D` dialogue, `P` a parenthetical.",
            "While a TovikCue suggestion shows, Tab accepts it instead. `Shift Tab` moves the keyboard focus out of the script to the controls before it.",
            "Enter at the start of a line inserts an empty line above it.",
            `\`${shortcutKeys("pageBreak")}\` puts a [page break](#images-page-breaks) at the cursor.`,
          ],
        },
        { kind: "where", places: ["Home → Script Elements"] },
      ],
    },
    {
      id: "tovikcue",
      title: "TovikCue suggestions",
      summary:
        "TovikCue suggests scene headings, character names, extensions and transitions as you type.",
      keywords: ["autocomplete", "suggestions", "character names", "extensions", "capital i"],
      blocks: [
        {
          kind: "p",
          text: "In scene headings, cues and transitions a grey ending shows what TovikCue would complete. Tab or Enter accepts it, the arrow keys choose another, and Escape dismisses the list.",
        },
        {
          kind: "p",
          text: "In dialogue and action a lone lower-case i becomes I as you type.",
        },
        {
          kind: "keys",
          rows: [
            ["Accept", "Tab"],
            ["Dismiss", "Escape"],
          ],
        },
      ],
    },
    {
      id: "text-styles",
      title: "Bold, italic and other text styles",
      summary: "Style words with bold, italic, underline and strikethrough, colour and highlight.",
      keywords: ["bold", "italic", "underline", "strikethrough", "colour", "font", "change case"],
      blocks: [
        {
          kind: "keys",
          rows: [
            ["Bold", `${shortcutKeys("bold")}`],
            ["Italic", `${shortcutKeys("italic")}`],
            ["Underline", `${shortcutKeys("underline")}`],
            ["Strikethrough", `${shortcutKeys("strikethrough")}`],
          ],
        },
        {
          kind: "p",
          text: "Text colour and highlight sit beside the style buttons. The script font is a fixed 12-point Courier: Courier Prime when it is installed, else Liberation Mono, else DejaVu Sans Mono. **Change Case** makes the selection upper, lower or title case.",
        },
        { kind: "where", places: ["Home → Font", "Format → Change Case"] },
      ],
    },
    {
      id: "dual-dialogue",
      title: "Dual dialogue",
      summary: "Two characters speaking at once print side by side.",
      keywords: ["dual", "side by side", "simultaneous"],
      blocks: [
        {
          kind: "p",
          text: "Put the cursor in a speech that follows another speech and choose **Dual Dialogue**; the two speeches print side by side. Choose it again to undo the pair. A dual pair never splits across pages.",
        },
        { kind: "where", places: ["Home → Dual Dialogue"] },
      ],
    },
    {
      id: "find",
      title: "Find, replace and go to",
      summary: "Find words, replace them one by one or all at once, and jump to a page or scene.",
      keywords: ["find", "replace", "search", "go to page", "go to scene"],
      blocks: [
        {
          kind: "p",
          text: `**Find** (\`${shortcutKeys("find")}\`) highlights every match; \`F3\` and \`Shift F3\` step through them. Options match case and whole words. **Replace** (\`${shortcutKeys("replace")}\`) changes one match at a time, or every match with Replace All, which one Undo takes back.`,
        },
        {
          kind: "p",
          text: `**Go to page** (\`${shortcutKeys("goToPage")}\`) takes the printed label, such as 12 or 12A. **Go to scene** lists the scenes.`,
        },
        {
          kind: "where",
          places: ["Edit → Find", "Edit → Go To → Go to page", "Edit → Go To → Go to scene"],
        },
      ],
    },
    {
      id: "tovikcheck",
      title: "Spelling and the thesaurus",
      summary: "TovikCheck marks misspellings the screenplay way; the thesaurus finds other words.",
      keywords: ["spelling", "dictionary", "languages", "thesaurus", "synonyms"],
      blocks: [
        {
          kind: "p",
          text: "TovikCheck underlines words it does not know. It leaves character names, scene-heading words such as INT. and EXT., and transitions alone. Right-click a word for suggestions, to add it to your words or to ignore it.",
        },
        {
          kind: "p",
          text: "Each screenplay has its own dictionary language; 35 more languages can be installed in [Preferences](#preferences). Text fields of the planning tools are checked too. The thesaurus opens on the word at the cursor with `Shift F7`.",
        },
        {
          kind: "where",
          places: [
            "Tools → Proofing → TovikCheck",
            "Tools → Proofing → Thesaurus",
            "Tools → TovikCheck dictionary",
          ],
        },
      ],
    },
    {
      id: "images-page-breaks",
      title: "Pictures and page breaks",
      summary: "Add pictures to the script and break pages by hand.",
      keywords: ["image", "picture", "paste", "resize", "page break"],
      blocks: [
        {
          kind: "p",
          text: "**Image** inserts a picture at the cursor; you can also paste one. Drag its corner to resize it, and press Delete to remove it.",
        },
        {
          kind: "p",
          text: `\`${shortcutKeys("pageBreak")}\` starts a new page at the cursor; the same key on the break removes it.`,
        },
        { kind: "where", places: ["Insert → Media & Notes → Image", "Insert → Page"] },
      ],
    },
    {
      id: "names",
      title: "The Names Database",
      summary: "Find character names offline among about 40,000 first names and 88,799 surnames.",
      keywords: ["names", "first names", "surnames", "random", "baby names", "census"],
      blocks: [
        {
          kind: "p",
          text: "The Names Database searches two lists bundled with the program: first names from the US Social Security records 1880–2024 and surnames from the 1990 US census. Nothing is looked up online.",
        },
        {
          kind: "list",
          items: [
            "Type to find names that start with, contain or end with your text; accents do not matter.",
            "Narrow first names by gender and by the decade they were popular in, and sort by popularity or A–Z.",
            "Click a first name and a surname, or let **Surprise me** pick both.",
            "Copy the name, add it to the Characters window, or insert it in the script at the cursor.",
          ],
        },
        { kind: "where", places: ["Tools → Names → Names Database"] },
      ],
    },
  ],
};
