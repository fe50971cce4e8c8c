// The User Guide's chapters on rewriting, production and sharing.

import { shortcutKeys } from "../../kit/keyboardShortcuts";
import type { GuideChapter } from "./guideTypes";

export const rewritingChapter: GuideChapter = {
  id: "rewriting",
  title: "Rewriting",
  articles: [
    {
      id: "toviknotes",
      title: "TovikNotes",
      summary: "Pin notes to stretches of the script and keep track of them in the notes panel.",
      keywords: ["notes", "comments", "resolve", "notes panel"],
      blocks: [
        {
          kind: "p",
          text: `Select some text and press \`${shortcutKeys("addNote")}\` to add a TovikNote. The notes panel lists every note; filter, search, colour and resolve them, or click one to go to its text.`,
        },
        {
          kind: "p",
          text: "A note follows its text as you edit around it. Notes can be printed at the end of the PDF.",
        },
        {
          kind: "where",
          places: ["Insert → Media & Notes → TovikNote", "View → Panels → TovikNotes"],
        },
      ],
    },
    {
      id: "characters",
      title: "Characters and the cast list",
      summary: "Describe characters, rename them everywhere, and print a cast list.",
      keywords: ["characters", "cast list", "rename", "merge", "profiles"],
      blocks: [
        {
          kind: "p",
          text: "The Characters window lists everyone with a cue and the profiles you added. Give a character a description, a colour and notes.",
        },
        {
          kind: "p",
          text: "Renaming a character changes every cue, and optionally every mention, in one undoable step. Renaming to a name that already exists merges the two.",
        },
        {
          kind: "p",
          text: "The Cast List tab orders the characters by first appearance, by lines or by name, and prints with the script.",
        },
        {
          kind: "where",
          places: ["Tools → Characters → Characters", "Tools → Characters → Cast List"],
        },
      ],
    },
    {
      id: "reports",
      title: "Reports and statistics",
      summary: "Scene, location, character and script reports, and the script's statistics.",
      keywords: ["reports", "statistics", "word count", "locations", "scenes"],
      blocks: [
        {
          kind: "p",
          text: "Reports list the scenes, the locations, the characters or the whole script in a table you can filter, sort and export as a PDF.",
        },
        {
          kind: "p",
          text: "**Statistics** counts the words, scenes, elements of each type and each character's dialogue cues.",
        },
        {
          kind: "where",
          places: [
            "Tools → Reports → Scene report",
            "Tools → Reports → Character report",
            "Tools → Reports → Statistics",
          ],
        },
      ],
    },
  ],
};

export const productionChapter: GuideChapter = {
  id: "production",
  title: "Production",
  articles: [
    {
      id: "revisions",
      title: "Revision Mode and revision colours",
      summary: "Mark changes in the colour of the current revision pass.",
      keywords: ["revisions", "colours", "passes", "marks", "asterisks"],
      blocks: [
        {
          kind: "p",
          text: "With Revision Mode on, new and changed text is marked in the current pass's colour and starred in the margin. **Revision Colors** names the passes and their colours; **Show** chooses which marks are seen.",
        },
        {
          kind: "tip",
          text: "Lock the pages before the first revision so that page numbers stay put: see [Locked pages](#locked-pages).",
        },
        {
          kind: "where",
          places: [
            "Production → Revisions → Revision Mode",
            "Production → Revisions → Revision Colors",
          ],
        },
      ],
    },
    {
      id: "locked-pages",
      title: "Locked pages",
      summary: "Keep page numbers fixed while you revise.",
      keywords: ["lock", "a pages", "page numbers", "unlock"],
      blocks: [
        {
          kind: "p",
          text: "Locked pages keep their numbers. Text added to a full page goes onto A pages such as 12A, and a page whose text is gone prints as a combined number such as 12-13. **Unlock** numbers the pages 1, 2, 3 … again.",
        },
        { kind: "where", places: ["Production → Pages", "Production → Pages → Unlock"] },
      ],
    },
    {
      id: "issuing",
      title: "Issuing a revision and the archive",
      summary: "Issue the revised pages of a pass and keep a record of what went out.",
      keywords: ["issue", "revised pages", "archive", "history"],
      blocks: [
        {
          kind: "steps",
          items: [
            "Choose **Issue Revision**.",
            "Check the pass and the pages that changed.",
            "Save the PDFs of the revised pages and of the whole script.",
          ],
        },
        {
          kind: "p",
          text: "The pass is then locked. **Revision History** lists every issued pass with its date. Page numbers hold best with [locked pages](#locked-pages).",
        },
        {
          kind: "where",
          places: ["Production → Issue → Issue Revision", "Production → Issue → Revision History"],
        },
      ],
    },
    {
      id: "tagger",
      title: "The Tagger and breakdown sheets",
      summary: "Tag props, costumes and other production items and print breakdown sheets.",
      keywords: ["breakdown", "tags", "props", "categories", "scheduling"],
      blocks: [
        {
          kind: "p",
          text: "The Tagger tags selected text as an item of a category, such as Props or Wardrobe. Tagged text shows the category's mark, like a paper breakdown. Categories can be renamed, coloured and added.",
        },
        {
          kind: "p",
          text: "**Breakdown Sheets** prints one sheet per scene with its tagged items.",
        },
        {
          kind: "where",
          places: ["Production → Breakdown → Tagger", "Production → Breakdown → Breakdown Sheets"],
        },
      ],
    },
    {
      id: "watermark",
      title: "Watermarks",
      summary: "Print a line of text across every page.",
      keywords: ["watermark", "confidential", "protection"],
      blocks: [
        {
          kind: "p",
          text: "A watermark prints one line, such as a name or CONFIDENTIAL, across each page. It is drawn as shapes, so it cannot be copied out of the PDF as text.",
        },
        { kind: "where", places: ["Document → Protection → Watermark"] },
      ],
    },
  ],
};

