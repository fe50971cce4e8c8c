import { describe, expect, it } from "vitest";
import { normalizeBeatBoard } from "../../model/boardRecords";
import { connectBeats, connectionEndpoints, rectBorderPoint } from "./connections";

describe("connecting beats", () => {
  const board = normalizeBeatBoard({ connections: [{ id: "ab", from: "a", to: "b" }] });

  it("refuses a beat joined to itself and returns an existing arrow's id", () => {
    expect(connectBeats(board, "a", "a")).toEqual({ board, id: undefined });
    const again = connectBeats(board, "a", "b");
    expect(again.board).toBe(board);
    expect(again.id).toBe("ab");
  });

  it("adds the reverse arrow as a new connection", () => {
    const { board: out, id } = connectBeats(board, "b", "a");
    expect(out.connections).toEqual([...board.connections, { id, from: "b", to: "a" }]);
  });
});

describe("arrow ends", () => {
  const r = { x: 0, y: 0, width: 100, height: 50 };
  it.each([
    [
      { x: 50, y: 25 },
      { x: 50, y: 25 },
    ],
    [
      { x: 250, y: 25 },
      { x: 100, y: 25 },
    ],
    [
      { x: 50, y: -75 },
      { x: 50, y: 0 },
    ],
    [
      { x: 150, y: 125 },
      { x: 75, y: 50 },
    ],
  ])("towards %j meets the border at %j", (p, expected) => {
    expect(rectBorderPoint(r, p)).toEqual(expected);
  });

  it("keeps a zero-size card's end at its centre", () => {
    expect(rectBorderPoint({ x: 5, y: 5, width: 0, height: 0 }, { x: 50, y: 9 })).toEqual({
      x: 5,
      y: 5,
    });
  });

  it("puts both ends on the facing borders", () => {
    expect(connectionEndpoints(r, { x: 300, y: 0, width: 100, height: 50 })).toEqual({
      start: { x: 100, y: 25 },
      end: { x: 300, y: 25 },
    });
  });
});
