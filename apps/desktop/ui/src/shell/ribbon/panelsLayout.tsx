// The View, Format and Insert tab panels.

import { elementTypeLabels, type ElementType } from "../../model/elementTypes";
import { zoomSteps, nextZoomStep } from "../../app/workspaceState";
import { themeChoices, type ThemeChoice } from "../../app/theme";
import { elementTypeIcons, isOtherViewOpen } from "./ribbonModel";
import type { GroupRow, ButtonRow } from "./ribbonRows";
import { tabPanel } from "./RibbonGroup";
import type { TipKey } from "./ribbonTooltips";
import {
  beatBoardButton,
  dualDialogueButton,
  elementsSettingsButton,
  imageButton,
  indexCardsButton,
  navigatorButton,
  noteButton,
  notesPanelButton,
  outlineEditorButton,
  scenesPanelButton,
  scriptButton,
  titlePageButton,
} from "./sharedButtons";

const themeLooks: Readonly<Record<ThemeChoice, { label: string; icon: string; tip: TipKey }>> = {
  light: { label: "Light", icon: "sun", tip: "lightTheme" },
  dark: { label: "Dark", icon: "moon", tip: "darkTheme" },
  system: { label: "System", icon: "system", tip: "systemTheme" },
};

/** A zoom as the ribbon shows it: a whole percentage. */
function zoomPercent(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}

/** View: the views, panels, outline, zoom, theme and split. */
export const viewTabGroups: readonly GroupRow[] = [
  {
    label: "Views",
    controls: [
      scriptButton,
      { ...titlePageButton, tip: "titlePageAlone" },
      {
        label: "Page View",
        icon: "pageView",
        tip: "pageView",
        pressed: "pageViewOpen",
        action: "onTogglePageView",
      },
      {
        label: "Page Overview",
        icon: "pageOverview",
        tip: "pageOverview",
        pressed: "pageOverviewOpen",
        action: "onTogglePageOverview",
      },
      {
        label: "Speed View",
        icon: "speed",
        tip: "speedView",
        pressed: (s) => s.speedView && !isOtherViewOpen(s) && !s.pageViewOpen,
        action: "onToggleSpeedView",
      },
      { ...indexCardsButton, tip: "indexCardsShort" },
      { ...beatBoardButton, tip: "beatBoardShort" },
    ],
  },
  { label: "Panels", controls: [scenesPanelButton, notesPanelButton, navigatorButton] },
  {
    label: "Outline",
    controls: [
      outlineEditorButton,
      {
        label: "Outline Flags",
        icon: "outlineFlags",
        tip: "outlineFlags",
        pressed: "outlineFlags",
        action: "onToggleOutlineFlags",
      },
    ],
  },
  {
    label: "Zoom",
    controls: [
      {
        label: "Zoom Out",
        icon: "zoomOut",
        tip: "zoomOut",
        disabled: (s) => s.zoom <= 0.25,
        action: (a, s) => a.onZoom(nextZoomStep(s.zoom, -1)),
      },
      {
        kind: "picker",
        label: "Zoom level",
        value: (s) => String(s.zoom),
        options: () => zoomSteps.map((step) => ({ value: String(step), text: zoomPercent(step) })),
        choose: (a, zoom) => a.onZoom(Number(zoom)),
        beside: { label: "100%", icon: "zoomReset", tip: "zoomReset", action: (a) => a.onZoom(1) },
      },
      {
        label: "Zoom In",
        icon: "zoomIn",
        tip: "zoomIn",
        disabled: (s) => s.zoom >= 2,
        action: (a, s) => a.onZoom(nextZoomStep(s.zoom, 1)),
      },
    ],
  },
  {
    label: "Theme",
    controls: themeChoices.map((choice): ButtonRow => ({
      ...themeLooks[choice],
      pressed: (s) => s.theme === choice,
      action: (a) => a.onTheme(choice),
    })),
  },
  {
    label: "Split",
    controls: [
      {
        kind: "stack",
        controls: [
          {
            label: "Vertically",
            icon: "splitVertical",
            tip: "splitVertical",
            pressed: (s) => s.split === "vertical",
            action: (a) => a.onSplit("vertical"),
          },
          {
            label: "Horizontally",
            icon: "splitHorizontal",
            tip: "splitHorizontal",
            pressed: (s) => s.split === "horizontal",
            action: (a) => a.onSplit("horizontal"),
          },
        ],
      },
    ],
  },
];

/** Format: elements, font, case and layout. */
export const formatTabGroups: readonly GroupRow[] = [
  { label: "Script Elements", controls: [{ kind: "elementPicker" }] },
  { label: "Font", controls: [{ kind: "fontControls" }] },
  { label: "Change Case", controls: [{ kind: "changeCase" }] },
  { label: "Layout", controls: [dualDialogueButton, elementsSettingsButton] },
];

/** The element groups of the Insert tab. */
const insertGroups: readonly { label: string; types: readonly ElementType[] }[] = [
  { label: "Story", types: ["scene_heading", "action", "shot", "transition"] },
  { label: "Dialogue", types: ["character", "parenthetical", "dialogue", "lyrics"] },
  { label: "Acts", types: ["new_act", "end_of_act"] },
  { label: "Script", types: ["script_title", "end_of_script"] },
  { label: "Other", types: ["centered", "general_text"] },
];

/** Insert: new elements, page breaks, media and outline items. */
export const insertTabGroups: readonly GroupRow[] = [
  ...insertGroups.map(({ label, types }): GroupRow => ({
    label,
    controls: types.map((type) => ({
      label: elementTypeLabels[type],
      icon: elementTypeIcons[type],
      tip: () => `Insert a new ${elementTypeLabels[type]} below the current element`,
      action: (a) => a.onInsertElement(type),
    })),
  })),
  {
    label: "Page",
    controls: [
      {
        label: (s) => (s.format.pageBreak ? "Remove Page Break" : "Page Break"),
        icon: "pageBreak",
        tip: "pageBreak",
        action: "onTogglePageBreak",
      },
    ],
  },
  { label: "Media & Notes", controls: [imageButton, noteButton] },
  {
    label: "Outline",
    controls: [{ kind: "outlineItems" }],
    shown: (s) => s.outlineLayers.length > 0,
  },
];

export const ViewTabPanel = tabPanel(viewTabGroups);
export const FormatTabPanel = tabPanel(formatTabGroups);
export const InsertTabPanel = tabPanel(insertTabGroups);
