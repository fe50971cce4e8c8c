import type { Page } from "playwright-core";
import { describe, expect, it } from "vitest";
import type { BeatBoard } from "../../src/model/document";
import { useServedApp } from "./harness";
import { buildBoardPage } from "./boardPage";

// The Beat Board view on a page of its own (tests/browser/board) with a minimal host, in a
// 1400 by 900 window.

const app = useServedApp(buildBoardPage);

interface Start {
  board?: BeatBoard;
  prefs?: string;
  scenes?: number;
  view?: { x: number; y: number; zoom: number };
}

async function openBoard(start: Start = {}, viewport = { width: 1400, height: 900 }) {
  const context = await app.browser.newContext({ viewport });
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  const hash = new URLSearchParams();
  if (start.board) hash.set("board", JSON.stringify(start.board));
  if (start.prefs) hash.set("prefs", start.prefs);
  if (start.scenes) hash.set("scenes", String(start.scenes));
  hash.set("view", JSON.stringify(start.view ?? { x: 0, y: 0, zoom: 1 }));
  await page.goto(`${app.url}#${hash}`);
  await page.getByRole("application").waitFor();
  return { page, errors, close: () => context.close() };
}

const stored = (page: Page) =>
  page.evaluate(() => (window as unknown as { boardTest: { board?: BeatBoard } }).boardTest.board);
const statuses = (page: Page) =>
  page.evaluate(() => (window as unknown as { boardTest: { status: string[] } }).boardTest.status);
const zoomOf = (page: Page) =>
  page.evaluate(
    () => (window as unknown as { boardTest: { view: { zoom: number } } }).boardTest.view.zoom,
  );

/** The viewport's top-left corner on the page; with view {0, 0, 1} also the board's origin. */
async function origin(page: Page) {
  const box = (await page.getByRole("application").boundingBox())!;
  return { x: box.x, y: box.y };
}

const beat = (id: string, x: number, y: number, extra: Record<string, unknown> = {}) => ({
  id,
  title: id,
  x,
  y,
  width: 200,
  height: 92,
  ...extra,
});

describe("Beat Board typing", () => {
  it("types a beat, goes on with Tab to x + width + 40, and stores titles single-spaced", async () => {
    const { page, errors, close } = await openBoard();
    await page.getByText("Start your Beat Board").waitFor();
    const o = await origin(page);
    await page.mouse.dblclick(o.x + 200, o.y + 150);
    await page.keyboard.type("Opening");
    await page.keyboard.press("Tab");
    await page.keyboard.type("Second  one");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Enter");
    await page.keyboard.up("Shift");
    await page.keyboard.type("line ");
    await page.keyboard.press("Enter");
    await expect.poll(async () => (await stored(page))?.beats?.length).toBe(2);
    const [first, second] = (await stored(page))!.beats!;
    expect(first).toMatchObject({ title: "Opening", x: 100, y: 104, width: 200, height: 92 });
    expect(second).toMatchObject({ title: "Second one line", x: 340, y: 104 });
    expect(await page.getByText("Start your Beat Board").count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });
});

describe("Beat Board view", () => {
  it("stops zooming in at 3 and out at 0.1, disabling the buttons", async () => {
    const { page, close } = await openBoard({ view: { x: 0, y: 0, zoom: 2.9 } });
    const zoomIn = page.getByRole("button", { name: "Zoom in" });
    await zoomIn.click();
    await expect.poll(() => zoomOf(page)).toBe(3);
    expect(await zoomIn.isDisabled()).toBe(true);
    await close();
    const low = await openBoard({ view: { x: 0, y: 0, zoom: 0.1 } });
    expect(await low.page.getByRole("button", { name: "Zoom out" }).isDisabled()).toBe(true);
    await low.close();
  });

  it("zooms a Ctrl-wheel about the pointer with one transform on the world layer", async () => {
    const { page, close } = await openBoard({ board: { beats: [beat("a", 100, 100)] } });
    const o = await origin(page);
    await page.mouse.move(o.x + 500, o.y + 300);
    await page.keyboard.down("Control");
    await page.mouse.wheel(0, -100);
    await page.keyboard.up("Control");
    await expect.poll(() => zoomOf(page)).toBeCloseTo(Math.exp(0.22), 6);
    const view = await page.evaluate(
      () =>
        (window as unknown as { boardTest: { view: { x: number; y: number; zoom: number } } })
          .boardTest.view,
    );
    expect((500 - view.x) / view.zoom).toBeCloseTo(500, 6);
    expect((300 - view.y) / view.zoom).toBeCloseTo(300, 6);
    const transform = await page
      .locator(".beat-board__world")
      .evaluate((el) => (el as HTMLElement).style.transform);
    expect(transform).toMatch(/^translate\([^)]*\) scale\(1\.246\d*\)$/);
    await close();
  });

  it('shows the grid for a stored showGrid of "yes" and nudges by 20 with snapping on', async () => {
    const { page, close } = await openBoard({
      board: { beats: [beat("a", 100, 100)] },
      prefs: '{"showGrid":"yes","snapToGrid":true}',
    });
    expect(await page.locator(".beat-board__viewport.has-grid").count()).toBe(1);
    const o = await origin(page);
    await page.mouse.click(o.x + 200, o.y + 120);
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Shift+ArrowDown");
    await expect
      .poll(async () => (await stored(page))?.beats?.[0])
      .toMatchObject({ x: 120, y: 120 });
    await close();
  });
});

