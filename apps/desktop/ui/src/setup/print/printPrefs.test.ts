import { describe, expect, it } from "vitest";
import { loadPrintPrefs, pickPrinter } from "./printPrefs";
import { decodePreviewImage } from "./printService";

const printer = (name: string, isDefault = false) => ({
  name,
  isDefault,
  duplex: true,
  color: true,
});

describe("print preferences and printers", () => {
  it.each([
    [undefined, { duplex: "off", color: true, collate: true }],
    ["text", { duplex: "off", color: true, collate: true }],
    [
      { printer: "Office", duplex: "short_edge", color: false, collate: false },
      { printer: "Office", duplex: "short_edge", color: false, collate: false },
    ],
    [
      { printer: 3, duplex: "both", color: "no" },
      { duplex: "off", color: true, collate: true },
    ],
  ])("reads %j as %j", (stored, prefs) => {
    expect(loadPrintPrefs(stored)).toEqual(prefs);
  });

  it("picks the stored printer, else the default, else the first", () => {
    const list = [printer("Lab"), printer("Office", true), printer("Home")];
    expect(pickPrinter(list, "Home")?.name).toBe("Home");
    expect(pickPrinter(list, "Gone")?.name).toBe("Office");
    expect(pickPrinter([printer("Lab"), printer("Home")], undefined)?.name).toBe("Lab");
    expect(pickPrinter([], "Home")).toBe(null);
  });
});

describe("decodePreviewImage", () => {
  const reply = (width: number, height: number, pixelBytes: number) => {
    const bytes = new Uint8Array(8 + pixelBytes);
    const view = new DataView(bytes.buffer);
    view.setUint32(0, width, true);
    view.setUint32(4, height, true);
    bytes.fill(7, 8);
    return bytes.buffer;
  };

  it("reads the size words and the pixels, refusing a reply of the wrong length", () => {
    const image = decodePreviewImage(reply(2, 3, 24));
    expect([image?.width, image?.height, image?.pixels.length, image?.pixels[0]]).toEqual([
      2, 3, 24, 7,
    ]);
    expect(decodePreviewImage(reply(2, 3, 23))).toBe(null);
    expect(decodePreviewImage(new ArrayBuffer(7))).toBe(null);
    expect(decodePreviewImage(reply(0x10000, 0x10000, 0))).toBe(null);
  });
});
