// What the builder refuses to build without, and the small helpers of its draft section.

import type { CoverForm } from "./coverForm";

interface CoverErrors {
  title?: string;
  writers?: string;
  representative?: string;
}

const filled = (text: string) => text.trim() !== "";

/** The messages of the answers' missing parts; empty when the page can be built. */
export function coverFormErrors(form: CoverForm): CoverErrors {
  const errors: CoverErrors = {};
  if (!filled(form.title)) errors.title = "Give your screenplay a title.";
  if (!form.blind && !form.writers.some(filled))
    errors.writers = "Add at least one writer, or mark this as an anonymous contest entry below.";
  if (
    !form.blind &&
    form.contactMode === "representation" &&
    !form.representatives.some((rep) => filled(rep.name))
  )
    errors.representative = "Add your representative's name, or choose your own contact details.";
  return errors;
}

/** The draft names the draft box suggests. */
export const draftNames = [
  "First Draft",
  "Second Draft",
  "Revised Draft",
  "Polish",
  "Production Draft",
  "Shooting Script",
];

/** A date as "May 1, 2026". */
export function draftDateText(date: Date): string {
  return date.toLocaleDateString("en-US", { month: "long", day: "numeric", year: "numeric" });
}
