// The texts of the title page's field boxes: each field's hint (its label and tooltip) and its
// guide (grey placeholder text that is never printed).

/** The editable fields of a structured title page. */
export type TitleField = "title" | "episode" | "credit" | "authors" | "source" | "contact" | "date";

export const titleFieldHints: Readonly<Record<TitleField, string>> = {
  title: "The screenplay title, in capitals",
  episode: "TV only: the episode title, in quotes",
  credit: 'The credit line: "Written by", "Screenplay by", or "by"',
  authors: 'Writer names, one per line. Join a writing team with "&"',
  source: 'Further credits: "Story by …" or "Based on …". Leave empty for an original script',
  contact: "Contact details: email and phone, or your agent or manager",
  date: "Draft name and date. Leave empty on speculative scripts",
};

export const titleFieldGuides: Readonly<Record<TitleField, string>> = {
  title: "SCREENPLAY TITLE",
  episode: '"Episode Title"',
  credit: "Written by",
  authors: "Your Name",
  source: "Based on (only if adapted from a book, play,\narticle, or true story)",
  contact: "Your Name\nyou@example.com\n+1 (555) 123-4567\nAgent or manager, if you have one",
  date: "Draft name and date\n(commissioned work only)",
};

/** The alignments a kept line can take, with their button labels. */
export const lineAlignments = [
  { value: "left", label: "Left" },
  { value: "center", label: "Centre" },
  { value: "right", label: "Right" },
] as const;
