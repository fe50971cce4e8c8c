// The Navigator: the side panel beside the script with its Scenes and Outline tabs.

import type { NavigatorTab } from "./navigatorPrefs";
import { NavigatorOutline, type NavigatorOutlineProps } from "./NavigatorOutline";
import { NavigatorScenes, type NavigatorScenesProps } from "./NavigatorScenes";
import "../planning.css";

/** Props of `Navigator`. */
export interface NavigatorProps
  extends Omit<NavigatorScenesProps, "scenes">, NavigatorOutlineProps {
  tab: NavigatorTab;
  onTab: (tab: NavigatorTab) => void;
  /** The scene rows, computed while the Scenes tab shows. */
  scenes: NavigatorScenesProps["scenes"] | null;
  onClose: () => void;
}

/** The side panel with the Scenes and Outline tabs. */
export function Navigator(props: NavigatorProps) {
  const tabs: { id: NavigatorTab; label: string; count: number | null }[] = [
    { id: "scenes", label: "Scenes", count: props.scenes?.length ?? null },
    { id: "outline", label: "Outline", count: props.outline?.rows.length ?? null },
  ];
  return (
    <aside className="navigator" aria-label="Navigator">
      <header className="panel-head">
        <div className="navigator__tabs" role="tablist">
          {tabs.map((tab) => (
            <button
              key={tab.id}
              type="button"
              role="tab"
              aria-selected={props.tab === tab.id}
              className={props.tab === tab.id ? "navigator__tab is-active" : "navigator__tab"}
              onClick={() => props.onTab(tab.id)}
            >
              {tab.label}
              {tab.count !== null && <span className="count-badge">{tab.count}</span>}
            </button>
          ))}
        </div>
        <button
          type="button"
          className="panel-close"
          aria-label="Hide the Navigator"
          title="Hide the Navigator"
          onClick={props.onClose}
        >
          ×
        </button>
      </header>
      <div className="navigator__body" role="tabpanel">
        {props.tab === "scenes" ? (
          <NavigatorScenes {...props} scenes={props.scenes ?? []} />
        ) : (
          <NavigatorOutline {...props} />
        )}
      </div>
    </aside>
  );
}
