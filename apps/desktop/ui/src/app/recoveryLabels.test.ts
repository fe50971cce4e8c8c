import { afterEach, describe, expect, it } from "vitest";
import type { RecoveryEntry } from "./commandRecords";
import {
  groupEarlierVersions,
  recoveredName,
  recoveryEntryLabel,
  recoveryTimeLabel,
} from "./recoveryLabels";

const entry = (fields: Partial<RecoveryEntry>): RecoveryEntry => ({
  key: "k",
  kind: "saved",
  screenplayId: "s",
  title: "",
  time: 0,
  path: null,
  name: null,
  ...fields,
});

describe("recovery entry labels", () => {
  it.each([
    [{ path: "C:\\Scripts\\Pilot.BREVANE", name: "Other", title: "T" }, "Pilot"],
    [{ path: "/home/a/Draft 2.brevane" }, "Draft 2"],
    [{ name: "  The Key  ", title: "T" }, "The Key"],
    [{ name: " ", title: " Title " }, "Title"],
    [{}, "Untitled Screenplay"],
  ])("labels %j as %s", (fields, label) => {
    expect(recoveryEntryLabel(entry(fields))).toBe(label);
    expect(recoveredName(entry(fields))).toBe(`${label} (recovered)`);
  });
});

describe("recoveryTimeLabel", () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
  });
  const at = (...parts: [number, number, number, number, number]) => new Date(...parts).getTime();

  it.each([
    ["the same day", at(2025, 2, 5, 9, 3), at(2025, 2, 5, 23, 0), "Today 09:03"],
    ["a minute before midnight", at(2025, 2, 4, 23, 59), at(2025, 2, 5, 0, 1), "Yesterday 23:59"],
    ["two days back", at(2025, 2, 3, 14, 7), at(2025, 2, 5, 12, 0), "3 Mar 2025, 14:07"],
    ["the future", at(2025, 2, 6, 8, 0), at(2025, 2, 5, 12, 0), "6 Mar 2025, 08:00"],
  ])("reads %s", (_case, time, now, label) => {
    expect(recoveryTimeLabel(time, now)).toBe(label);
  });

  it("counts days across a change of the clocks", () => {
    process.env.TZ = "Europe/London";
    // The spring day is 23 hours long.
    expect(at(2025, 2, 31, 0, 0) - at(2025, 2, 30, 0, 0)).toBe(23 * 3_600_000);
    // The clocks go forward on 30 March 2025 and back on 26 October 2025.
    expect(recoveryTimeLabel(at(2025, 2, 30, 22, 0), at(2025, 2, 31, 0, 30))).toBe(
      "Yesterday 22:00",
    );
    expect(recoveryTimeLabel(at(2025, 9, 25, 23, 30), at(2025, 9, 26, 0, 30))).toBe(
      "Yesterday 23:30",
    );
  });
});

describe("groupEarlierVersions", () => {
  it("groups saved versions per screenplay, newest group first, titled by its newest", () => {
    const groups = groupEarlierVersions([
      entry({ key: "a1", screenplayId: "a", title: "Old A", time: 10 }),
      entry({ key: "u", kind: "unsaved", screenplayId: "b", title: "Unsaved", time: 99 }),
      entry({ key: "b1", screenplayId: "b", title: "Same", time: 30 }),
      entry({ key: "a2", screenplayId: "a", title: "  ", time: 40 }),
      entry({ key: "c1", screenplayId: "c", title: "Same", time: 20 }),
    ]);
    expect(
      groups.map((group) => [group.title, group.versions.map((version) => version.key)]),
    ).toEqual([
      ["Untitled Screenplay", ["a2", "a1"]],
      ["Same", ["b1"]],
      ["Same", ["c1"]],
    ]);
  });
});
