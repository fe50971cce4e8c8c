/**
 * Dates and the word count.
 *
 * A stored date is "yyyy-mm-dd" naming a real Gregorian day; the user sees "mm/dd/yyyy". Stored
 * dates are what documents hold (pass start and issue dates, the date pages were locked); the
 * shown form is only ever produced for display or read back from a date field.
 */

/** True for Gregorian leap years: divisible by 4 and not by 100, or by 400. */
function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

/** Days of a month (1 … 12) in a year. */
function daysInMonth(year: number, month: number): number {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

function isCalendarDay(year: number, month: number, day: number): boolean {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

const storedDatePattern = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/;

/**
 * A stored date's year, month and day, or null when the text is not exactly "yyyy-mm-dd" in ASCII
 * digits naming a real calendar day (years 0000 … 9999).
 */
export function parseIsoDate(text: string): [number, number, number] | null {
  const match = storedDatePattern.exec(text);
  if (!match) return null;
  const year = Number(match[1]);
  const month = Number(match[2]);
  const day = Number(match[3]);
  return isCalendarDay(year, month, day) ? [year, month, day] : null;
}

/** A stored date as "mm/dd/yyyy"; any other text comes back unchanged. */
export function formatDisplayDate(text: string): string {
  const date = parseIsoDate(text);
  if (!date) return text;
  const [year, month, day] = date;
  return `${pad(month, 2)}/${pad(day, 2)}/${pad(year, 4)}`;
}

const shownDatePattern = /^([0-9]{2})\/([0-9]{2})\/([0-9]{2}|[0-9]{4})$/;

/**
 * The stored form of a shown date "mm/dd/yy" or "mm/dd/yyyy" (surrounding white space ignored; a
 * two-digit year is 20yy), or null when the text has another shape or names no calendar day.
 */
export function parseUsDate(text: string): string | null {
  const match = shownDatePattern.exec(text.trim());
  if (!match) return null;
  const month = Number(match[1]);
  const day = Number(match[2]);
  const yearText = match[3] ?? "";
  const year = yearText.length === 2 ? 2000 + Number(yearText) : Number(yearText);
  if (!isCalendarDay(year, month, day)) return null;
  return `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

/** The stored date of the local calendar day of a moment (now by default). */
export function isoDate(moment: Date = new Date()): string {
  return `${pad(moment.getFullYear(), 4)}-${pad(moment.getMonth() + 1, 2)}-${pad(moment.getDate(), 2)}`;
}

/**
 * Shapes what is being typed into a date field as "mm/dd/yyyy".
 *
 * Text holding anything but digits, white space, "/", "." and "-" is left alone (the field then
 * shows it as typed and refuses it later). Otherwise the digit groups are joined, one-digit month
 * and day groups get their leading zero, and a separator typed right after a complete group puts
 * in its "/", so that typing 3 and "/" shows "03/".
 */
export function maskDateTyping(text: string): string {
  if (/[^0-9\s/.-]/u.test(text)) return text;
  const parts = text.split(/[\s/.-]+/u);
  let digits = "";
  parts.forEach((part, index) => {
    const isLast = index === parts.length - 1;
    digits += !isLast && part.length === 1 && digits.length < 4 ? `0${part}` : part;
  });
  digits = digits.slice(0, 8);
  const masked = [digits.slice(0, 2), digits.slice(2, 4), digits.slice(4)]
    .filter((group) => group !== "")
    .join("/");
  const endsInSeparator = /[\s/.-]$/u.test(text);
  return endsInSeparator && (digits.length === 2 || digits.length === 4) ? `${masked}/` : masked;
}

/*
 * A word is a run of letters or digits of any script; single hyphens, apostrophes and right single
 * quotation marks may join two such runs (can't, mother-in-law).
 */
const wordPattern = /[\p{L}\p{N}]+(?:[-'\u2019][\p{L}\p{N}]+)*/gu;

/** The number of words in the texts of the elements, read as one text joined by blanks. */
export function countWords(elements: readonly { text: string }[]): number {
  const text = elements.map((element) => element.text).join(" ");
  let count = 0;
  for (const _ of text.matchAll(wordPattern)) count += 1;
  return count;
}
