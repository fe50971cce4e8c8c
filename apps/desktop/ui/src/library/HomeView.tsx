// The home screen: the product's name, the desktop host's state, the ways to a screenplay (new,
// open, back to the open one), a failure notice and the recovery offer.

/** Props of `HomeView`. */
export interface HomeViewProps {
  /** A line about the desktop host, shown when there is something the writer should know. */
  hostStatus: string | null;
  notice: string | null;
  /** The shown name of the document that is open, or null before any is loaded. */
  openDocument: { name: string; dirty: boolean } | null;
  recoverableCount: number;
  onNewScreenplay: () => void;
  onOpenExisting: () => void;
  onBackToDocument: () => void;
  onDismissNotice: () => void;
  onRecover: () => void;
  onDismissRecover: () => void;
}

/** The home screen. */
export function HomeView(props: HomeViewProps) {
  return (
    <main className="home-screen">
      <h1>Brevane</h1>
      {props.hostStatus !== null && (
        <p className="home-status" role="status">
          {props.hostStatus}
        </p>
      )}
      {props.notice !== null && (
        <div className="home-notice">
          <span>{props.notice}</span>
          <button type="button" className="dialog-button" onClick={props.onDismissNotice}>
            Dismiss
          </button>
        </div>
      )}
      {props.recoverableCount > 0 && (
        <div className="home-recover">
          <span>
            {props.recoverableCount === 1
              ? "1 unsaved screenplay can be recovered."
              : `${props.recoverableCount} unsaved screenplays can be recovered.`}
          </span>
          <button type="button" className="dialog-button" onClick={props.onRecover}>
            Recover…
          </button>
          <button type="button" className="dialog-button" onClick={props.onDismissRecover}>
            Not now
          </button>
        </div>
      )}
      <div className="home-actions">
        <button
          type="button"
          className="dialog-button dialog-button--primary"
          onClick={props.onNewScreenplay}
        >
          New Screenplay
        </button>
        <button type="button" className="dialog-button" onClick={props.onOpenExisting}>
          Open…
        </button>
        {props.openDocument && (
          <button type="button" className="dialog-button" onClick={props.onBackToDocument}>
            {`Back to ${props.openDocument.name}${props.openDocument.dirty ? " •" : ""}`}
          </button>
        )}
      </div>
    </main>
  );
}
