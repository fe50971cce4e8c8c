// TovikCover's answers (`CoverForm`) and the title-page fields written from them: byline, credit,
// story and source lines, contact block and draft, laid out the way the industry expects.

import type { TitlePage } from "../../model/settings";
import { trimWhiteSpace, trimWhiteSpaceEnd } from "../../model/unicodeText";
import {
  addressLines,
  emptyAddress,
  emptyPhone,
  formatPhoneInternational,
  type PhoneEntry,
  type PostalAddress,
} from "./contactFormat";
import { isPhoneCountry } from "./phoneCountries";

type Partnership = "team" | "separate";
export type CreditChoice = "written" | "screenplay" | "by";
type ContactMode = "self" | "representation";

/** What the script is based on; the value is also the word printed in the source line. */
type SourceKind =
  | "none"
  | "novel"
  | "short story"
  | "play"
  | "book"
  | "article"
  | "graphic novel"
  | "comic book"
  | "film"
  | "TV series"
  | "video game"
  | "true story"
  | "other";

/** The source kinds with their labels, in list order. */
export const sourceKinds: readonly { value: SourceKind; label: string }[] = [
  { value: "none", label: "Original story (not based on anything)" },
  { value: "novel", label: "Novel" },
  { value: "short story", label: "Short story" },
  { value: "play", label: "Stage play" },
  { value: "book", label: "Non-fiction book" },
  { value: "article", label: "Article" },
  { value: "graphic novel", label: "Graphic novel" },
  { value: "comic book", label: "Comic book" },
  { value: "film", label: "Film (remake)" },
  { value: "TV series", label: "TV series" },
  { value: "video game", label: "Video game" },
  { value: "true story", label: "A true story" },
  { value: "other", label: "Other (write the line yourself)" },
];

/** The printed wording of each credit choice. */
const creditWordings: Readonly<Record<CreditChoice, string>> = {
  written: "Written by",
  screenplay: "Screenplay by",
  by: "by",
};

export interface Representative {
  name: string;
  company: string;
  email: string;
  phone: PhoneEntry;
}

/** The builder's answers, kept in the title page under "tovikcover". */
export interface CoverForm {
  title: string;
  underlineTitle: boolean;
  episode: string;
  /** One entry per writer; never empty. */
  writers: string[];
  partnership: Partnership;
  credit: CreditChoice;
  storyBy: string;
  sourceKind: SourceKind;
  sourceTitle: string;
  sourceAuthor: string;
  sourceLine: string;
  contactMode: ContactMode;
  contactName: string;
  address: PostalAddress;
  phone: PhoneEntry;
  email: string;
  representatives: Representative[];
  includeDraft: boolean;
  draftLabel: string;
  draftDate: string;
  blind: boolean;
}

/** The first of the preferred languages' countries that the phone table knows, else "US". */
function defaultCountry(
  languages: readonly string[] = globalThis.navigator?.languages ?? [],
): string {
  for (const tag of languages) {
    const region = tag.split(/[-_]/)[1]?.toUpperCase();
    if (region && isPhoneCountry(region)) return region;
  }
  return "US";
}

export function emptyRepresentative(country: string = defaultCountry()): Representative {
  return { name: "", company: "", email: "", phone: emptyPhone(country) };
}

export function emptyCoverForm(country: string = defaultCountry()): CoverForm {
  return {
    title: "",
    underlineTitle: true,
    episode: "",
    writers: [""],
    partnership: "team",
    credit: "written",
    storyBy: "",
    sourceKind: "none",
    sourceTitle: "",
    sourceAuthor: "",
    sourceLine: "",
    contactMode: "self",
    contactName: "",
    address: emptyAddress(country),
    phone: emptyPhone(country),
    email: "",
    representatives: [emptyRepresentative(country)],
    includeDraft: false,
    draftLabel: "",
    draftDate: "",
    blind: false,
  };
}

const blank = (text: string) => trimWhiteSpace(text) === "";

/** Lines with trailing white space removed, without blank lines at either end. */
export function trimBlankEdges(lines: readonly string[]): string[] {
  const trimmed = lines.map(trimWhiteSpaceEnd);
  let from = 0;
  let to = trimmed.length;
  while (from < to && trimmed[from] === "") from += 1;
  while (to > from && trimmed[to - 1] === "") to -= 1;
  return trimmed.slice(from, to);
}

/** The story is the writers' own: no source material and no separate story credit. */
export function isOwnStory(form: CoverForm): boolean {
  return form.sourceKind === "none" && blank(form.storyBy);
}

/** The credit that prints: "Written by" only for the writers' own story. */
export function effectiveCredit(form: CoverForm): CreditChoice {
  return form.credit === "written" && !isOwnStory(form) ? "screenplay" : form.credit;
}

/** The title between straight double quotes, unless it is quoted already. */
function quoteTitle(title: string): string {
  return /^["\u201c]/u.test(title) && /["\u201d]$/u.test(title) ? title : `"${title}"`;
}

function bylineLines(form: CoverForm): string[] {
  if (form.blind) return [];
  const names = form.writers.map(trimWhiteSpace).filter((name) => name !== "");
  if (names.length === 0) return [];
  if (form.partnership === "team" || names.length < 2) return [names.join(" & ")];
  return names.flatMap((name, i) => (i === 0 ? [name] : ["and", name]));
}

export function sourceLines(form: CoverForm): string[] {
  const title = trimWhiteSpace(form.sourceTitle);
  const author = trimWhiteSpace(form.sourceAuthor);
  const kind = form.sourceKind;
  switch (kind) {
    case "none":
      return [];
    case "other":
      return trimBlankEdges(form.sourceLine.split("\n"));
    case "true story":
      return ["Based on a true story"];
  }
  if (title && author) return [`Based on the ${kind} ${quoteTitle(title)}`, `by ${author}`];
  if (title) return [`Based on the ${kind} ${quoteTitle(title)}`];
  if (author) return [`Based on the ${kind} by`, author];
  return [`Based on the ${kind}`];
}

const present = (lines: readonly string[]) =>
  lines.map(trimWhiteSpace).filter((line) => line !== "");

function contactLines(form: CoverForm): string[] {
  if (form.blind) return [];
  if (form.contactMode === "self") {
    return present([
      form.contactName,
      ...addressLines(form.address),
      formatPhoneInternational(form.phone),
      form.email,
    ]);
  }
  const groups = form.representatives
    .map((rep) => present([rep.name, rep.company, formatPhoneInternational(rep.phone), rep.email]))
    .filter((group) => group.length > 0);
  return groups.flatMap((group, i) => (i === 0 ? group : ["", ...group]));
}

/** The title-page fields the answers make; `as_written` is always empty. */
export function titlePageFromForm(form: CoverForm): TitlePage {
  const authors = bylineLines(form);
  const story = form.blind || blank(form.storyBy) ? [] : ["Story by", trimWhiteSpace(form.storyBy)];
  const source = sourceLines(form);
  const episode = trimWhiteSpace(form.episode);
  return {
    title: trimWhiteSpace(form.title),
    underline_title: form.underlineTitle,
    episode: episode === "" ? "" : quoteTitle(episode),
    credit: authors.length === 0 ? "" : creditWordings[effectiveCredit(form)],
    authors,
    source: [...story, ...(story.length > 0 && source.length > 0 ? [""] : []), ...source].join(
      "\n",
    ),
    contact: contactLines(form).join("\n"),
    date: form.includeDraft ? present([form.draftLabel, form.draftDate]).join("\n") : "",
    as_written: [],
  };
}
