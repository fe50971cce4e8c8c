// The country tables behind the title page's contact block: how each country writes a phone
// number internationally and in which order its postal address lines go.

/** A phone row: dialling, trunk prefix, area box and digit grouping of one country. */
export interface PhoneCountry {
  code: string;
  name: string;
  dial: string;
  /** Dropped from national numbers when written internationally; "" when there is none. */
  trunk: string;
  /** Countries with an area box never regroup the number. */
  area: { label: string; digits: number | null; example: string } | null;
  /** Group sizes for a digit count, after the trunk prefix is dropped. */
  groups: (digits: string) => readonly number[] | null;
  example: string;
}

type GroupTable = Readonly<Record<number, readonly number[]>>;

const byCount =
  (table: GroupTable) =>
  (digits: string): readonly number[] | null =>
    table[digits.length] ?? null;

const noGroups = () => null;
const areaBox = (digits: number | null, example: string) => ({
  label: "Area code",
  digits,
  example,
});

const row = (
  code: string,
  name: string,
  dial: string,
  trunk: string,
  groups: PhoneCountry["groups"],
  example: string,
  area: PhoneCountry["area"] = null,
): PhoneCountry => ({ code, name, dial, trunk, area, groups, example });

/** Every country the phone and address boxes offer, in list order. */
export const phoneCountries: readonly PhoneCountry[] = [
  row("AR", "Argentina", "54", "0", byCount({ 10: [2, 4, 4], 11: [1, 2, 4, 4] }), "11 2345 6789"),
  row("AU", "Australia", "61", "0", byCount({ 9: [1, 4, 4] }), "4 1234 5678"),
  row("AT", "Austria", "43", "0", noGroups, "234 5678", areaBox(null, "1")),
  row("BE", "Belgium", "32", "0", byCount({ 8: [1, 3, 2, 2], 9: [3, 2, 2, 2] }), "470 12 34 56"),
  row("BR", "Brazil", "55", "0", byCount({ 10: [2, 4, 4], 11: [2, 5, 4] }), "11 91234 5678"),
  row("CA", "Canada", "1", "", noGroups, "555-0123", areaBox(3, "310")),
  row("CL", "Chile", "56", "", byCount({ 9: [1, 4, 4] }), "9 1234 5678"),
  row("CN", "China", "86", "0", byCount({ 11: [3, 4, 4], 10: [2, 4, 4] }), "131 2345 6789"),
  row("CO", "Colombia", "57", "", byCount({ 10: [3, 3, 4] }), "321 123 4567"),
  row("CZ", "Czechia", "420", "", byCount({ 9: [3, 3, 3] }), "601 123 456"),
  row("DK", "Denmark", "45", "", byCount({ 8: [2, 2, 2, 2] }), "12 34 56 78"),
  row("EE", "Estonia", "372", "", byCount({ 7: [3, 4], 8: [4, 4] }), "5123 4567"),
  row("FI", "Finland", "358", "0", byCount({ 9: [2, 3, 4], 10: [2, 4, 4] }), "41 234 5678"),
  row("FR", "France", "33", "0", byCount({ 9: [1, 2, 2, 2, 2] }), "6 12 34 56 78"),
  row("DE", "Germany", "49", "0", noGroups, "1234 5678", areaBox(null, "30")),
  row("GR", "Greece", "30", "", byCount({ 10: [3, 3, 4] }), "691 234 5678"),
  row("HK", "Hong Kong", "852", "", byCount({ 8: [4, 4] }), "5123 4567"),
  row("HU", "Hungary", "36", "06", byCount({ 8: [1, 3, 4], 9: [2, 3, 4] }), "20 123 4567"),
  row("IS", "Iceland", "354", "", byCount({ 7: [3, 4] }), "611 1234"),
  row("IN", "India", "91", "0", byCount({ 10: [5, 5] }), "81234 56789"),
  row("IE", "Ireland", "353", "0", byCount({ 9: [2, 3, 4], 8: [1, 3, 4] }), "85 123 4567"),
  row("IL", "Israel", "972", "0", byCount({ 9: [2, 3, 4], 8: [1, 3, 4] }), "50 234 5678"),
  row("IT", "Italy", "39", "", byCount({ 10: [3, 3, 4], 9: [3, 3, 3] }), "312 345 6789"),
  row("JP", "Japan", "81", "0", byCount({ 10: [2, 4, 4], 9: [1, 4, 4] }), "90 1234 5678"),
  row("LT", "Lithuania", "370", "8", byCount({ 8: [3, 5] }), "612 34567"),
  row("LV", "Latvia", "371", "", byCount({ 8: [4, 4] }), "2123 4567"),
  row("MX", "Mexico", "52", "", byCount({ 10: [2, 4, 4] }), "55 1234 5678"),
  row(
    "NL",
    "Netherlands",
    "31",
    "0",
    (digits) => (digits.length !== 9 ? null : digits.startsWith("6") ? [1, 8] : [2, 3, 4]),
    "6 12345678",
  ),
  row(
    "NZ",
    "New Zealand",
    "64",
    "0",
    byCount({ 8: [1, 3, 4], 9: [2, 3, 4], 10: [2, 4, 4] }),
    "21 123 4567",
  ),
  row("NG", "Nigeria", "234", "0", byCount({ 10: [3, 3, 4] }), "802 123 4567"),
  row("NO", "Norway", "47", "", byCount({ 8: [3, 2, 3] }), "412 34 567"),
  row("PH", "Philippines", "63", "0", byCount({ 10: [3, 3, 4] }), "905 123 4567"),
  row("PL", "Poland", "48", "", byCount({ 9: [3, 3, 3] }), "512 345 678"),
  row("PT", "Portugal", "351", "", byCount({ 9: [3, 3, 3] }), "912 345 678"),
  row("RO", "Romania", "40", "0", byCount({ 9: [3, 3, 3] }), "712 345 678"),
  row("SG", "Singapore", "65", "", byCount({ 8: [4, 4] }), "8123 4567"),
  row("ZA", "South Africa", "27", "0", byCount({ 9: [2, 3, 4] }), "71 123 4567"),
  row("KR", "South Korea", "82", "0", byCount({ 10: [2, 4, 4], 9: [1, 4, 4] }), "10 1234 5678"),
  row("ES", "Spain", "34", "", byCount({ 9: [3, 3, 3] }), "612 345 678"),
  row(
    "SE",
    "Sweden",
    "46",
    "0",
    byCount({ 7: [1, 3, 3], 8: [1, 3, 2, 2], 9: [2, 3, 2, 2] }),
    "70 123 45 67",
  ),
  row("CH", "Switzerland", "41", "0", byCount({ 9: [2, 3, 2, 2] }), "78 123 45 67"),
  row("TR", "Türkiye", "90", "0", byCount({ 10: [3, 3, 2, 2] }), "501 234 56 78"),
  row("UA", "Ukraine", "380", "0", byCount({ 9: [2, 3, 2, 2] }), "50 123 45 67"),
  row(
    "AE",
    "United Arab Emirates",
    "971",
    "0",
    byCount({ 9: [2, 3, 4], 8: [1, 3, 4] }),
    "50 123 4567",
  ),
  row(
    "GB",
    "United Kingdom",
    "44",
    "0",
    (digits) => (digits.length !== 10 ? null : digits.startsWith("2") ? [2, 4, 4] : [4, 6]),
    "7700 900123",
  ),
  row("US", "United States", "1", "", noGroups, "555-0123", areaBox(3, "310")),
];

