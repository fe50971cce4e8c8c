// The View, Format and Insert tab panels.

import { withShortcut } from "../../kit/keyboardShortcuts";
import { elementTypeLabels, type ElementType } from "../../model/elementTypes";
import { zoomSteps, nextZoomStep } from "../../app/workspaceState";
import { themeChoices, type ThemeChoice } from "../../app/theme";
import { RibbonButton, RibbonGroup, RibbonStack } from "./RibbonParts";
import { ChangeCaseButtons, ElementPicker, FontControls } from "./RibbonComposites";
import { elementTypeIcons, isOtherViewOpen, type PanelProps } from "./ribbonModel";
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
import { tips } from "./ribbonTooltips";

const themeLooks: Readonly<Record<ThemeChoice, { label: string; icon: string; title: string }>> = {
  light: { label: "Light", icon: "sun", title: "Light theme" },
  dark: { label: "Dark", icon: "moon", title: "Dark theme" },
  system: { label: "System", icon: "system", title: "Follow the Windows light/dark setting" },
};

/** A zoom as the ribbon shows it: a whole percentage. */
function zoomPercent(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}

/** View: the views, panels, outline, zoom, theme and split. */
export function ViewTabPanel(p: PanelProps) {
  const other = isOtherViewOpen(p);
  return (
    <>
      <RibbonGroup label="Views">
        <RibbonButton {...scriptButton(p)} />
        <RibbonButton {...titlePageButton(p)} title="Open the title page on its own" />
        <RibbonButton
          label="Page View"
          icon="pageView"
          title={tips.pageView}
          pressed={p.pageViewOpen}
          onClick={p.onTogglePageView}
        />
        <RibbonButton
          label="Page Overview"
          icon="pageOverview"
          title={tips.pageOverview}
          pressed={p.pageOverviewOpen}
          onClick={p.onTogglePageOverview}
        />
        <RibbonButton
          label="Speed View"
          icon="speed"
          title={tips.speedView}
          pressed={p.speedView && !other && !p.pageViewOpen}
          onClick={p.onToggleSpeedView}
        />
        <RibbonButton {...indexCardsButton(p)} title="See every scene as an index card" />
        <RibbonButton
          {...beatBoardButton(p)}
          title={p.revisionMode ? tips.beatBoardLock : "Plan your story on the Beat Board"}
        />
      </RibbonGroup>
      <RibbonGroup label="Panels">
        <RibbonButton {...scenesPanelButton(p)} />
        <RibbonButton {...notesPanelButton(p)} />
        <RibbonButton {...navigatorButton(p)} />
      </RibbonGroup>
      <RibbonGroup label="Outline">
        <RibbonButton {...outlineEditorButton(p)} />
        <RibbonButton
          label="Outline Flags"
          icon="outlineFlags"
          title="Show outline items as flags above the lines they start at (never printed)"
          pressed={p.outlineFlags}
          onClick={p.onToggleOutlineFlags}
        />
      </RibbonGroup>
      <RibbonGroup label="Zoom">
        <RibbonButton
          label="Zoom Out"
          icon="zoomOut"
          title={withShortcut("Zoom Out", "zoomOut")}
          disabled={p.zoom <= 0.25}
          onClick={() => p.onZoom(nextZoomStep(p.zoom, -1))}
        />
        <div className="ribbon-field">
          <select
            aria-label="Zoom level"
            title="Zoom level"
            value={String(p.zoom)}
            onChange={(event) => p.onZoom(Number(event.target.value))}
          >
            {zoomSteps.map((step) => (
              <option key={step} value={String(step)}>
                {zoomPercent(step)}
              </option>
            ))}
          </select>
          <RibbonButton
            size="small"
            label="100%"
            icon="zoomReset"
            title={withShortcut("Reset zoom to 100%", "zoomReset")}
            onClick={() => p.onZoom(1)}
          />
        </div>
        <RibbonButton
          label="Zoom In"
          icon="zoomIn"
          title={withShortcut("Zoom In", "zoomIn")}
          disabled={p.zoom >= 2}
          onClick={() => p.onZoom(nextZoomStep(p.zoom, 1))}
        />
      </RibbonGroup>
      <RibbonGroup label="Theme">
        {themeChoices.map((choice) => (
          <RibbonButton
            key={choice}
            label={themeLooks[choice].label}
            icon={themeLooks[choice].icon}
            title={themeLooks[choice].title}
            pressed={p.theme === choice}
            onClick={() => p.onTheme(choice)}
          />
        ))}
      </RibbonGroup>
      <RibbonGroup label="Split">
        <RibbonStack>
          <RibbonButton
            size="small"
            label="Vertically"
            icon="splitVertical"
            title="Split the window into two panes side by side: the script in one, the script, Speed View or Page View in the other (click again for one pane)"
            pressed={p.split === "vertical"}
            onClick={() => p.onSplit("vertical")}
          />
          <RibbonButton
            size="small"
            label="Horizontally"
            icon="splitHorizontal"
            title="Split the window into two panes, one above the other (click again for one pane)"
            pressed={p.split === "horizontal"}
            onClick={() => p.onSplit("horizontal")}
          />
        </RibbonStack>
      </RibbonGroup>
    </>
  );
}

