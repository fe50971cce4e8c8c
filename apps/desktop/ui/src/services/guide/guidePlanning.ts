// The User Guide's chapters on the page, the views and planning the story.

import { modifierLabel, shortcutKeys } from "../../kit/keyboardShortcuts";
import type { GuideChapter } from "./guideTypes";

export const pageChapter: GuideChapter = {
  id: "page",
  title: "The page",
  articles: [
    {
      id: "title-page",
      title: "The title page and TovikCover",
      summary: "Fill in the title page, or let TovikCover build it from a few questions.",
      keywords: ["title page", "cover", "credit", "author", "contact"],
      blocks: [
        {
          kind: "p",
          text: "The Title Page view shows the cover sheet as it prints. Click a field to type the title, credit, authors, source, contact and date.",
        },
        {
          kind: "p",
          text: "TovikCover asks for the title, who wrote it and how to reach you, then lays the page out in the usual places: the title a third of the way down, the contact block at the bottom left.",
        },
        { kind: "where", places: ["Insert → Title Page", "Document → Title Page"] },
      ],
    },
    {
      id: "element-settings",
      title: "Elements Settings",
      summary: "Change the indents, spacing and case of each element for one screenplay.",
      keywords: ["format", "indent", "spacing", "margins", "sitcom", "layout"],
      blocks: [
        {
          kind: "p",
          text: "Elements Settings changes how each element is laid out in this screenplay only: its indents, spacing before, alignment, capitals and styles. The sitcom sample uses it for double-spaced dialogue.",
        },
        {
          kind: "p",
          text: "While Revision Mode is on the settings are locked, because they would move every page.",
        },
        { kind: "where", places: ["Home → Elements Settings"] },
      ],
    },
    {
      id: "page-setup",
      title: "Page size, numbers, headers and margins",
      summary:
        "Choose the page size, page numbers, header and footer, margins and a target length.",
      keywords: ["letter", "a4", "page numbers", "header", "footer", "margins", "target length"],
      blocks: [
        {
          kind: "list",
          items: [
            "**Page Size** switches between US Letter and A4; the layout follows each size's custom.",
            "**Page Numbers** chooses where numbers print and whether the first page has one.",
            "**Header & Footer** adds text such as the draft date to every page.",
            "**Margins** moves the text on the page.",
            "**Target Length** sets the number of pages you aim for.",
          ],
        },
        {
          kind: "where",
          places: [
            "Document → Page Size",
            "Document → Numbering → Page Numbers",
            "Document → Layout → Header & Footer",
            "Document → Layout → Margins",
            "Document → Planning → Target Length",
          ],
        },
      ],
    },
    {
      id: "continuations",
      title: "Page breaks, MORE and CONT'D",
      summary: "How Brevane breaks pages and marks speeches and scenes that continue.",
      keywords: ["pagination", "more", "cont'd", "continued", "widows", "keep together"],
      blocks: [
        {
          kind: "p",
          text: "Pages break the way they print. A scene heading never ends a page, a cue stays with its first line of dialogue, and a speech split across pages ends with (MORE) and continues under the cue with (CONT'D). Breaks fall between sentences.",
        },
        {
          kind: "p",
          text: "Whether (MORE), (CONT'D) and CONTINUED are printed is chosen in [Preferences](#preferences).",
        },
        { kind: "where", places: ["File → Preferences"] },
      ],
    },
    {
      id: "scene-numbers",
      title: "Scene numbers",
      summary: "Number scenes automatically, edit one number, and omit scenes without renumbering.",
      keywords: ["scene numbers", "numbering", "omit", "restore"],
      blocks: [
        {
          kind: "p",
          text: "**Number Scenes** numbers every scene, in the margins you choose. `F2` edits the number of the scene at the cursor, for example to 12A.",
        },
        {
          kind: "p",
          text: "**Omit Scene** replaces a scene with OMITTED and keeps its number, so later scenes keep theirs; **Restore Scene** brings it back.",
        },
        {
          kind: "where",
          places: [
            "Document → Numbering → Scene Numbers",
            "Production → Scenes → Number Scenes",
            "Production → Scenes → Edit Scene Number",
          ],
        },
      ],
    },
  ],
};

