/// <reference types="node" />
import { readFileSync } from "node:fs";
import { resolve } from "node:path";
import { describe, expect, it } from "vitest";
import type { ElementFormat } from "../model/elementFormats";
import type { ElementType } from "../model/elementTypes";
import {
  continuedFootX,
  dualMeasure,
  elementLayouts,
  grantedPictureRows,
  pictureBox,
  rowsPerPage,
  usableRows,
  wantedPictureRows,
} from "./pageGeometry";

interface Table {
  rows: {
    id: string;
    page_size: string;
    top: number;
    bottom: number;
    split_scenes: boolean;
    rows: number;
    usable: number;
  }[];
  layouts: {
    id: string;
    page_size: string;
    type: ElementType;
    overrides?: ElementFormat;
    columns: number;
    indent: number;
    right_x: number;
  }[];
  pictures: { id: string; height: number; wanted: number }[];
  picture_boxes: {
    id: string;
    type: ElementType;
    overrides?: ElementFormat;
    width: number;
    height: number;
    usable: number;
    text_lines: number;
    granted: number;
    drawn_width: number;
    drawn_height: number;
    x: number;
  }[];
}

const table = JSON.parse(
  readFileSync(
    resolve(import.meta.dirname, "../../../../../tests/fixtures/shared/pagination/geometry.json"),
    "utf8",
  ),
) as Table;

describe("page geometry", () => {
  it.each(table.rows)("rows: $id", (row) => {
    const rows = rowsPerPage(row.page_size, row.top, row.bottom);
    expect(rows).toBe(row.rows);
    expect(usableRows(rows, row.split_scenes)).toBe(row.usable);
  });

  it.each(table.layouts)("layout: $id", (row) => {
    const formats = row.overrides ? { [row.type]: row.overrides } : undefined;
    const layout = elementLayouts(row.page_size, formats)[row.type];
    expect(layout.columns).toBe(row.columns);
    expect(layout.indent).toBeCloseTo(row.indent, 4);
    expect(layout.rightX).toBeCloseTo(row.right_x, 4);
  });

  it.each(table.pictures)("picture rows: $id", ({ height, wanted }) => {
    expect(wantedPictureRows(height)).toBe(wanted);
  });

  it.each(table.picture_boxes)("picture box: $id", (row) => {
    const formats = row.overrides ? { [row.type]: row.overrides } : undefined;
    const layout = elementLayouts("letter", formats)[row.type];
    const granted = grantedPictureRows(wantedPictureRows(row.height), row.usable, row.text_lines);
    expect(granted).toBe(row.granted);
    const box = pictureBox(layout, row, granted);
    expect(box.width).toBeCloseTo(row.drawn_width, 2);
    expect(box.height).toBeCloseTo(row.drawn_height, 2);
    expect(box.x).toBeCloseTo(row.x, 2);
  });

  it("places generated lines and dual columns", () => {
    expect(continuedFootX("letter")).toBeCloseTo(460.8, 6);
    expect(continuedFootX("a4")).toBeCloseTo(444.08, 6);
    expect(dualMeasure("character", "right")).toEqual({ x: 367.2, columns: 20 });
    expect(dualMeasure("lyrics", "left")).toEqual({ x: 108, columns: 27 });
  });
});
