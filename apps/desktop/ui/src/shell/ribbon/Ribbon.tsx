// The ribbon: the strip of ten tabs over the active tab's panel, with collapsing by button,
// double-click and Ctrl/⌘ F1, and the arrow keys, Home and End moving between tabs.

import { withShortcut } from "../../kit/keyboardShortcuts";
import {
  memo,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ComponentType,
  type KeyboardEvent,
} from "react";
import { RibbonIcon } from "../../icons/icons";
import { EditTabPanel, FileTabPanel, HomeTabPanel } from "./panelsWriting";
import { FormatTabPanel, InsertTabPanel, ViewTabPanel } from "./panelsLayout";
import {
  DocumentTabPanel,
  HelpTabPanel,
  ProductionTabPanel,
  ToolsTabPanel,
} from "./panelsProduction";
import {
  ribbonTabLabels,
  ribbonTabs,
  type PanelProps,
  type PanelState,
  type RibbonCallbacks,
  type RibbonProps,
  type RibbonTab,
} from "./ribbonModel";
import { ActiveTypeContext } from "./RibbonComposites";
import { sameProps } from "../../app/sameProps";
import { RibbonFitContext, useRibbonFit } from "./useRibbonFit";
import { usePointerFocusReturn } from "../../kit/pointerFocus";
import { workSurface } from "../workspace/workSurface";
import "../../styles/ribbon.css";

/** The panel of each tab. */
const ribbonPanels: Readonly<Record<RibbonTab, ComponentType<PanelProps>>> = {
  file: FileTabPanel,
  home: HomeTabPanel,
  edit: EditTabPanel,
  view: ViewTabPanel,
  format: FormatTabPanel,
  insert: InsertTabPanel,
  document: DocumentTabPanel,
  tools: ToolsTabPanel,
  production: ProductionTabPanel,
  help: HelpTabPanel,
};

/** The properties a panel is given, as the state its controls read and the callbacks they run. */
function panelRecords(given: Omit<RibbonProps, "activeType">): PanelProps {
  const state: Record<string, unknown> = {};
  const actions: Record<string, unknown> = {};
  // Every callback is a function and no state is one.
  for (const [key, value] of Object.entries(given)) {
    (typeof value === "function" ? actions : state)[key] = value;
  }
  return { state: state as PanelState, actions: actions as unknown as RibbonCallbacks };
}

/** The tab a navigation key on a tab moves to from `active`, or null for any other key. */
export function tabForKey(key: string, active: RibbonTab): RibbonTab | null {
  const index = ribbonTabs.indexOf(active);
  const count = ribbonTabs.length;
  switch (key) {
    case "ArrowRight":
      return ribbonTabs[(index + 1) % count]!;
    case "ArrowLeft":
      return ribbonTabs[(index + count - 1) % count]!;
    case "Home":
      return ribbonTabs[0];
    case "End":
      return ribbonTabs[count - 1]!;
    default:
      return null;
  }
}

/** The ribbon; it starts on Home, expanded, each time the editor screen comes up. */
export function Ribbon({ activeType, ...frame }: RibbonProps) {
  return (
    <ActiveTypeContext.Provider value={activeType}>
      <RibbonFrame {...frame} />
    </ActiveTypeContext.Provider>
  );
}

/**
 * The ribbon without the caret's element type, which its element picker reads from
 * `ActiveTypeContext` alone: the caret moving into another element renders the picker, not the
 * tabs and panel. Rendered again only with new properties.
 */
export const RibbonFrame = memo(function RibbonFrame(props: Omit<RibbonProps, "activeType">) {
  const [active, setActive] = useState<RibbonTab>("home");
  const [collapsed, setCollapsed] = useState(false);
  const tabs = useRef(new Map<RibbonTab, HTMLButtonElement>());
  // A double-click toggles from the state before its first click, which always expands.
  const beforeClick = useRef(false);
  // A pointer press on a tab or a control hands the focus back to the view.
  const ribbon = useRef<HTMLDivElement>(null);
  usePointerFocusReturn(ribbon, workSurface);

  useEffect(() => {
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== "F1" || !(event.ctrlKey || event.metaKey)) return;
      event.preventDefault();
      setCollapsed((now) => !now);
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, []);

  // Groups fold into drop-down buttons while the tab is wider than the window. Were it still
  // too wide with all folded, the panel scrolls sideways; the mouse wheel does that too, since
  // a panel never scrolls vertically.
  const panel = useRef<HTMLDivElement>(null);
  const fit = useRibbonFit(active, panel, !collapsed);
  useEffect(() => {
    const element = panel.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (event.deltaX !== 0 || event.deltaY === 0) return;
      if (element.scrollWidth <= element.clientWidth) return;
      event.preventDefault();
      element.scrollLeft += event.deltaY;
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, [collapsed]);

  const onTabKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    const next = tabForKey(event.key, active);
    if (next === null) return;
    event.preventDefault();
    setActive(next);
    tabs.current.get(next)?.focus();
  };

  const Panel = ribbonPanels[active];
  // Made again only with new properties; folding or unfolding a group renders that group alone.
  const panelProps = useRef<{ given: typeof props; records: PanelProps } | null>(null);
  if (!panelProps.current || !sameProps(panelProps.current.given, props)) {
    panelProps.current = { given: props, records: panelRecords(props) };
  }
  const { records } = panelProps.current;
  const panelContent = useMemo(
    () => <Panel state={records.state} actions={records.actions} />,
    [Panel, records],
  );
  const fitted = useMemo(() => ({ folds: fit.folds, tab: active }), [fit.folds, active]);
  return (
    <div ref={ribbon} className={collapsed ? "ribbon ribbon--collapsed" : "ribbon"}>
      <div className="ribbon-tabs">
        <div className="ribbon-tablist" role="tablist" aria-label="Ribbon">
          {ribbonTabs.map((tab) => (
            <button
              key={tab}
              ref={(element) => {
                if (element) tabs.current.set(tab, element);
                else tabs.current.delete(tab);
              }}
              type="button"
              role="tab"
              id={`ribbon-tab-${tab}`}
              className={tab === "file" ? "ribbon-tab ribbon-tab--file" : "ribbon-tab"}
              aria-selected={tab === active}
              aria-controls={collapsed ? undefined : `ribbon-panel-${tab}`}
              tabIndex={tab === active ? 0 : -1}
              onClick={(event) => {
                if (event.detail <= 1) beforeClick.current = collapsed;
                setActive(tab);
                setCollapsed(false);
              }}
              onDoubleClick={() => setCollapsed(!beforeClick.current)}
              onKeyDown={onTabKey}
            >
              {ribbonTabLabels[tab]}
            </button>
          ))}
        </div>
        <button
          type="button"
          className="ribbon-collapse"
          aria-label={collapsed ? "Expand ribbon" : "Collapse ribbon"}
          aria-expanded={!collapsed}
          title={withShortcut(`${collapsed ? "Expand" : "Collapse"} ribbon`, "ribbon")}
          onClick={() => setCollapsed((now) => !now)}
        >
          <RibbonIcon name={collapsed ? "chevronDown" : "chevronUp"} size={14} />
        </button>
      </div>
      {!collapsed && (
        <div
          ref={panel}
          className="ribbon-panel"
          role="tabpanel"
          id={`ribbon-panel-${active}`}
          aria-labelledby={`ribbon-tab-${active}`}
        >
          <div ref={fit.strip} className="ribbon-strip">
            <RibbonFitContext.Provider value={fitted}>{panelContent}</RibbonFitContext.Provider>
          </div>
        </div>
      )}
    </div>
  );
}, sameProps);