describe("Beat Board gestures", () => {
  it("links a beat dropped on a scene without moving it, and adds nothing the second time", async () => {
    const { page, close } = await openBoard({ board: { beats: [beat("a", 100, 100)] }, scenes: 2 });
    const entry = page.locator("[data-scene-drop='scene-2']");
    const target = (await entry.boundingBox())!;
    const card = (await page.locator("[data-item-id='a']").boundingBox())!;
    for (let i = 0; i < 2; i += 1) {
      await page.mouse.move(card.x + 100, card.y + 20);
      await page.mouse.down();
      await page.mouse.move(card.x + 60, card.y + 30, { steps: 3 });
      await page.mouse.move(target.x + 30, target.y + target.height / 2, { steps: 6 });
      await page.mouse.up();
      await expect.poll(() => statuses(page)).toHaveLength(i + 1);
    }
    expect((await stored(page))!.beats![0]).toMatchObject({
      x: 100,
      y: 100,
      scene_ids: ["scene-2"],
    });
    expect(await statuses(page)).toEqual([
      "Linked the beat to 2. INT. ROOM 2 - DAY.",
      "Linked the beat to 2. INT. ROOM 2 - DAY.",
    ]);
    await close();
  });

  it("moves a dragged beat with soft snapping off under Alt", async () => {
    const { page, close } = await openBoard({
      board: { beats: [beat("a", 100, 100), beat("b", 400, 100)] },
    });
    const o = await origin(page);
    await page.mouse.move(o.x + 200, o.y + 120);
    await page.mouse.down();
    await page.keyboard.down("Alt");
    await page.mouse.move(o.x + 230, o.y + 322, { steps: 5 });
    await page.mouse.up();
    await page.keyboard.up("Alt");
    await expect
      .poll(async () => (await stored(page))?.beats?.[0])
      .toMatchObject({ x: 130, y: 302 });
    await close();
  });
});

