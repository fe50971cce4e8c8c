import { circle, path, rect, type IconShape } from "./iconShapes";

// The ribbon icon set: the ribbon and most of the application frame (title bar, dialogs, find
// bar, toolbars). The fourteen element icons run from `scene` to `endOfScript`.

// Shapes several icons share.
const foldedPage = path("M13 3H6a1 1 0 0 0-1 1v16a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V9z");
const foldedCorner = path("M13 3v6h6");
const plainPage = rect(5, 3, 14, 18);
const frame = rect(3, 4, 18, 16);
const lens = circle(10, 10, 6);
const lensHandle = path("M14.5 14.5L20 20");
const floppy = path("M5 4h11l3 3v13H5z");
const lockBody = rect(5, 11, 14, 10);

/** The ribbon set by name, in table order. */
export const ribbonIconPaths = {
  new: [foldedPage, foldedCorner, path("M12 12v6M9 15h6")],
  open: [path("M3 19V6h6l2 2h8v3"), path("M3 19l3-8h16l-3 8z")],
  save: [floppy, path("M8 4v5h7V4"), rect(8, 13, 8, 7)],
  saveAs: [
    path("M4 4h10l3 3v3"),
    path("M4 4v15h6"),
    path("M7 4v4h6V4"),
    path("M13.5 21l.7-3 5-5 2.3 2.3-5 5z"),
  ],
  pdf: [foldedPage, foldedCorner, path("M12 11v7M9 15l3 3 3-3")],
  undo: [path("M9 14L4 9l5-5"), path("M4 9h10a6 6 0 0 1 0 12h-3")],
  redo: [path("M15 14l5-5-5-5"), path("M20 9H10a6 6 0 0 0 0 12h3")],
  cut: [circle(6, 18, 3), circle(18, 18, 3), path("M8.1 16L19 4"), path("M15.9 16L5 4")],
  copy: [rect(8, 8, 12, 12), path("M16 8V5a1 1 0 0 0-1-1H5a1 1 0 0 0-1 1v10a1 1 0 0 0 1 1h3")],
  paste: [
    path("M8 5H6a1 1 0 0 0-1 1v14a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V6a1 1 0 0 0-1-1h-2"),
    rect(8, 3, 8, 4),
    path("M9 12h6M9 16h4"),
  ],
  scene: [
    rect(3, 10, 18, 10),
    path("M3 10L2.3 6.5 19 3.3l.7 3.5z"),
    path("M7 5.6l2.1 3M12 4.6l2.1 3"),
    path("M3 14h18"),
  ],
  action: [path("M4 6h16M4 10h16M4 14h16M4 18h10")],
  character: [circle(12, 8, 4), path("M4 21a8 8 0 0 1 16 0")],
  dialogue: [
    path("M4 4h16a1 1 0 0 1 1 1v10a1 1 0 0 1-1 1h-9l-5 4v-4H4a1 1 0 0 1-1-1V5a1 1 0 0 1 1-1z"),
    path("M7 8h10M7 12h7"),
  ],
  parenthetical: [path("M9 3.5a13 13 0 0 0 0 17"), path("M15 3.5a13 13 0 0 1 0 17")],
  transition: [path("M4 12h16"), path("M14 6l6 6-6 6")],
  shot: [
    rect(3, 9, 12, 10),
    path("M15 12.5l6-3v9l-6-3"),
    circle(6.5, 5.5, 2.5),
    circle(12, 5.5, 2.5),
  ],
  general: [path("M6 5h12M12 5v14M10 19h4")],
  newAct: [
    path("M3 4h18"),
    path("M4 4v16h3.5C6.5 15 7.5 9 10 4"),
    path("M20 4v16h-3.5c1-6 0-11-2.5-16"),
  ],
  endOfAct: [
    path("M3 3h18"),
    path("M4 3v15h16V3"),
    path("M12 3v15"),
    path("M8 3c-1 5-1 10 0 15M16 3c1 5 1 10 0 15"),
    path("M2 21h20"),
  ],
  lyrics: [
    path("M9 18V6l11-2v12"),
    path("M9 10l11-2"),
    circle(6.5, 18, 2.5),
    circle(17.5, 16, 2.5),
  ],
  centered: [path("M5 6h14M8 10h8M5 14h14M8 18h8")],
  scriptTitle: [path("M8 4h8M12 4v8"), path("M5 16h14M8 20h8")],
  endOfScript: [path("M4 6h16M7 10h10M8 14h8M9 18h6")],
  page: [plainPage, path("M8 8h8M8 12h8M8 16h5")],
  titlePage: [rect(6, 3, 12, 18), path("M9.5 9h5M10 12h4M10.5 17h3")],
  details: [frame, path("M15 4v16")],
  outline: [frame, path("M9 4v16"), path("M5 8h2M5 11h2M5 14h2")],
  zoomIn: [lens, lensHandle, path("M10 7.5v5M7.5 10h5")],
  zoomOut: [lens, lensHandle, path("M7.5 10h5")],
  zoomReset: [lens, lensHandle, path("M8 12V8h4")],
  templates: [rect(8, 3, 12, 15), path("M16 18v2a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V8a1 1 0 0 1 1-1h3")],
  import: [
    path("M12 3v12"),
    path("M8 11l4 4 4-4"),
    path("M4 15v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"),
  ],
  export: [
    path("M12 15V3"),
    path("M8 7l4-4 4 4"),
    path("M4 15v4a1 1 0 0 0 1 1h14a1 1 0 0 0 1-1v-4"),
  ],
  print: [
    path("M7 9V3h10v6"),
    path("M7 17H4a1 1 0 0 1-1-1v-6a1 1 0 0 1 1-1h16a1 1 0 0 1 1 1v6a1 1 0 0 1-1 1h-3"),
    rect(7, 14, 10, 7),
  ],
  recovery: [
    path("M5 12a7 7 0 1 0 2.05-4.95L4.5 9.5"),
    path("M4.5 5v4.5H9"),
    path("M12 8.5V12l2.5 1.5"),
  ],
  selectAll: [rect(3, 3, 18, 18, 1, "3 2"), path("M8 9h8M8 12h8M8 15h5")],
  find: [circle(10.5, 10.5, 6.5), path("M15.5 15.5L21 21")],
  replace: [path("M4 8h15"), path("M15 4l4 4-4 4"), path("M20 16H5"), path("M9 12l-4 4 4 4")],
  goTo: [path("M4 4v16"), path("M8 12h12"), path("M16 8l4 4-4 4")],
  goToPage: [rect(11, 3, 9, 18), path("M3 12h12"), path("M12 9l3 3-3 3")],
  dualDialogue: [path("M3 6h7M3 10h7M3 14h7M3 18h4"), path("M14 6h7M14 10h7M14 14h7M14 18h4")],
  elementSettings: [
    path("M4 6h3M11 6h9M4 12h9M17 12h3M4 18h1M9 18h11"),
    circle(9, 6, 2),
    circle(15, 12, 2),
    circle(7, 18, 2),
  ],
  spelling: [path("M3 17L7.5 5 12 17"), path("M4.7 13h5.6"), path("M13.5 14.5l2.5 2.5 5-5.5")],
  thesaurus: [
    path("M5 19.5V4.5A1.5 1.5 0 0 1 6.5 3H19v15H6.5A1.5 1.5 0 0 0 5 19.5z"),
    path("M5 19.5A1.5 1.5 0 0 0 6.5 21H19v-3"),
    path("M9 7h6"),
  ],
  highlight: [
    path("M14.5 3.5l5 5-7.5 7.5-5-5z"),
    path("M7 11l-2.5 5.5h4L10 15"),
    path("M3 20.5h18"),
  ],
  pageBreak: [
    path("M5 3v4a1 1 0 0 0 1 1h12a1 1 0 0 0 1-1V3"),
    path("M3 12h2M8 12h2M13 12h2M18 12h2"),
    path("M5 21v-4a1 1 0 0 1 1-1h12a1 1 0 0 1 1 1v4"),
  ],
  note: [path("M4 4h16v10l-6 6H4z"), path("M14 20v-6h6")],
  image: [frame, circle(8.5, 9, 1.5), path("M21 16l-5-5L5 20")],
  headerFooter: [plainPage, path("M5 7h14M5 17h14"), path("M8 10.5h8M8 13.5h6")],
  margins: [plainPage, path("M8.5 3v18", "2 2"), path("M15.5 3v18", "2 2")],
  sceneNumbers: [path("M10 3L8 21M16 3l-2 18M4.5 8.5h16M3.5 15.5h16")],
  stats: [path("M3 20h18"), rect(5.5, 12, 3, 8), rect(10.5, 6, 3, 14), rect(15.5, 9, 3, 11)],
  report: [plainPage, path("M8 7h5"), path("M8 11h8M8 14h8M8 17h8")],
  castList: [circle(7, 8, 3), path("M2.5 19a4.5 4.5 0 0 1 9 0"), path("M14 8h7M14 12h7M14 16h5")],
  names: [
    circle(9, 8, 3.5),
    path("M2.5 20a6.5 6.5 0 0 1 13 0"),
    path("M16 4.5a3.5 3.5 0 0 1 0 7"),
    path("M18 14.5a6.5 6.5 0 0 1 3.5 5.5"),
  ],
  tag: [path("M3 12V4a1 1 0 0 1 1-1h8l9 9-9 9z"), circle(7.5, 7.5, 1.5)],
  revision: [path("M4 20l1-4L16 5l3 3L8 19z"), path("M14 7l3 3")],
  colors: [
    path(
      "M12 3a9 9 0 1 0 0 18c1.2 0 1.8-.8 1.8-1.8 0-.5-.2-.9-.5-1.2-.3-.3-.5-.7-.5-1.2 0-1 .8-1.8 1.8-1.8H17a4 4 0 0 0 4-4c0-4.4-4-8-9-8z",
    ),
    circle(7.5, 11, 1.2),
    circle(10.5, 7, 1.2),
    circle(15, 7.5, 1.2),
  ],
  lock: [lockBody, path("M8 11V7a4 4 0 0 1 8 0v4")],
  issue: [path("M21 3L3 10.5l7 2.5 2.5 7z"), path("M21 3L10 13")],
  history: [
    path("M3.5 12a8.5 8.5 0 1 0 2.5-6L3.5 8.5"),
    path("M3.5 4v4.5H8"),
    path("M12 7.5V12l3 2"),
  ],
  unlock: [lockBody, path("M8 11V7a4 4 0 0 1 7.7-1.5")],
  preview: [path("M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z"), circle(12, 12, 3)],
  omit: [rect(4, 4, 16, 16), path("M8 8l8 8M16 8l-8 8")],
  schedule: [
    rect(3, 5, 18, 16),
    path("M3 10h18"),
    path("M8 3v4M16 3v4"),
    path("M7 14h2M11 14h2M15 14h2M7 17.5h2M11 17.5h2"),
  ],
  keyboard: [rect(2, 6, 20, 12), path("M6 10h0M10 10h0M14 10h0M18 10h0M8 14h8")],
  info: [circle(12, 12, 9), path("M12 11v5"), path("M12 7.5h0")],
  sun: [
    circle(12, 12, 4),
    path(
      "M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4",
    ),
  ],
  moon: [path("M20 14.5A8 8 0 0 1 9.5 4a8 8 0 1 0 10.5 10.5z")],
  system: [rect(3, 4, 18, 12), path("M12 4v12"), path("M8 20h8M12 16v4")],
  script: [plainPage, path("M9 8h6M8 12h8M10 16h4")],
  pageView: [rect(3, 4, 8, 16), rect(13, 4, 8, 16)],
  pageOverview: [
    rect(3, 4, 5, 7),
    rect(9.5, 4, 5, 7),
    rect(16, 4, 5, 7),
    rect(3, 13, 5, 7),
    rect(9.5, 13, 5, 7),
    rect(16, 13, 5, 7),
  ],
  speed: [path("M3 5h16M3 9.5h18M3 14h14M3 18.5h17")],
  indexCards: [rect(3, 4, 8, 7), rect(13, 4, 8, 7), rect(3, 13, 8, 7), rect(13, 13, 8, 7)],
  beatBoard: [
    rect(2, 3, 20, 18),
    rect(5, 6, 5, 4),
    rect(14, 6, 5, 4),
    rect(9.5, 14, 5, 4),
    path("M10 8h4M7.5 10l2.5 4M16.5 10L14 14"),
  ],
  navigator: [frame, path("M8 4v16"), path("M3 9.5h18M3 15h18")],
  targetLength: [
    path("M4 8h15"),
    path("M15 4.5L19 8l-4 3.5"),
    rect(3, 15, 18, 5),
    path("M7 15v2.5M11 15v2.5M15 15v2.5"),
  ],
  outlineBar: [frame, path("M9 4v16"), path("M5 8h2M12 8.5h5M12 12h6M12 15.5h4")],
  outlineItem: [path("M4 6h9M7 10h8M10 14h5"), path("M18 15v6M15 18h6")],
  outlineFlags: [path("M5 21V4"), path("M5 4h9l-2.5 3L14 10H5"), path("M10 15h11M10 19h8")],
  splitVertical: [frame, path("M12 4v16")],
  splitHorizontal: [frame, path("M3 12h18")],
  collaborate: [
    circle(8, 8, 3),
    circle(16, 8, 3),
    path("M3 19.5a5 5 0 0 1 10 0"),
    path("M11 19.5a5 5 0 0 1 10 0"),
  ],
  guide: [
    path("M2 5h6a4 4 0 0 1 4 4v12a3 3 0 0 0-3-3H2z"),
    path("M22 5h-6a4 4 0 0 0-4 4v12a3 3 0 0 1 3-3h7z"),
  ],
  close: [path("M6 6l12 12M18 6L6 18")],
  pageNumbers: [plainPage, path("M14 6.5h2"), path("M8 11h8M8 14.5h8M8 18h5")],
  chevronUp: [path("M6 15l6-6 6 6")],
  chevronDown: [path("M6 9l6 6 6-6")],
  back: [path("M19 12H5"), path("M11 6l-6 6 6 6")],
  sparkle: [
    path("M10 3c.6 4 2 5.4 6 6-4 .6-5.4 2-6 6-.6-4-2-5.4-6-6 4-.6 5.4-2 6-6z"),
    path("M18 14c.3 2 1 2.7 3 3-2 .3-2.7 1-3 3-.3-2-1-2.7-3-3 2-.3 2.7-1 3-3z"),
  ],
  underline: [path("M7 4v7a5 5 0 0 0 10 0V4"), path("M5 20h14")],
  home: [path("M3 11l9-8 9 8"), path("M5 9.5V20h5v-6h4v6h5V9.5")],
  saveCopy: [path("M7 6V3h10l3 3v11h-3"), path("M3 8h10l3 3v10H3z"), path("M6 8v4h6V8")],
  settings: [
    path(
      "M9.5 5.3L10.1 2.7L13.9 2.7L14.5 5.3L15 5.4L17.2 4.1L19.9 6.8L18.6 9L18.7 9.5L21.3 10.1L21.3 13.9L18.7 14.5L18.6 15L19.9 17.2L17.2 19.9L15 18.6L14.5 18.7L13.9 21.3L10.1 21.3L9.5 18.7L9 18.6L6.8 19.9L4.1 17.2L5.4 15L5.3 14.5L2.7 13.9L2.7 10.1L5.3 9.5L5.4 9L4.1 6.8L6.8 4.1L9 5.4z",
    ),
    circle(12, 12, 3),
  ],
  watermark: [plainPage, path("M7.5 18.5L16.5 5.5", "2 2")],
  revert: [
    foldedPage,
    foldedCorner,
    path("M9.5 13.5l-2 2 2 2"),
    path("M7.5 15.5H13a2.5 2.5 0 0 0 0-5h-2"),
  ],
} satisfies Record<string, readonly IconShape[]>;

/** A name of the ribbon set. */
export type RibbonIconName = keyof typeof ribbonIconPaths;
