// The explanations behind the builder's information tips, one per topic.

export interface FieldGuidance {
  required: boolean;
  what: string;
  enter: string;
  when: string;
  leaveOut?: string;
}

export type GuidanceTopic =
  | "title"
  | "episode"
  | "writers"
  | "partnership"
  | "credit"
  | "storyBy"
  | "source"
  | "contactMode"
  | "contactName"
  | "email"
  | "phone"
  | "address"
  | "repName"
  | "repCompany"
  | "repPhone"
  | "repEmail"
  | "draft"
  | "blind";

export const titleFieldGuidance: Readonly<Record<GuidanceTopic, FieldGuidance>> = {
  title: {
    required: true,
    what: "The name of your screenplay. It is the first thing a reader sees and how the script is logged and remembered.",
    enter:
      "The title only. Brevane prints it in capitals, centered about a third of the way down the page, in the same 12pt Courier as the script. Underlining it is common (and the default) but optional.",
    when: "On every title page.",
    leaveOut:
      "Never leave it out. Skip decorative fonts, artwork, and taglines; the industry expects a plain page.",
  },
  episode: {
    required: false,
    what: "For television: the title of this episode, printed in quotes under the series title.",
    enter: "The episode's name, such as Pilot. Quotes are added for you.",
    when: "TV pilots and episodes.",
    leaveOut: "Leave it empty for feature films and shorts.",
  },
  writers: {
    required: true,
    what: "The byline: the people credited with writing this script.",
    enter:
      "Each writer's name as they want to be credited. A pen name is fine if that is the name you want to be known by.",
    when: "On every title page, except anonymous contest entries.",
    leaveOut:
      "Only list people who actually wrote the script, not producers, consultants, or people who gave notes.",
  },
  partnership: {
    required: false,
    what: 'How co-writers are joined in the byline. By industry (WGA) convention "&" means the writers worked together as a team, while "and" means they wrote separately, usually one rewriting the other.',
    enter:
      'Choose "&" if you wrote it together. Choose "and" only if one writer took over or rewrote the other\'s draft.',
    when: "Only when there is more than one writer.",
  },
  credit: {
    required: true,
    what: 'The line between the title and the byline. "Written by" means the writers created both the story and the screenplay. "Screenplay by" is used when the story came from somewhere else. "by" is a simple, equally professional alternative.',
    enter:
      'For an original script by you, "Written by" or "by". For an adaptation or a separate story credit, "Screenplay by" (TovikCover switches to it for you).',
    when: "Whenever writers are listed.",
    leaveOut: "It is removed automatically for anonymous contest entries.",
  },
  storyBy: {
    required: false,
    what: 'A separate "Story by" credit for someone who came up with the story (for example in a treatment) but did not write this screenplay.',
    enter: 'Their name, or several names joined with " & ".',
    when: "When the story and the screenplay came from different people.",
    leaveOut:
      "Leave it empty if you created the story yourself; most speculative scripts do not need it.",
  },
  source: {
    required: false,
    what: "Tells the reader the script adapts existing material: a novel, play, article, comic, or a true story.",
    enter:
      'What kind of material it is, its title, and its author. TovikCover writes the standard line, such as: Based on the novel "Title" by Author.',
    when: "Adaptations. If the source is someone else's copyrighted work, you generally need the rights (or an option) before you can sell or produce the script.",
    leaveOut:
      "Leave it as an original story if you only did research or were loosely inspired by something.",
  },
  contactMode: {
    required: true,
    what: "The contact block in the bottom-left corner tells a reader who wants your script how to reach the right person.",
    enter:
      "Choose your own details if you are not represented. If you have an agent, manager, or entertainment lawyer, list them instead; they replace your personal details.",
    when: "On every script you send out, except anonymous contest entries.",
    leaveOut: "Never list representation you do not have.",
  },
  contactName: {
    required: false,
    what: "Your name at the top of the contact block, so the contact details are clearly yours even if the page is separated from the script.",
    enter: "Your name, as in the byline.",
    when: "Useful on most speculative scripts, and especially with several writers when only one of you is the contact.",
    leaveOut:
      "You may leave it out when you are the only writer; your name is already in the byline.",
  },
  email: {
    required: false,
    what: "The main way readers, producers, and agents will contact you today.",
    enter: "A simple, professional address, ideally one with your name in it.",
    when: "Strongly recommended on every speculative script.",
    leaveOut: "Only leave it out if a representative is your contact.",
  },
  phone: {
    required: false,
    what: "A number where you can be reached.",
    enter:
      "Pick the country, then type the number. Brevane writes it in international form (country code first, without the leading 0), so readers abroad can call it as written.",
    when: "Common alongside an email address.",
    leaveOut: "Optional; an email address alone is acceptable.",
  },
  address: {
    required: false,
    what: "A postal address. It used to be standard, but email and phone are now considered sufficient.",
    enter:
      "Pick the country and fill in the boxes; Brevane writes the lines in that country's postal order. A PO box works well if you would rather not share your home address.",
    when: "Only when a contest, fellowship, or buyer asks for a mailing address.",
    leaveOut:
      "Leave it out in most cases. Scripts are passed around, so a home address is a privacy risk, and some writers find a location far from the industry hubs can bias readers. If your representation is the contact, never add your own address.",
  },
  repName: {
    required: true,
    what: "The person at your agency, management company, or law firm who handles this script.",
    enter: "Their full name.",
    when: "When you are represented.",
  },
  repCompany: {
    required: false,
    what: "The agency, management company, or law firm the representative works for.",
    enter: "The company name as they write it.",
    when: "Almost always included with a representative.",
  },
  repPhone: {
    required: false,
    what: "Your representative's office phone number.",
    enter: "The number they gave you for submissions.",
    when: "Usually included with a representative.",
  },
  repEmail: {
    required: false,
    what: "Your representative's email address.",
    enter: "The address they use for submissions.",
    when: "Usually included with a representative.",
  },
  draft: {
    required: false,
    what: 'The draft name and date in the bottom-right corner, such as "Revised Draft" and "May 1, 2026".',
    enter: "A draft name and date. Production drafts may add a revision color.",
    when: "Commissioned (assignment) work, studio deliveries, and production drafts, where everyone needs to know which version they hold.",
    leaveOut:
      "Leave it off speculative scripts: a date tells readers how long the script has been circulating, and draft numbers can make it look unfinished. WGA registration numbers and copyright notices are also normally left off; they matter only in a dispute. If you are asked for one, type it here yourself.",
  },
  blind: {
    required: false,
    what: "Many competitions judge anonymously and disqualify scripts that show the writer's name.",
    enter:
      "Turn this on for a contest copy. Names and contact details are removed from the page; the rest stays.",
    when: "Only when the contest rules ask for blind or anonymous submissions.",
    leaveOut: "Leave it off for everything else. Always check each contest's own rules.",
  },
};