const phoneByCode = new Map(phoneCountries.map((country) => [country.code, country]));

/** The phone row of `code`; the United States for a code the table does not hold. */
export function countryPhone(code: string): PhoneCountry {
  return phoneByCode.get(code) ?? phoneByCode.get("US")!;
}

/** True when the phone table holds `code`. */
export function isPhoneCountry(code: string): boolean {
  return phoneByCode.has(code);
}

/** The country's name, or the code itself when the table does not hold it. */
export function countryName(code: string): string {
  return phoneByCode.get(code)?.name ?? code;
}

/** The postal orders of the address lines after the street. */
type AddressLayout =
  | "city-region-postal"
  | "city-region-postal-spaced"
  | "city-then-postal"
  | "postal-city"
  | "city-postal";

/** An address row: the order of its lines and the labels and examples of its boxes. */
interface AddressCountry {
  layout: AddressLayout;
  postalLabel: string;
  postalExample: string;
  region: { label: string; example: string } | null;
  cityExample: string;
}

const address = (
  layout: AddressLayout,
  postalLabel: string,
  postalExample: string,
  cityExample: string,
  region: AddressCountry["region"] = null,
): AddressCountry => ({ layout, postalLabel, postalExample, region, cityExample });

const defaultAddress = address("postal-city", "Postal code", "1234", "City");

/** The countries with an address layout of their own. */
const addressLayouts: Readonly<Record<string, AddressCountry>> = {
  US: address("city-region-postal", "ZIP code", "90028", "Los Angeles", {
    label: "State",
    example: "CA",
  }),
  CA: address("city-region-postal", "Postal code", "M5V 2T6", "Toronto", {
    label: "Province",
    example: "ON",
  }),
  AU: address("city-region-postal-spaced", "Postcode", "2000", "Sydney", {
    label: "State or territory",
    example: "NSW",
  }),
  GB: address("city-then-postal", "Postcode", "SW1A 1AA", "London"),
  IE: address("city-postal", "Eircode", "D02 X285", "Dublin"),
  NZ: address("city-postal", "Postcode", "1010", "Auckland"),
  SG: address("city-postal", "Postal code", "018989", "Singapore"),
  HK: address("city-postal", "Postal code", "", "Hong Kong"),
  IN: address("city-postal", "PIN code", "400001", "Mumbai", {
    label: "State",
    example: "Maharashtra",
  }),
  ZA: address("city-postal", "Postal code", "8001", "Cape Town"),
  NG: address("city-postal", "Postal code", "101241", "Lagos"),
  PH: address("city-postal", "ZIP code", "1000", "Manila"),
  JP: address("city-postal", "Postal code", "100-0001", "Tokyo"),
  KR: address("city-postal", "Postal code", "04524", "Seoul"),
  CN: address("city-postal", "Postal code", "100000", "Beijing"),
  AE: address("city-postal", "PO box", "", "Dubai"),
  DK: address("postal-city", "Postal code", "5700", "Svendborg"),
  DE: address("postal-city", "Postleitzahl (PLZ)", "10115", "Berlin"),
  FR: address("postal-city", "Postal code", "75001", "Paris"),
  NL: address("postal-city", "Postcode", "1012 AB", "Amsterdam"),
  SE: address("postal-city", "Postnummer", "111 22", "Stockholm"),
  NO: address("postal-city", "Postnummer", "0150", "Oslo"),
  BR: address("postal-city", "CEP", "01310-100", "São Paulo", { label: "State", example: "SP" }),
  MX: address("postal-city", "Postal code", "06600", "Ciudad de México"),
  IT: address("postal-city", "CAP", "00184", "Roma"),
  ES: address("postal-city", "Postal code", "28013", "Madrid"),
};

/** The address row of `code`, or the default row. */
export function addressLayoutOf(code: string): AddressCountry {
  return Object.hasOwn(addressLayouts, code) ? addressLayouts[code]! : defaultAddress;
}