export const sharingChapter: GuideChapter = {
  id: "sharing",
  title: "Sharing your script",
  articles: [
    {
      id: "export",
      title: "Exporting PDFs and other formats",
      summary: "Export PDFs, Final Draft, Fountain and plain text.",
      keywords: ["export", "pdf", "fdx", "fountain", "plain text"],
      blocks: [
        {
          kind: "p",
          text: `**Export** (\`${shortcutKeys("export")}\`) writes a PDF of the script, title page, cast list, index cards, Beat Board or notes, or the screenplay as Final Draft (FDX), Fountain or plain text.`,
        },
        {
          kind: "p",
          text: "Exports go to the exports folder set in [Preferences](#preferences); **Export As** asks where instead.",
        },
        { kind: "where", places: ["File → Share → Export"] },
      ],
    },
    {
      id: "print",
      title: "Printing",
      summary: "Print the script or other pages with a preview.",
      keywords: ["print", "printer", "copies", "duplex", "preview"],
      blocks: [
        {
          kind: "p",
          text: `The Print window (\`${shortcutKeys("print")}\`) shows a preview and lets you choose the printer, the pages, copies, collation, two-sided printing and the watermark.`,
        },
        { kind: "where", places: ["File → Share → Print"] },
      ],
    },
    {
      id: "import",
      title: "Opening Final Draft files",
      summary: "Open an FDX file as a new Brevane screenplay.",
      keywords: ["import", "fdx", "final draft", "convert"],
      blocks: [
        {
          kind: "p",
          text: "**Import** opens an .fdx file as a new, unsaved screenplay; the original file is not changed. Elements, title page, notes, revisions, tags and the beat board come along.",
        },
        {
          kind: "p",
          text: "Afterwards a summary says what was kept, what had to change, and which page size the script is laid out on when the file names none.",
        },
        { kind: "where", places: ["File → Share → Import"] },
      ],
    },
    {
      id: "collaborate",
      title: "Writing together live",
      summary: "Write the same screenplay with others in a live session.",
      keywords: ["collaborate", "session", "co-writing", "guests", "host"],
      blocks: [
        {
          kind: "p",
          text: "The host starts a session and reads out its code, such as BV-XXXX-XXXX; guests join with it. Everyone sees the same script and each other's cursors.",
        },
        {
          kind: "list",
          items: [
            "The host can lock editing, remove a guest or end the session.",
            "A dropped connection reconnects by itself.",
            "Guests can edit the script but cannot save the host's file.",
            "Text travels directly between the writers' computers.",
          ],
        },
        {
          kind: "p",
          text: "Your name and cursor colour are set in [Preferences](#preferences).",
        },
        {
          kind: "where",
          places: ["File → Share → Collaborate", "Tools → Collaboration → Collaborate"],
        },
      ],
    },
  ],
};