export const viewsChapter: GuideChapter = {
  id: "views",
  title: "Views",
  articles: [
    {
      id: "views",
      title: "Script, Speed View, Page View and Page Overview",
      summary: "Four ways to look at the script, with zoom and a light or dark theme.",
      keywords: ["page view", "speed view", "overview", "zoom", "theme", "dark"],
      blocks: [
        {
          kind: "list",
          items: [
            "**Script** is the normal writing view.",
            "**Speed View** hides the page layout so you can type without distraction.",
            "**Page View** shows the pages side by side as they print.",
            "**Page Overview** shows many small pages at once; click one to go there.",
          ],
        },
        {
          kind: "p",
          text: `Zoom with the slider, or \`${modifierLabel()}\` and the mouse wheel. The theme is light, dark, or follows the system.`,
        },
        {
          kind: "where",
          places: [
            "View → Views → Speed View",
            "View → Views → Page View",
            "View → Zoom",
            "View → Theme",
          ],
        },
      ],
    },
    {
      id: "split",
      title: "Splitting the window",
      summary: "Show two parts of the script at once, side by side or one above the other.",
      keywords: ["split", "two panes", "side by side"],
      blocks: [
        {
          kind: "p",
          text: "**Vertically** puts two panes side by side and **Horizontally** one above the other. Each pane scrolls on its own; both edit the same script and share one undo history. Click the button again for one pane.",
        },
        { kind: "where", places: ["View → Split → Vertically", "View → Split → Horizontally"] },
      ],
    },
    {
      id: "scenes-navigator",
      title: "The Scenes panel and the Navigator",
      summary: "Jump to scenes, move them, and see the outline beside the script.",
      keywords: ["scenes", "navigator", "move scene", "outline"],
      blocks: [
        {
          kind: "p",
          text: "The Scenes panel lists every scene; click one to jump there, drag it or press `Alt ↑` and `Alt ↓` to move it with its text.",
        },
        {
          kind: "p",
          text: "The Navigator on the right lists scenes with their length and characters; its outline tab shows the [outline](#outline).",
        },
        { kind: "where", places: ["View → Panels → Scenes", "View → Panels → Navigator"] },
      ],
    },
  ],
};

export const planningChapter: GuideChapter = {
  id: "planning",
  title: "Planning the story",
  articles: [
    {
      id: "beat-board",
      title: "The Beat Board",
      summary: "Plan on a board of beats, pictures, groups and connections.",
      keywords: ["beats", "board", "groups", "connections", "cards", "zoom"],
      blocks: [
        {
          kind: "p",
          text: "Double-click the board to type a beat. Beats take colours, pictures and tags; groups frame related beats; connections draw arrows between them. A beat can link to scenes, or be sent to the script as a new scene.",
        },
        {
          kind: "p",
          text: `Place a [story structure](#story-structures) to get its steps as groups. \`${shortcutKeys("zoomIn")}\` and \`${shortcutKeys("zoomOut")}\` zoom; \`${shortcutKeys("zoomReset")}\` zooms to 100%, \`Shift 1\` fits the board.`,
        },
        { kind: "where", places: ["View → Views → Beat Board"] },
      ],
    },
    {
      id: "story-structures",
      title: "Story structures",
      summary: "Lay out a story model's steps on the Beat Board and fill them with beats.",
      keywords: ["structure", "three act", "hero", "template", "steps"],
      blocks: [
        {
          kind: "p",
          text: "The structures dialog lists story models by category. Placing one adds its steps to the [Beat Board](#beat-board) in rows, an arc, lanes, a column or a circle. Beats dropped into a step line up inside it, and the step grows to fit them.",
        },
        {
          kind: "p",
          text: "Remove a step you do not need from its menu; the others close up.",
        },
        { kind: "where", places: ["View → Views → Beat Board"] },
      ],
    },
    {
      id: "index-cards",
      title: "Index cards",
      summary: "See every scene as a card, reorder scenes and write synopses.",
      keywords: ["cards", "synopsis", "reorder", "corkboard"],
      blocks: [
        {
          kind: "p",
          text: "Each scene shows as a card with its heading, a synopsis and its colour. Drag a card to move the scene; `F2` edits the synopsis. The slider changes the card size. Undo takes back a move.",
        },
        { kind: "where", places: ["View → Views → Index Cards"] },
      ],
    },
    {
      id: "outline",
      title: "The outline and the Outline Editor",
      summary: "Layer an outline over the script and set page goals for its parts.",
      keywords: ["outline", "layers", "page goals", "ruler", "flags"],
      blocks: [
        {
          kind: "p",
          text: "Outline items mark where acts, sequences and story points begin. They sit in layers, and the Outline Editor shows them along a page ruler with the page goals you set.",
        },
        {
          kind: "p",
          text: "**Outline Flags** shows each item as a flag above the line it starts at; flags never print.",
        },
        {
          kind: "where",
          places: [
            "View → Outline → Outline Editor",
            "View → Outline → Outline Flags",
            "Insert → Outline",
          ],
        },
      ],
    },
  ],
};
