// The composite controls, which a group row names by kind: the element picker, the font
// controls, the change-case, clipboard and history buttons, the revisions selector (which the
// revision banner shows too) and the Insert tab's outline item buttons.

import {
  elementShortcutLabel,
  pressLabel,
  shortcut,
  withShortcut,
} from "../../kit/keyboardShortcuts";
import {
  elementTypeLabels,
  elementTypes,
  shortcutElementTypes,
  type ElementType,
} from "../../model/elementTypes";
import { createContext, useContext } from "react";
import type { SelectionFormat } from "../../editor/commands/selectionFormat";
import type { RevisionsShown } from "../../model/settings";
import { ColorSplitButton } from "./ColorSplitButton";
import { RibbonButton, RibbonStack } from "./RibbonParts";
import {
  elementShortLabels,
  elementTypeIcons,
  revisionShowChoices,
  type RibbonCallbacks,
  type RibbonState,
} from "./ribbonModel";

/** The caret's element type, given by the ribbon to its element picker. */
export const ActiveTypeContext = createContext<ElementType>("scene_heading");

/** The element-type selector over the grid of the eight everyday element types. */
export function ElementPicker({ onSetType }: Pick<RibbonCallbacks, "onSetType">) {
  const activeType = useContext(ActiveTypeContext);
  return (
    <div className="ribbon-elements">
      <label className="element-selector">
        <span>Element</span>
        <select
          aria-label="Active screenplay element type"
          title="Active screenplay element type"
          value={activeType}
          onChange={(event) => onSetType(event.target.value as ElementType)}
        >
          {elementTypes.map((type) => (
            <option key={type} value={type} title={elementShortcutLabel(type)}>
              {elementTypeLabels[type]}
            </option>
          ))}
        </select>
      </label>
      <div className="ribbon-element-grid" role="group" aria-label="Everyday elements">
        {shortcutElementTypes.map((type) => (
          <RibbonButton
            key={type}
            size="small"
            icon={elementTypeIcons[type]}
            label={elementShortLabels[type] ?? elementTypeLabels[type]}
            title={`${elementTypeLabels[type]} (${elementShortcutLabel(type)})`}
            pressed={type === activeType}
            onClick={() => onSetType(type)}
          />
        ))}
      </div>
    </div>
  );
}

const styleButtons = [
  { style: "bold", label: "Bold", glyph: <b>B</b>, title: withShortcut("Bold", "bold") },
  { style: "italic", label: "Italic", glyph: <i>I</i>, title: withShortcut("Italic", "italic") },
  {
    style: "underline",
    label: "Underline",
    glyph: <u>U</u>,
    title: withShortcut("Underline", "underline"),
  },
  {
    style: "strikethrough",
    label: "Strikethrough",
    glyph: <s>S</s>,
    title: withShortcut("Strikethrough", "strikethrough"),
  },
] as const;

/** Bold, Italic, Underline, Strikethrough and the two colour split buttons. */
export function FontControls({
  format,
  onToggleStyle,
  onSetColor,
  disabled,
}: {
  format: SelectionFormat;
  disabled: boolean;
} & Pick<RibbonCallbacks, "onToggleStyle" | "onSetColor">) {
  return (
    <div className="ribbon-font">
      {styleButtons.map(({ style, label, glyph, title }) => (
        <RibbonButton
          key={style}
          size="icon"
          label={label}
          glyph={glyph}
          title={title}
          pressed={format[style]}
          disabled={disabled}
          onClick={() => onToggleStyle(style)}
        />
      ))}
      <ColorSplitButton
        kind="highlight"
        current={format.highlight}
        disabled={disabled}
        onSetColor={onSetColor}
      />
      <ColorSplitButton
        kind="color"
        current={format.color}
        disabled={disabled}
        onSetColor={onSetColor}
      />
    </div>
  );
}

