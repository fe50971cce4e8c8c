// The minimise, maximise-or-restore and close buttons of the frameless window.

/** Props of `WindowControls`. */
interface WindowControlsProps {
  maximized: boolean;
  /** False outside the desktop host: the buttons show but are disabled. */
  nativeAvailable: boolean;
  onMinimize: () => void;
  onToggleMaximize: () => void;
  onClose: () => void;
}

/** The window's three controls; the group is never a drag region. */
export function WindowControls(props: WindowControlsProps) {
  const { maximized, nativeAvailable } = props;
  const buttons = [
    {
      className: "window-control",
      label: "Minimize window",
      tooltip: "Minimize",
      glyph: "minimize",
      onClick: props.onMinimize,
    },
    {
      className: "window-control",
      label: maximized ? "Restore window" : "Maximize window",
      tooltip: maximized ? "Restore" : "Maximize",
      glyph: maximized ? "restore" : "maximize",
      onClick: props.onToggleMaximize,
    },
    {
      className: "window-control window-control--close",
      label: "Close window",
      tooltip: "Close",
      glyph: "close",
      onClick: props.onClose,
    },
  ];
  return (
    <div
      className="window-controls"
      role="group"
      aria-label="Window controls"
      data-drag-region="false"
    >
      {buttons.map((button) => (
        <button
          key={button.tooltip + button.glyph}
          type="button"
          className={button.className}
          aria-label={button.label}
          title={button.tooltip}
          disabled={!nativeAvailable}
          onClick={button.onClick}
        >
          <span
            className={`window-control-icon window-control-icon--${button.glyph}`}
            aria-hidden="true"
          />
        </button>
      ))}
    </div>
  );
}
