import { describe, expect, it } from "vitest";
import { seededRandom } from "../../../tests/support/seededRandom";
import type { TypedText } from "./cues";
import { ElementList } from "./elementList";

const entry = (n: number): TypedText => ({ type: "action", text: `e${n}` });
const entries = (count: number, first: number) =>
  Array.from({ length: count }, (_, i) => entry(first + i));

/** Every element read by index, in an order that jumps between chunks and walks back. */
function readByIndex(list: ElementList): TypedText[] {
  const read: TypedText[] = [];
  for (let i = list.length - 1; i >= 0; i -= 2) read[i] = list.at(i)!;
  for (let i = list.length % 2 === 0 ? 0 : 1; i < list.length; i += 2) read[i] = list.at(i)!;
  return read;
}

describe("ElementList", () => {
  it("matches an array through 600 random replacements, and older lists stay as they were", () => {
    const random = seededRandom(7);
    let array = entries(300, 0);
    let list = ElementList.of(array);
    let made = 300;
    const older: [ElementList, TypedText[]][] = [];
    for (let step = 0; step < 600; step += 1) {
      const from = random.below(array.length + 1);
      // Mostly edits within elements; now and then a long stretch, or everything, removed.
      const kind = random.below(10);
      const removed =
        kind === 0 ? array.length - from : kind < 3 ? random.below(150) : random.below(3);
      const to = Math.min(array.length, from + removed);
      const count = kind === 0 ? random.below(2) : kind < 5 ? random.below(200) : to - from;
      const added = entries(count, made);
      made += count;
      if (step % 50 === 0) older.push([list, array]);
      array = [...array.slice(0, from), ...added, ...array.slice(to)];
      list = list.replace(from, to, added);
      const context = `after replacement ${step}`;
      expect(list.length, context).toBe(array.length);
      expect([...list], context).toEqual(array);
      expect(readByIndex(list), context).toEqual(array);
      expect(list.slice(from, from + count), context).toEqual(added);
    }
    for (const [list, array] of older) expect(readByIndex(list)).toEqual(array);
  });

  it("answers undefined outside the list, also once emptied and refilled", () => {
    const list = ElementList.of(entries(70, 0));
    expect([list.at(-1), list.at(70)]).toEqual([undefined, undefined]);
    const empty = list.replace(0, 70, []);
    expect([empty.length, empty.at(0)]).toEqual([0, undefined]);
    expect([...empty.replace(0, 0, entries(2, 5))]).toEqual(entries(2, 5));
  });
});
