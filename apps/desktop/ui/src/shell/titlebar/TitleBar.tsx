// The custom title bar of the frameless window: brand, document identity, quick access and the
// window controls. Everything that takes no clicks is a drag region, so the window moves when
// it is pressed and dragged there.

import { useRef, type ReactNode } from "react";
import { RibbonIcon } from "../../icons/icons";
import { usePointerFocusReturn } from "../../kit/pointerFocus";
import { workSurface } from "../workspace/workSurface";
import { pressLabel, shortcut, withShortcut } from "../../kit/keyboardShortcuts";
import { WindowControls } from "./WindowControls";

/** Props of `TitleBar`. */
export interface TitleBarProps {
  screen: "home" | "editor";
  shownName: string;
  documentPath: string | null;
  /** The title of the project that holds the file, when there is one. */
  projectTitle: string | null;
  dirty: boolean;
  saving: boolean;
  maximized: boolean;
  nativeAvailable: boolean;
  onHome: () => void;
  onSave: () => void;
  onUndo: () => void;
  onRedo: () => void;
  /** Omitted while there are no preferences to show: the button is left out. */
  onPreferences?: () => void;
  onMinimize: () => void;
  onToggleMaximize: () => void;
  onClose: () => void;
  /** The other writers in the same view during a live session, first in quick access. */
  presence?: ReactNode;
}

const drag = { "data-drag-region": "true" } as const;

/** The title bar. */
export function TitleBar(props: TitleBarProps) {
  const editor = props.screen === "editor";
  // Save, Undo and Redo pressed with the pointer leave the keys to the script.
  const quickAccess = useRef<HTMLDivElement>(null);
  usePointerFocusReturn(quickAccess, workSurface);
  const quick = [
    { icon: "home", tooltip: "Home Screen", label: "Home Screen", run: props.onHome },
    { icon: "save", tooltip: withShortcut("Save", "save"), label: "Save", run: props.onSave },
    { icon: "undo", tooltip: withShortcut("Undo", "undo"), label: "Undo", run: props.onUndo },
    {
      icon: "redo",
      tooltip: `Redo (${pressLabel(shortcut("redo").presses[1]!)})`,
      label: "Redo",
      run: props.onRedo,
    },
  ];
  return (
    <header className="app-header" {...drag}>
      <div className="brand" {...drag}>
        <span className="brand-name" {...drag}>
          Brevane
        </span>
      </div>
      {editor ? (
        <div className="document-identity" title={props.documentPath ?? "Not yet saved"} {...drag}>
          {props.projectTitle !== null && (
            <>
              <span className="document-project" {...drag}>
                {props.projectTitle}
              </span>
              <span className="document-separator" aria-hidden="true" {...drag}>
                ›
              </span>
            </>
          )}
          <span className="document-name" {...drag}>
            {props.shownName}
          </span>
          {props.dirty && (
            <span className="dirty-dot" aria-label="Unsaved changes" role="img" {...drag} />
          )}
        </div>
      ) : (
        <div className="document-identity" {...drag}>
          <span className="document-name" {...drag}>
            Home
          </span>
        </div>
      )}
      <div ref={quickAccess} className="quick-access" role="toolbar" aria-label="Quick access">
        {props.presence}
        {editor &&
          quick.map((button) => (
            <button
              key={button.icon}
              type="button"
              className="quick-access__button"
              title={button.tooltip}
              aria-label={button.label}
              disabled={button.icon === "save" && props.saving}
              onClick={button.run}
            >
              <RibbonIcon name={button.icon} size={16} />
            </button>
          ))}
        {props.onPreferences && (
          <button
            type="button"
            className="quick-access__button"
            title="Preferences"
            aria-label="Preferences"
            onClick={props.onPreferences}
          >
            <RibbonIcon name="settings" size={16} />
          </button>
        )}
      </div>
      <WindowControls
        maximized={props.maximized}
        nativeAvailable={props.nativeAvailable}
        onMinimize={props.onMinimize}
        onToggleMaximize={props.onToggleMaximize}
        onClose={props.onClose}
      />
    </header>
  );
}