/** UPPERCASE, lowercase and Title Case. */
export function ChangeCaseButtons({ onChangeCase }: Pick<RibbonCallbacks, "onChangeCase">) {
  const cases = [
    ["upper", "AA", "UPPERCASE"],
    ["lower", "aa", "lowercase"],
    ["title", "Aa", "Title Case"],
  ] as const;
  return (
    <RibbonStack>
      {cases.map(([kind, glyph, label]) => (
        <RibbonButton
          key={kind}
          size="small"
          glyph={glyph}
          label={label}
          title={`Change the selected text to ${label}`}
          onClick={() => onChangeCase(kind)}
        />
      ))}
    </RibbonStack>
  );
}

/** Paste, then Cut and Copy. */
export function ClipboardButtons(p: Pick<RibbonCallbacks, "onCut" | "onCopy" | "onPaste">) {
  return (
    <>
      <RibbonButton
        label="Paste"
        icon="paste"
        title={withShortcut("Paste", "paste")}
        onClick={p.onPaste}
      />
      <RibbonStack>
        <RibbonButton
          size="small"
          label="Cut"
          icon="cut"
          title={withShortcut("Cut", "cut")}
          onClick={p.onCut}
        />
        <RibbonButton
          size="small"
          label="Copy"
          icon="copy"
          title={withShortcut("Copy", "copy")}
          onClick={p.onCopy}
        />
      </RibbonStack>
    </>
  );
}

/** Undo and Redo; never disabled. */
export function HistoryButtons(p: Pick<RibbonCallbacks, "onUndo" | "onRedo">) {
  return (
    <RibbonStack>
      <RibbonButton
        size="small"
        label="Undo"
        icon="undo"
        title={withShortcut("Undo", "undo")}
        onClick={p.onUndo}
      />
      <RibbonButton
        size="small"
        label="Redo"
        icon="redo"
        title={`Redo (${pressLabel(shortcut("redo").presses[1]!)})`}
        onClick={p.onRedo}
      />
    </RibbonStack>
  );
}

/** The value of the revisions selector. */
function revisionsShownValue(shown: RevisionsShown, pass: number | undefined): string {
  return shown === "pass" ? `pass-${pass ?? ""}` : shown;
}

/** Which revisions are shown: the four fixed choices, then one option per pass. */
export function RevisionsShownSelect(
  p: Pick<RibbonState, "revisionShown" | "revisionShownPass" | "revisionPasses" | "hostOnly"> &
    Pick<RibbonCallbacks, "onShowRevisions">,
) {
  return (
    <div className="ribbon-field ribbon-field--show-revisions">
      <select
        aria-label="Show revisions"
        title={
          p.hostOnly ??
          "Which revisions are shown on screen and printed. Looking at a pass never changes it"
        }
        disabled={p.hostOnly !== null}
        value={revisionsShownValue(p.revisionShown, p.revisionShownPass)}
        onChange={(event) => {
          const value = event.target.value;
          if (value.startsWith("pass-")) p.onShowRevisions("pass", Number(value.slice(5)));
          else p.onShowRevisions(value as RevisionsShown);
        }}
      >
        {revisionShowChoices.map(({ value, label }) => (
          <option key={value} value={value}>
            Show: {label}
          </option>
        ))}
        {p.revisionPasses.length > 0 && (
          <optgroup label="Show one pass">
            {p.revisionPasses.map((pass) => (
              <option key={pass.id} value={`pass-${pass.id}`}>
                Show: {pass.name}
              </option>
            ))}
          </optgroup>
        )}
      </select>
    </div>
  );
}

/** A small button for each of the first four outline layers, two to a stack. */
export function OutlineItemButtons(
  p: Pick<RibbonState, "outlineLayers"> & Pick<RibbonCallbacks, "onAddOutlineItem">,
) {
  const layers = p.outlineLayers.slice(0, 4);
  const stacks = [layers.slice(0, 2), layers.slice(2, 4)].filter((stack) => stack.length > 0);
  return stacks.map((stack, s) => (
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
  ));
}
