// The way back from a title page to TovikCover's answers: the stored answers, a guess from the
// fields, whether the page still is what the answers build, and the document's name following
// the title.

import { untitledScreenplayName, type ProjectMetadata } from "../../model/document";
import type { PageSize, TitleLine, TitlePage } from "../../model/settings";
import { interpretTitleLines, titlePageHasContent, type TitleBlocks } from "../../model/titleLines";
import { trimWhiteSpace } from "../../model/unicodeText";
import { storedAddress } from "./contactFormat";
import {
  emptyCoverForm,
  emptyRepresentative,
  titlePageFromForm,
  trimBlankEdges,
  type CoverForm,
} from "./coverForm";

/** The key of the title page that keeps the builder's answers. */
export const coverFormKey = "tovikcover";

const trimmed = (text: string | undefined) => trimWhiteSpace(text ?? "");

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** True when the page's fields are exactly what `form` builds. */
function titlePageMatchesForm(page: TitlePage, form: CoverForm): boolean {
  const built = titlePageFromForm(form);
  return (
    trimmed(page.title) === built.title &&
    (page.underline_title === true) === built.underline_title &&
    trimmed(page.episode) === built.episode &&
    trimmed(page.credit) === built.credit &&
    trimBlankEdges(page.authors ?? []).join("\n") === (built.authors ?? []).join("\n") &&
    trimmed(page.source) === built.source &&
    trimmed(page.contact) === built.contact &&
    trimmed(page.date) === built.date
  );
}

// One pair of quotes around a whole single-line text.
function unquoted(text: string): string {
  const match = /^["\u201c](.*)["\u201d]$/u.exec(text);
  return match && !text.includes("\n") ? match[1]! : text;
}

/** Answers guessed from a page's fields and the document's title and author. */
export function formFromTitlePage(
  page: TitlePage,
  metadata: Pick<ProjectMetadata, "title" | "author">,
  country?: string,
): CoverForm {
  const form = emptyCoverForm(country);
  const metadataTitle = trimmed(metadata.title);
  form.title =
    trimmed(page.title) || (metadataTitle === untitledScreenplayName ? "" : metadataTitle);
  form.underlineTitle = page.underline_title === true;
  form.episode = unquoted(trimmed(page.episode));

  const authors = (page.authors ?? []).map(trimWhiteSpace).filter((author) => author !== "");
  let writers: string[];
  if (authors.includes("and")) {
    form.partnership = "separate";
    writers = authors.filter((author) => author !== "and");
  } else {
    writers = authors.flatMap((author) =>
      author
        .split(/\s&\s/u)
        .map(trimWhiteSpace)
        .filter((part) => part !== ""),
    );
  }
  if (writers.length === 0 && trimmed(metadata.author) !== "") writers = [trimmed(metadata.author)];
  form.writers = writers.length > 0 ? writers : [""];

  const credit = trimmed(page.credit).toLowerCase();
  form.credit = credit === "screenplay by" ? "screenplay" : credit === "by" ? "by" : "written";
  form.contactName = writers.length === 1 ? writers[0]! : "";
  return form;
}

/** The stored answers with missing parts filled in, or null when the page holds none. */
function coverFormOf(page: TitlePage): CoverForm | null {
  const stored = page[coverFormKey];
  if (!isRecord(stored)) return null;
  const form = { ...emptyCoverForm(), ...(stored as Partial<CoverForm>) } as CoverForm;
  if (!Array.isArray(form.writers) || form.writers.length === 0) form.writers = [""];
  form.address = storedAddress(
    stored.address,
    form.phone?.country ?? emptyCoverForm().phone.country,
  );
  if (typeof stored.underlineTitle !== "boolean")
    form.underlineTitle = page.underline_title === true;
  if (!Array.isArray(form.representatives) || form.representatives.length === 0)
    form.representatives = [emptyRepresentative()];
  return form;
}

/** The title-page fields read back from lines kept as written. */
export function titlePageBlocks(lines: readonly TitleLine[], pageSize: PageSize): TitleBlocks {
  return interpretTitleLines(lines, pageSize);
}

/**
 * The document's name after the title page's title changed from `oldTitle` to `newTitle`: an
 * unnamed document, one still called "Untitled Screenplay" or one named after the old title
 * follows the new one; any other name stays.
 */
export function syncTitleWithName(
  metadata: Pick<ProjectMetadata, "title">,
  oldTitle: string,
  newTitle: string,
): string {
  const name = trimmed(metadata.title);
  if (name !== "" && name !== untitledScreenplayName && name !== trimmed(oldTitle)) {
    return metadata.title;
  }
  return trimmed(newTitle) || untitledScreenplayName;
}

/** The answers the builder opens with for `page`. */
export function initialCoverForm(
  page: TitlePage,
  metadata: Pick<ProjectMetadata, "title" | "author">,
  pageSize: PageSize,
): CoverForm {
  const stored = coverFormOf(page);
  if (stored) return stored;
  const lines = page.as_written ?? [];
  const fields = lines.length > 0 ? { ...page, ...titlePageBlocks(lines, pageSize) } : page;
  return formFromTitlePage(fields, metadata);
}

/** True when building would replace text the writer typed or imported. */
export function buildReplacesEdits(page: TitlePage): boolean {
  if (!titlePageHasContent(page)) return false;
  const stored = coverFormOf(page);
  const lines = page.as_written ?? [];
  return !(stored && lines.length === 0 && titlePageMatchesForm(page, stored));
}
