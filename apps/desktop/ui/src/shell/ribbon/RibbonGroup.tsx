// The one renderer of the ribbon's groups: a group row drawn as its captioned controls, or as a
// drop-down button holding them while the tab does not fit the window, and a tab panel made of
// group rows.

import {
  createContext,
  memo,
  useCallback,
  useContext,
  useLayoutEffect,
  useSyncExternalStore,
  type ComponentType,
  type ReactNode,
  type RefObject,
} from "react";
import {
  ChangeCaseButtons,
  ClipboardButtons,
  ElementPicker,
  FontControls,
  HistoryButtons,
  OutlineItemButtons,
  RevisionsShownSelect,
} from "./RibbonComposites";
import { FoldedGroup } from "./FoldedGroup";
import { RibbonButton, RibbonStack } from "./RibbonParts";
import { isOtherViewOpen, type PanelProps, type PanelState } from "./ribbonModel";
import { sameProps } from "../../app/sameProps";
import { useLatest } from "../../kit/useLatest";
import {
  holds,
  tipFor,
  type ButtonRow,
  type CompositeKind,
  type ControlRow,
  type GroupRow,
  type PickerRow,
} from "./ribbonRows";
import { RibbonFitContext } from "./useRibbonFit";

/**
 * What each composite kind shows of the state; the element picker follows the caret through
 * its own context.
 */
const compositeShows: Readonly<Record<CompositeKind, (state: PanelState) => unknown>> = {
  elementPicker: () => null,
  fontControls: (state) => [state.format, isOtherViewOpen(state)],
  changeCase: () => null,
  clipboard: () => null,
  history: () => null,
  revisionsShown: (state) => [
    state.revisionShown,
    state.revisionShownPass,
    state.revisionPasses,
    state.hostOnly,
  ],
  outlineItems: (state) => state.outlineLayers,
};

/** Everything `row` shows for `state`, in order, added to `shown`. */
function controlShows(row: ControlRow, state: PanelState, shown: unknown[]): void {
  switch (row.kind) {
    case undefined:
    case "button":
      shown.push(
        typeof row.label === "function" ? row.label(state) : row.label,
        tipFor(row.tip, state),
        row.pressed === undefined ? undefined : holds(row.pressed, state),
        row.disabled === undefined ? undefined : holds(row.disabled, state),
      );
      return;
    case "picker":
      shown.push(
        tipFor(row.tip, state),
        row.disabled === undefined ? undefined : holds(row.disabled, state),
        row.value(state),
        row.options(state),
      );
      if (row.beside) controlShows(row.beside, state, shown);
      return;
    case "stack":
      for (const control of row.controls) controlShows(control, state, shown);
      return;
    default:
      shown.push(compositeShows[row.kind](state));
  }
}

/** Everything the controls of `row` show for `state`. */
function groupShows(row: GroupRow, state: PanelState): unknown[] {
  const shown: unknown[] = [];
  for (const control of row.controls) controlShows(control, state, shown);
  return shown;
}

/**
 * The newest properties of the panel, for the commands that read the state when clicked: a
 * group left unrendered because it shows nothing new still runs them on the current state.
 */
const CurrentPanel = createContext<RefObject<PanelProps> | null>(null);

/** The component of each composite kind. */
const composites: Readonly<Record<CompositeKind, (p: PanelProps) => ReactNode>> = {
  elementPicker: ({ actions }) => <ElementPicker onSetType={actions.onSetType} />,
  fontControls: ({ state, actions }) => (
    <FontControls
      format={state.format}
      disabled={isOtherViewOpen(state)}
      onToggleStyle={actions.onToggleStyle}
      onSetColor={actions.onSetColor}
    />
  ),
  changeCase: ({ actions }) => <ChangeCaseButtons onChangeCase={actions.onChangeCase} />,
  clipboard: ({ actions }) => (
    <ClipboardButtons onCut={actions.onCut} onCopy={actions.onCopy} onPaste={actions.onPaste} />
  ),
  history: ({ actions }) => <HistoryButtons onUndo={actions.onUndo} onRedo={actions.onRedo} />,
  revisionsShown: ({ state, actions }) => (
    <RevisionsShownSelect {...state} onShowRevisions={actions.onShowRevisions} />
  ),
  outlineItems: ({ state, actions }) => (
    <OutlineItemButtons
      outlineLayers={state.outlineLayers}
      onAddOutlineItem={actions.onAddOutlineItem}
    />
  ),
};