describe("Beat Board pictures and bad input", () => {
  async function paste(page: Page, file: { name: string; type: string; text: string } | null) {
    await page.getByRole("application").evaluate((viewport, file) => {
      const data = new DataTransfer();
      if (file) data.items.add(new File([file.text], file.name, { type: file.type }));
      else data.setData("text/plain", "plain words");
      viewport.dispatchEvent(
        new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }),
      );
    }, file);
  }

  it("asks for one beat, reports an unreadable picture, and leaves pasted text alone", async () => {
    const board = { beats: [beat("a", 100, 100), beat("b", 400, 100)] };
    const { page, close } = await openBoard({ board });
    const o = await origin(page);
    await page.mouse.click(o.x + 200, o.y + 120);
    await page.keyboard.down("Shift");
    await page.mouse.click(o.x + 500, o.y + 120);
    await page.keyboard.up("Shift");
    await paste(page, { name: "x.png", type: "image/png", text: "not a picture" });
    await page.mouse.click(o.x + 200, o.y + 120);
    await paste(page, { name: "broken.png", type: "image/png", text: "not a picture" });
    await paste(page, { name: "", type: "image/jpeg", text: "nor this" });
    await paste(page, null);
    await expect.poll(() => statuses(page)).toHaveLength(3);
    expect(await statuses(page)).toEqual([
      "Select one beat, then paste the picture onto it.",
      "broken.png could not be read as a picture.",
      "That could not be read as a picture.",
    ]);
    expect(await stored(page)).toEqual(board);
    await close();
  });

  it("draws texts as text, drops unsafe colours, and shows only PNG and JPEG pictures", async () => {
    const evil = '<img src=x onerror="window.hit=1">';
    const { page, errors, close } = await openBoard({
      board: {
        beats: [
          beat("a", 100, 100, { title: evil, color: "red;background:url(x)", image_id: "svg" }),
          beat("b", 400, 100, { color: "#12ab34", image_id: "missing" }),
          beat("c", 700, 100, { color: "teal" }),
        ],
        groups: [
          { id: "g", name: evil, kind: 'act" onclick="x', x: 0, y: 400, width: 400, height: 200 },
        ],
        images: [
          {
            id: "svg",
            media_type: "image/svg+xml",
            data: "PHN2Zy8+",
            pixel_width: 1,
            pixel_height: 1,
          },
        ],
      },
    });
    expect(await page.getByText(evil).count()).toBe(2);
    expect(await page.evaluate(() => (window as unknown as { hit?: number }).hit)).toBeUndefined();
    const colour = (id: string) =>
      page
        .locator(`[data-item-id='${id}']`)
        .evaluate((el) => (el as HTMLElement).style.getPropertyValue("--beat-c"));
    expect([await colour("a"), await colour("b"), await colour("c")]).toEqual([
      "",
      "#12ab34",
      "var(--beat-teal)",
    ]);
    expect(await page.locator(".beat-card img").count()).toBe(0);
    expect(errors).toEqual([]);
    await close();
  });

  it("places a structure from the dialog and says so", async () => {
    const { page, close } = await openBoard();
    await page.getByRole("button", { name: "Start from a story structure" }).click();
    await page.getByRole("button", { name: "Add to Board" }).click();
    await expect
      .poll(() => statuses(page))
      .toEqual([
        "Added Three-act structure. Click + on a step to add a beat to it, or ⓘ to see what belongs there.",
      ]);
    expect((await stored(page))!.groups!.length).toBeGreaterThan(0);
    expect(
      await page.evaluate(() =>
        (
          window as unknown as { boardTest: { storage: Map<string, string> } }
        ).boardTest.storage.get("brevane.beat-board-structure"),
      ),
    ).toBe("three_act");
    await close();
  });

  // Fit frames the whole board, however large a structure made it and however small the window.
  it.each([
    { width: 920, height: 640 },
    { width: 1440, height: 900 },
    { width: 1920, height: 1080 },
  ])("fits every beat and group of a board with a structure at $width × $height", async (size) => {
    const board = { beats: [beat("a", 100, 100), beat("b", 340, 100), beat("c", 580, 100)] };
    const { page, errors, close } = await openBoard({ board }, size);
    await page.getByRole("button", { name: "Group", exact: true }).click();
    await page.getByRole("menuitem", { name: "Story Structure…" }).click();
    await page.getByRole("button", { name: "Add to Board" }).click();
    await expect.poll(async () => (await stored(page))?.groups?.length ?? 0).toBeGreaterThan(0);
    const count = (await stored(page))!.beats!.length + (await stored(page))!.groups!.length;
    // The items drawn outside the canvas: beats' and groups' boxes against the viewport's.
    const outside = async () => {
      const canvas = (await page.getByRole("application").boundingBox())!;
      const boxes = await page
        .locator(".beat-board__world :is(.beat-card, .board-group)")
        .evaluateAll((els) => els.map((el) => el.getBoundingClientRect().toJSON() as DOMRect));
      expect(boxes.length).toBe(count);
      return boxes.filter(
        (box) =>
          box.left < canvas.x ||
          box.top < canvas.y ||
          box.right > canvas.x + canvas.width ||
          box.bottom > canvas.y + canvas.height,
      ).length;
    };
    const zoomIn = page.getByRole("button", { name: "Zoom in" });
    for (const fit of [
      () => page.getByRole("button", { name: "Fit the whole board" }).click(),
      async () => {
        await page.getByRole("application").focus();
        await page.keyboard.press("Shift+Digit1");
      },
    ]) {
      for (let i = 0; i < 4; i++) await zoomIn.click();
      await expect.poll(outside).toBeGreaterThan(0);
      await fit();
      await expect.poll(outside).toBe(0);
    }
    expect(errors).toEqual([]);
    await close();
  });

  // The empty board's card in a canvas as small as a 920 × 640 window leaves it with both side
  // panels open: whole inside the canvas (scrolling if it must), its buttons' labels on one line.
  it.each([
    { width: 920, height: 640 },
    { width: 620, height: 420 },
  ])("keeps the empty board's card inside a $width × $height canvas", async (size) => {
    const { page, errors, close } = await openBoard({}, size);
    const card = page.locator(".beat-board__empty");
    await card.waitFor();
    const canvas = (await page.getByRole("application").boundingBox())!;
    const box = (await card.boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(canvas.x);
    expect(box.y).toBeGreaterThanOrEqual(canvas.y);
    expect(box.x + box.width).toBeLessThanOrEqual(canvas.x + canvas.width);
    expect(box.y + box.height).toBeLessThanOrEqual(canvas.y + canvas.height);
    const labels = await card
      .locator(".dialog-button")
      .evaluateAll((buttons) =>
        buttons.map(
          (b) =>
            b.getClientRects().length === 1 &&
            b.scrollWidth <= b.clientWidth &&
            b.scrollHeight <= b.clientHeight,
        ),
      );
    expect(labels).toEqual([true, true]);
    expect(errors).toEqual([]);
    await close();
  });

  it("makes a group from the toolbar around the selected beats", async () => {
    const board = { beats: [beat("a", 100, 100), beat("b", 340, 220), beat("c", 900, 600)] };
    const { page, close } = await openBoard({ board });
    await page.locator("[data-item-id='a']").click();
    await page.locator("[data-item-id='b']").click({ modifiers: ["Shift"] });
    await page.getByRole("button", { name: "Group", exact: true }).click();
    await page.getByRole("menuitem", { name: "Act", exact: true }).click();
    await expect.poll(async () => (await stored(page))?.groups?.length ?? 0).toBe(1);
    const group = (await stored(page))!.groups![0]!;
    const inside = (b: { x: number; y: number; width: number; height: number }) =>
      b.x >= group.x &&
      b.y >= group.y &&
      b.x + b.width <= group.x + group.width &&
      b.y + b.height <= group.y + group.height;
    const beats = (await stored(page))!.beats!;
    expect(beats.filter(inside).map((b) => b.id)).toEqual(["a", "b"]);
    await close();
  });
});
