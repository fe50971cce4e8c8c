// The ribbon's tabs as data: a tab is a list of groups, a group its caption and its controls,
// each control a row naming its kind, label, icon and tooltip and the state and command it binds
// to. `RibbonGroup` draws any group from its row; the controls no row can say (the element
// picker, the font controls and the other composites) are kinds of their own.

import type { RibbonButtonProps } from "./RibbonParts";
import type { PanelState, RibbonCallbacks, RibbonCommand } from "./ribbonModel";
import { controlTips, type TipKey } from "./ribbonTooltips";

/** A state the ribbon is given that is on or off, by its name. */
export type StateFlag = {
  [K in keyof PanelState]-?: PanelState[K] extends boolean ? K : never;
}[keyof PanelState];

/** What presses or disables a control: a flag of the state, or a test of the state. */
export type StateTest = StateFlag | ((state: PanelState) => boolean);

/** Whether `test` holds for `state`. */
export function holds(test: StateTest, state: PanelState): boolean {
  return typeof test === "function" ? test(state) : state[test];
}

/** A tooltip: the key of one in `controlTips`, or one worked out for a row made from a table. */
export type RowTip = TipKey | ((state: PanelState) => string);

/** The tooltip `tip` gives for `state`, or undefined without one. */
export function tipFor(tip: RowTip | undefined, state: PanelState): string | undefined {
  if (tip === undefined) return undefined;
  if (typeof tip === "function") return tip(state);
  const text = controlTips[tip];
  return typeof text === "function" ? text(state) : text;
}

/** What a control runs: a command without argument, or a call of its own with the state. */
export type RibbonAction = RibbonCommand | ((actions: RibbonCallbacks, state: PanelState) => void);

/**
 * A command button: the kind a row without `kind` is. Large unless `size` says otherwise or it
 * stands in a stack; a toggle, which shows whether what it switches is on, where `pressed` is
 * given.
 */
export interface ButtonRow {
  kind?: "button";
  /** Its label, or the label worked out from the state. */
  label: string | ((state: PanelState) => string);
  /** An icon of the ribbon set. */
  icon: string;
  /** Its tooltip; the label when absent. */
  tip?: RowTip;
  size?: RibbonButtonProps["size"];
  pressed?: StateTest;
  disabled?: StateTest;
  action: RibbonAction;
}

/** One entry of a picker; an entry without value takes its text as value. */
export interface PickerOption {
  value?: string;
  text: string;
  disabled?: boolean;
}

/** A drop-down list in a field, with a small button beside it where `beside` is given. */
export interface PickerRow {
  kind: "picker";
  /** Its accessible name, and its tooltip unless `tip` names another. */
  label: string;
  tip?: TipKey;
  options: (state: PanelState) => readonly PickerOption[];
  value: (state: PanelState) => string;
  disabled?: StateTest;
  choose: (actions: RibbonCallbacks, value: string) => void;
  beside?: ButtonRow;
}

/** Small controls stacked one under the other: every button in it is drawn small. */
export interface StackRow {
  kind: "stack";
  controls: readonly (ButtonRow | CompositeRow)[];
}

/** The controls drawn by a component of their own, by the name of their kind. */
export type CompositeKind =
  | "elementPicker"
  | "fontControls"
  | "changeCase"
  | "clipboard"
  | "history"
  | "revisionsShown"
  | "outlineItems";

/** A composite control. */
export interface CompositeRow {
  kind: CompositeKind;
}

/** One control of a group. */
export type ControlRow = ButtonRow | PickerRow | StackRow | CompositeRow;

/** A group: its caption and its controls in order; shown always unless `shown` says otherwise. */
export interface GroupRow {
  label: string;
  controls: readonly ControlRow[];
  shown?: (state: PanelState) => boolean;
}