/** A button row as a `RibbonButton`, small where `small` says so. */
function ButtonControl(p: { row: ButtonRow; panel: PanelProps; small?: boolean }) {
  const { row } = p;
  const { state, actions } = p.panel;
  const current = useContext(CurrentPanel);
  const { action } = row;
  // A command is handed on as it is, like the callback a panel passes to a button itself.
  const onClick =
    typeof action === "string"
      ? actions[action]
      : () => action(actions, current?.current.state ?? state);
  return (
    <RibbonButton
      label={typeof row.label === "function" ? row.label(state) : row.label}
      icon={row.icon}
      title={tipFor(row.tip, state)}
      size={p.small === true ? "small" : row.size}
      pressed={row.pressed === undefined ? undefined : holds(row.pressed, state)}
      disabled={row.disabled === undefined ? undefined : holds(row.disabled, state)}
      onClick={onClick}
    />
  );
}

/** A picker row as a drop-down list in a field. */
function PickerControl({ row, panel }: { row: PickerRow; panel: PanelProps }) {
  const { state, actions } = panel;
  return (
    <div className="ribbon-field">
      <select
        aria-label={row.label}
        title={tipFor(row.tip, state) ?? row.label}
        disabled={row.disabled === undefined ? undefined : holds(row.disabled, state)}
        value={row.value(state)}
        onChange={(event) => row.choose(actions, event.target.value)}
      >
        {row.options(state).map((option, index) => (
          <option key={option.value ?? `-${index}`} value={option.value} disabled={option.disabled}>
            {option.text}
          </option>
        ))}
      </select>
      {row.beside && <ButtonControl row={row.beside} panel={panel} small />}
    </div>
  );
}

/** One control row; the buttons of a stack are drawn small. */
function RibbonControl({
  row,
  panel,
  small,
}: {
  row: ControlRow;
  panel: PanelProps;
  small?: boolean;
}) {
  switch (row.kind) {
    case undefined:
    case "button":
      return <ButtonControl row={row} panel={panel} small={small} />;
    case "picker":
      return <PickerControl row={row} panel={panel} />;
    case "stack":
      return (
        <RibbonStack>
          {row.controls.map((control, index) => (
            <RibbonControl key={index} row={control} panel={panel} small />
          ))}
        </RibbonStack>
      );
    default:
      return composites[row.kind](panel);
  }
}

/** Props of `RibbonGroup`. */
interface RibbonGroupProps {
  row: GroupRow;
  panel: PanelProps;
}

/**
 * A named group of controls with its caption under them; a drop-down button holding them while
 * the tab does not fit the window.
 */
function RibbonGroupView({ row, panel }: RibbonGroupProps) {
  const { label } = row;
  const { folds, tab } = useContext(RibbonFitContext);
  const subscribe = useCallback(
    (listener: () => void) => folds.subscribe(label, listener),
    [folds, label],
  );
  const folded = useSyncExternalStore(subscribe, () => folds.folded(tab).has(label));
  // Folding or unfolding changes the strip's width: the first group to change measures again.
  useLayoutEffect(() => folds.settle(), [folds, folded]);
  const controls = row.controls.map((control, index) => (
    <RibbonControl key={index} row={control} panel={panel} />
  ));
  if (folded) return <FoldedGroup label={label}>{controls}</FoldedGroup>;
  return (
    <div className="ribbon-group" role="group" aria-label={label} data-ribbon-group={label}>
      <div className="ribbon-group__content">{controls}</div>
      <div className="ribbon-group__label" aria-hidden="true">
        {label}
      </div>
    </div>
  );
}

/** Whether a group drawn with `a` looks and acts the same drawn with `b`. */
function sameGroup(a: RibbonGroupProps, b: RibbonGroupProps): boolean {
  return (
    a.row === b.row &&
    sameProps(a.panel.actions, b.panel.actions) &&
    sameProps(groupShows(a.row, a.panel.state), groupShows(b.row, b.panel.state))
  );
}

/**
 * A group, rendered again only when something it shows changes: a new caret format renders the
 * font controls, not the whole tab.
 */
export const RibbonGroup = memo(RibbonGroupView, sameGroup);

/** The panel that draws `groups`, each shown now. */
export function tabPanel(groups: readonly GroupRow[]): ComponentType<PanelProps> {
  return function TabPanel(panel: PanelProps) {
    const current = useLatest(panel);
    return (
      <CurrentPanel.Provider value={current}>
        {groups
          .filter((group) => group.shown?.(panel.state) ?? true)
          .map((group) => (
            <RibbonGroup key={group.label} row={group} panel={panel} />
          ))}
      </CurrentPanel.Provider>
    );
  };
}
