import { circle, path, rect, type IconShape } from "./iconShapes";

// The board icon set: the Beat Board, index cards, inspectors, context menus, the notes panel
// and the Navigator's outline list. `info`, `image`, `goTo` and `chevronDown` have drawings of
// their own here, distinct from the ribbon set's.

const frame = rect(3, 4, 18, 16);

// The grid's nine dots: circles of radius 0.9, stroked like every other shape.
const gridDots = [6, 12, 18].flatMap((y) => [6, 12, 18].map((x) => circle(x, y, 0.9)));

/** The board set by name, in table order. */
export const boardIconPaths = {
  plus: [path("M12 5v14M5 12h14")],
  info: [circle(12, 12, 8.5), path("M11 11h1v5.5M10.5 16.5h3"), path("M12 7.8h0")],
  structure: [
    rect(3, 4, 5, 5),
    rect(9.5, 4, 5, 5),
    rect(16, 4, 5, 5),
    path("M4 13v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"),
  ],
  group: [rect(3, 4, 18, 16, 1, "3 2"), path("M6 8.5h8")],
  link: [
    path("M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1.2 1.2"),
    path("M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1.2-1.2"),
  ],
  linkBroken: [
    path("M12.5 7.5l1.8-1.8a3.5 3.5 0 0 1 5 5l-1.8 1.8"),
    path("M11.5 16.5l-1.8 1.8a3.5 3.5 0 0 1-5-5l1.8-1.8"),
    path("M8 3v2.5M3 8h2.5M16 21v-2.5M21 16h-2.5"),
  ],
  grid: gridDots,
  magnet: [path("M5 3h4v9a3 3 0 0 0 6 0V3h4v9a7 7 0 0 1-14 0z"), path("M5 7h4M15 7h4")],
  search: [circle(10.5, 10.5, 6), path("M15 15l5.5 5.5")],
  filter: [path("M3 4h18l-7 8.5V19l-4 2v-8.5z")],
  fit: [
    path(
      "M3 8V4a1 1 0 0 1 1-1h4M16 3h4a1 1 0 0 1 1 1v4M21 16v4a1 1 0 0 1-1 1h-4M8 21H4a1 1 0 0 1-1-1v-4",
    ),
  ],
  image: [rect(3, 5, 18, 14), circle(9, 10, 1.5), path("M3 17l5-4 4 3 3-2 6 4")],
  trash: [path("M4 7h16"), path("M9 7V4h6v3"), path("M6 7l1 13h10l1-13"), path("M10 11v6M14 11v6")],
  duplicate: [
    rect(8, 8, 12, 12),
    path("M16 8V5a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h3"),
    path("M14 11v6M11 14h6"),
  ],
  send: [
    path("M14 8V4a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v16a1 1 0 0 0 1 1h8a1 1 0 0 0 1-1v-4"),
    path("M9 12h12"),
    path("M18 9l3 3-3 3"),
  ],
  goTo: [path("M5 12h14"), path("M13 6l6 6-6 6")],
  panel: [frame, path("M14 4v16")],
  arrow: [path("M6 18L18 6"), path("M9 6h9v9")],
  alignLeft: [path("M4 3v18"), rect(7, 6, 12, 4), rect(7, 14, 7, 4)],
  alignCenterX: [path("M12 3v18"), rect(6, 6, 12, 4), rect(8.5, 14, 7, 4)],
  alignRight: [path("M20 3v18"), rect(5, 6, 12, 4), rect(10, 14, 7, 4)],
  alignTop: [path("M3 4h18"), rect(6, 7, 4, 12), rect(14, 7, 4, 7)],
  alignCenterY: [path("M3 12h18"), rect(6, 6, 4, 12), rect(14, 8.5, 4, 7)],
  alignBottom: [path("M3 20h18"), rect(6, 5, 4, 12), rect(14, 10, 4, 7)],
  distributeX: [path("M4 3v18M20 3v18"), rect(9, 7, 6, 10)],
  distributeY: [path("M3 4h18M3 20h18"), rect(7, 9, 10, 6)],
  swap: [path("M4 8h14"), path("M15 5l3 3-3 3"), path("M20 16H6"), path("M9 13l-3 3 3 3")],
  chevronDown: [path("M7 10l5 5 5-5")],
  layoutGrid: [rect(4, 4, 7, 7), rect(13, 4, 7, 7), rect(4, 13, 7, 7), rect(13, 13, 7, 7)],
  layoutList: [rect(3, 5, 18, 6), rect(3, 13, 18, 6)],
  sliders: [path("M4 8h8M16 8h4M4 16h2M10 16h10"), circle(14, 8, 2), circle(8, 16, 2)],
  sort: [path("M6 4v16"), path("M3 17l3 3 3-3"), path("M11 6h10M11 11h7M11 16h4")],
} satisfies Record<string, readonly IconShape[]>;
