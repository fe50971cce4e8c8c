// Phone numbers written internationally and postal addresses in their country's order, for the
// contact block of a built title page. Pure formatting: nothing is checked against real
// numbering plans beyond the country tables.

import { addressLayoutOf, countryName, countryPhone, type PhoneCountry } from "./phoneCountries";

/** A phone number as typed, with its country and (where the country has one) its area code. */
export interface PhoneEntry {
  country: string;
  area: string;
  number: string;
}

/** A postal address in boxes, printed in its country's order. */
export interface PostalAddress {
  country: string;
  line1: string;
  line2: string;
  city: string;
  region: string;
  postalCode: string;
  /** Print the country's name as the last line. */
  showCountry: boolean;
}

export function emptyPhone(country: string): PhoneEntry {
  return { country, area: "", number: "" };
}

export function emptyAddress(country: string): PostalAddress {
  return {
    country,
    line1: "",
    line2: "",
    city: "",
    region: "",
    postalCode: "",
    showCountry: country !== "US",
  };
}

const digitsOnly = (text: string) => text.replace(/[^0-9]/g, "");
const stripTrunk = (digits: string, trunk: string) =>
  trunk !== "" && digits.startsWith(trunk) ? digits.slice(trunk.length) : digits;
const typedInternationally = (entry: PhoneEntry) => entry.number.trim().startsWith("+");

/**
 * The digits in groups of the given sizes joined by spaces; when the sizes are missing or do not
 * add up to the digit count, threes while more than four digits remain, then the rest.
 */
function groupDigits(digits: string, groups: readonly number[] | null): string {
  const sizes: number[] = [];
  if (groups && groups.reduce((sum, size) => sum + size, 0) === digits.length) {
    sizes.push(...groups);
  } else {
    let left = digits.length;
    while (left > 4) {
      sizes.push(3);
      left -= 3;
    }
    if (left > 0) sizes.push(left);
  }
  const parts: string[] = [];
  let at = 0;
  for (const size of sizes) {
    parts.push(digits.slice(at, at + size));
    at += size;
  }
  return parts.join(" ");
}

const grouped = (country: PhoneCountry, digits: string) =>
  groupDigits(digits, country.groups(digits));

const sevenDigitForm = (digits: string) =>
  digits.length === 7 ? `${digits.slice(0, 3)}-${digits.slice(3)}` : digits;

/** The number as it prints: country code first, without the trunk prefix. */
export function formatPhoneInternational(entry: PhoneEntry): string {
  if (typedInternationally(entry)) return entry.number.trim().replace(/\s+/gu, " ");
  const country = countryPhone(entry.country);
  const area = country.area ? stripTrunk(digitsOnly(entry.area), country.trunk) : "";
  const number = digitsOnly(entry.number);
  if (area === "" && number === "") return "";
  if (country.dial === "1") {
    const all = area + number;
    if (all.length === 10) return `+1 (${all.slice(0, 3)}) ${all.slice(3, 6)}-${all.slice(6)}`;
    const local = sevenDigitForm(number);
    return area !== "" ? `+1 (${area}) ${local}`.trim() : `+1 ${local}`.trim();
  }
  if (country.area) {
    const rest = area === "" ? stripTrunk(number, country.trunk) : number;
    return [`+${country.dial}`, area, rest].filter((part) => part !== "").join(" ");
  }
  return `+${country.dial} ${grouped(country, stripTrunk(number, country.trunk))}`;
}

/** The national form the number box is tidied to when it loses focus. */
export function formatPhoneLocal(entry: PhoneEntry): string {
  const country = countryPhone(entry.country);
  const digits = digitsOnly(entry.number);
  if (country.dial === "1")
    return digits.length === 7 ? sevenDigitForm(digits) : entry.number.trim();
  if (country.area) return digits;
  const national = stripTrunk(digits, country.trunk);
  return national === "" ? "" : grouped(country, national);
}

/** True when the printed form leaves out a trunk prefix the writer typed. */
export function dropsTrunk(entry: PhoneEntry): boolean {
  const { trunk, area } = countryPhone(entry.country);
  if (trunk === "" || typedInternationally(entry)) return false;
  return digitsOnly(area ? entry.area : entry.number).startsWith(trunk);
}

/** The text the number box takes after tidying, or null when it keeps what was typed. */
export function tidiedNumber(entry: PhoneEntry): string | null {
  if (typedInternationally(entry)) return null;
  const local = formatPhoneLocal(entry);
  return local !== "" && local !== entry.number ? local : null;
}

const blank = (text: string) => text.trim() === "";

export function addressHasContent(address: PostalAddress): boolean {
  return [address.line1, address.line2, address.city, address.region, address.postalCode].some(
    (text) => !blank(text),
  );
}

const join = (...parts: string[]) => parts.filter((part) => part !== "").join(" ");

/** The printed lines of an address in its country's postal order; none when it is empty. */
export function addressLines(address: PostalAddress): string[] {
  if (!addressHasContent(address)) return [];
  const row = addressLayoutOf(address.country);
  const city = address.city.trim();
  const region = row.region ? address.region.trim() : "";
  const postal = address.postalCode.trim();
  let tail: string[];
  switch (row.layout) {
    case "city-region-postal":
      tail = [join([city, region].filter((part) => part !== "").join(", "), postal)];
      break;
    case "city-region-postal-spaced":
      tail = [join(city, region, postal)];
      break;
    case "city-then-postal":
      tail = [city, postal];
      break;
    case "postal-city":
      tail = [join(postal, city), region];
      break;
    case "city-postal":
      tail = [join(city, postal), region];
      break;
  }
  const lines = [address.line1.trim(), address.line2.trim(), ...tail];
  if (address.showCountry) lines.push(countryName(address.country));
  return lines.filter((line) => line !== "");
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/**
 * The address a form holds: an object overlays an empty address of `country`; plain text (the
 * older stored form) gives its first non-blank line as line 1 and the others, joined with ", ",
 * as line 2, without the country.
 */
export function storedAddress(value: unknown, country: string): PostalAddress {
  const empty = emptyAddress(country);
  if (isRecord(value)) return { ...empty, ...(value as Partial<PostalAddress>) };
  if (typeof value !== "string") return empty;
  const lines = value
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "");
  return {
    ...empty,
    line1: lines[0] ?? "",
    line2: lines.slice(1).join(", "),
    showCountry: false,
  };
}