/** Format: elements, font, case and layout. */
export function FormatTabPanel(p: PanelProps) {
  return (
    <>
      <RibbonGroup label="Script Elements">
        <ElementPicker {...p} />
      </RibbonGroup>
      <RibbonGroup label="Font">
        <FontControls {...p} disabled={isOtherViewOpen(p)} />
      </RibbonGroup>
      <RibbonGroup label="Change Case">
        <ChangeCaseButtons {...p} />
      </RibbonGroup>
      <RibbonGroup label="Layout">
        <RibbonButton {...dualDialogueButton(p)} />
        <RibbonButton {...elementsSettingsButton(p)} />
      </RibbonGroup>
    </>
  );
}

/** The element groups of the Insert tab. */
const insertGroups: readonly { label: string; types: readonly ElementType[] }[] = [
  { label: "Story", types: ["scene_heading", "action", "shot", "transition"] },
  { label: "Dialogue", types: ["character", "parenthetical", "dialogue", "lyrics"] },
  { label: "Acts", types: ["new_act", "end_of_act"] },
  { label: "Script", types: ["script_title", "end_of_script"] },
  { label: "Other", types: ["centered", "general_text"] },
];

/** Insert: new elements, page breaks, media and outline items. */
export function InsertTabPanel(p: PanelProps) {
  const layers = p.outlineLayers.slice(0, 4);
  const stacks = [layers.slice(0, 2), layers.slice(2, 4)].filter((stack) => stack.length > 0);
  return (
    <>
      {insertGroups.map(({ label, types }) => (
        <RibbonGroup key={label} label={label}>
          {types.map((type) => (
            <RibbonButton
              key={type}
              label={elementTypeLabels[type]}
              icon={elementTypeIcons[type]}
              title={`Insert a new ${elementTypeLabels[type]} below the current element`}
              onClick={() => p.onInsertElement(type)}
            />
          ))}
        </RibbonGroup>
      ))}
      <RibbonGroup label="Page">
        <RibbonButton
          label={p.format.pageBreak ? "Remove Page Break" : "Page Break"}
          icon="pageBreak"
          title={
            p.format.pageBreak
              ? "This line starts a new page because of a page break. Remove the break"
              : withShortcut("Start a new page at the cursor", "pageBreak")
          }
          onClick={p.onTogglePageBreak}
        />
      </RibbonGroup>
      <RibbonGroup label="Media & Notes">
        <RibbonButton {...imageButton(p)} />
        <RibbonButton {...noteButton(p)} />
      </RibbonGroup>
      {stacks.length > 0 && (
        <RibbonGroup label="Outline">
          {stacks.map((stack, s) => (
            <RibbonStack key={s}>
              {stack.map((name, i) => (
                <RibbonButton
                  key={`${s * 2 + i}`}
                  size="small"
                  label={name}
                  icon="outlineItem"
                  title={`Outline: start an item in ${name} at the cursor's line. Outline items are never printed`}
                  onClick={() => p.onAddOutlineItem(s * 2 + i + 1)}
                />
              ))}
            </RibbonStack>
          ))}
        </RibbonGroup>
      )}
    </>
  );
}
