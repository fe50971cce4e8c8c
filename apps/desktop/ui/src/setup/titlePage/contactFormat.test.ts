import { describe, expect, it } from "vitest";
import {
  addressLines,
  dropsTrunk,
  emptyAddress,
  formatPhoneInternational,
  formatPhoneLocal,
  storedAddress,
} from "./contactFormat";

describe("phone numbers", () => {
  const cases: [country: string, area: string, number: string, printed: string, drops: boolean][] =
    [
      ["GB", "", "07700 900123", "+44 7700 900123", true],
      ["GB", "", "020 7946 0000", "+44 20 7946 0000", true],
      ["US", "310", "555 0123", "+1 (310) 555-0123", false],
      ["US", "", "555 0123", "+1 555-0123", false],
      ["US", "", "3105550123", "+1 (310) 555-0123", false],
      ["NL", "", "06 1234 5678", "+31 6 12345678", true],
      ["NL", "", "020 123 4567", "+31 20 123 4567", true],
      ["DE", "030", "12345678", "+49 30 12345678", true],
      ["HU", "", "06 20 123 4567", "+36 20 123 4567", true],
      ["PL", "", "12345678901", "+48 123 456 789 01", false],
      ["FR", "", "+33  6 12   34 56 78 ", "+33 6 12 34 56 78", false],
      ["FR", "", "", "", false],
    ];
  it.each(cases)("%s %s %s prints as %s", (country, area, number, printed, drops) => {
    const entry = { country, area, number };
    expect(formatPhoneInternational(entry)).toBe(printed);
    expect(dropsTrunk(entry)).toBe(drops);
  });

  it("tidies the number box to the national form", () => {
    expect(formatPhoneLocal({ country: "US", area: "", number: "5550123" })).toBe("555-0123");
    expect(formatPhoneLocal({ country: "GB", area: "", number: "07700900123" })).toBe(
      "7700 900123",
    );
    expect(formatPhoneLocal({ country: "DE", area: "", number: "1234 5678" })).toBe("12345678");
  });
});

describe("postal addresses", () => {
  it("prints the lines in the country's order", () => {
    const us = {
      ...emptyAddress("US"),
      line1: "1 Vine St",
      city: "Los Angeles",
      region: "CA",
      postalCode: "90028",
    };
    expect(addressLines(us)).toEqual(["1 Vine St", "Los Angeles, CA 90028"]);
    const gb = { ...emptyAddress("GB"), city: "London", postalCode: "SW1A 1AA" };
    expect(addressLines(gb)).toEqual(["London", "SW1A 1AA", "United Kingdom"]);
    const de = { ...emptyAddress("DE"), city: "Berlin" };
    expect(addressLines(de)).toEqual(["Berlin", "Germany"]);
    expect(addressLines({ ...de, showCountry: false })).toEqual(["Berlin"]);
    expect(addressLines(emptyAddress("DE"))).toEqual([]);
  });

  it("reads the older plain-text form without the country", () => {
    const address = storedAddress("12 Main St\n\nSuite 4\nSpringfield", "US");
    expect(address).toMatchObject({
      line1: "12 Main St",
      line2: "Suite 4, Springfield",
      showCountry: false,
    });
  });
});
