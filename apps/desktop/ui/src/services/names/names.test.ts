import { gzipSync } from "node:zlib";
import { afterEach, describe, expect, it, vi } from "vitest";
import {
  decadeRunsText,
  defaultNameFilter,
  filterFirstNames,
  filterSurnames,
  firstNameDescription,
  genderText,
  pickRandom,
  surnameDescription,
  type NameFilter,
} from "./nameFilters";
import { decodeNamesData, parseFirstNames, parseSurnames, type FirstNameEntry } from "./namesData";

const entry = (name: string, girls: number, decades: number, rank = 1): FirstNameEntry => ({
  name,
  rank,
  girls,
  peak: 1950,
  decades,
});
const filter = (change: Partial<NameFilter>): NameFilter => ({ ...defaultNameFilter, ...change });
const names = (list: readonly { name: string }[]) => list.map((e) => e.name);

describe("name texts", () => {
  it.each([
    [100, "Girls"],
    [95, "Girls"],
    [3, "Boys"],
    [5, "Boys"],
    [72, "Mostly girls (72%)"],
    [60, "Mostly girls (60%)"],
    [31, "Mostly boys (69%)"],
    [40, "Mostly boys (60%)"],
    [50, "Unisex (50% girls)"],
  ])("genderText(%i) is %s", (girls, text) => expect(genderText(girls)).toBe(text));

  it.each([
    [0, ""],
    [0b111 | (1 << 7), "1880s–1900s, 1950s"],
    [1 << 14, "2020s"],
    [(1 << 13) | (1 << 14) | 1, "1880s, 2010s–2020s"],
  ])("decadeRunsText(%i) is %j", (bits, text) => expect(decadeRunsText(bits)).toBe(text));

  it("describes a first name by its runs, else by its peak, and a surname by its census rank", () => {
    expect(firstNameDescription({ ...entry("Ada", 99, 0b111 | (1 << 7)), rank: 1234 })).toBe(
      "Girls · popular 1880s–1900s, 1950s · #1,234 overall",
    );
    expect(firstNameDescription({ ...entry("Zed", 0, 0), peak: 2010, rank: 40679 })).toBe(
      "Boys · most given in the 2010s · #40,679 overall",
    );
    expect(surnameDescription({ name: "Smith", rank: 12345 })).toBe(
      "#12,345 most common surname in the 1990 US census",
    );
  });
});

describe("filtering and sorting", () => {
  const list = [
    entry("Rose", 60, 1 << 7, 1),
    entry("Ruth", 59, 1 << 7, 2),
    entry("Rita", 90, 1 << 6, 3),
    entry("Robin", 20, 0, 4),
    entry("Ray", 80, 0, 5),
    entry("Rex", 19, 0, 6),
    entry("Émile", 10, 0, 7),
    entry("Elsa", 99, 0, 8),
    entry("Ebbe", 0, 0, 9),
  ];

  it.each<[Partial<NameFilter>, string[]]>([
    [{ gender: "girls", decade: 1950 }, ["Rose"]],
    [{ gender: "unisex", query: "r" }, ["Rose", "Ruth", "Robin", "Ray"]],
    [{ gender: "boys", query: "r" }, ["Robin", "Rex"]],
    [{ query: "é" }, ["Émile", "Elsa", "Ebbe"]],
    [{ query: " EMI " }, ["Émile"]],
    [{ query: "th", match: "ends" }, ["Ruth"]],
    [{ query: "b", match: "contains" }, ["Robin", "Ebbe"]],
    [{ query: "e", match: "starts", sort: "alphabetical" }, ["Ebbe", "Elsa", "Émile"]],
  ])("%j keeps %j", (change, expected) => {
    expect(names(filterFirstNames(list, filter(change)))).toEqual(expected);
  });

  it("applies only the query and sort to surnames", () => {
    const surnames = parseSurnames("Smith\nSmyth\nJones\n");
    const found = filterSurnames(surnames, filter({ query: "sm", gender: "girls", decade: 1950 }));
    expect(names(found)).toEqual(["Smith", "Smyth"]);
  });

  it("picks uniformly from a list and nothing from an empty one", () => {
    expect(pickRandom([], () => 0.5)).toBeNull();
    expect(pickRandom(["a", "b", "c", "d"], () => 0.5)).toBe("c");
    expect(pickRandom(["a", "b"], () => 0.999999)).toBe("b");
  });
});

describe("reading the name files", () => {
  afterEach(() => vi.resetModules());

  it("reads gzip and plain text alike, skipping nameless lines and zeroing bad numbers", async () => {
    const text = "Mary\t100\t4\t32767\n\n\t50\t1\t1\nJo\tx\t 3 \t\nLi\n";
    for (const bytes of [new TextEncoder().encode(text), new Uint8Array(gzipSync(text))]) {
      expect(parseFirstNames(await decodeNamesData(bytes))).toEqual([
        { name: "Mary", rank: 1, girls: 100, peak: 1920, decades: 32767 },
        { name: "Jo", rank: 2, girls: 0, peak: 1910, decades: 0 },
        { name: "Li", rank: 3, girls: 0, peak: 1880, decades: 0 },
      ]);
    }
    expect(parseSurnames(" Smith \r\n\n  \nJones")).toEqual([
      { name: "Smith", rank: 1 },
      { name: "Jones", rank: 2 },
    ]);
  });

  it("loads once, shares the work in progress, and tries again after a failure", async () => {
    const { loadNames } = await import("./namesData");
    const failing = vi.fn(() => Promise.reject(new Error("could not read the names data (404)")));
    await expect(loadNames(failing)).rejects.toThrow("could not read the names data (404)");

    const fetchFile = vi.fn((url: string) =>
      Promise.resolve(
        new TextEncoder().encode(url.includes("first") ? "Ada\t99\t0\t1\n" : "Lovelace\n"),
      ),
    );
    const [one, two] = await Promise.all([loadNames(fetchFile), loadNames(fetchFile)]);
    expect(one).toBe(two);
    expect(fetchFile).toHaveBeenCalledTimes(2);
    expect(names(one.firstNames)).toEqual(["Ada"]);
    expect(names(one.surnames)).toEqual(["Lovelace"]);
    expect(await loadNames(failing)).toBe(one);
  });
});
