// The home screen's library snapshot: asked for whenever the home screen shows and after each
// refresh, only in the desktop host. Only the reply to the newest request counts.

import { useCallback, useEffect, useRef, useState } from "react";
import type { LibrarySnapshot, LibraryService } from "../../library";

interface SnapshotState {
  snapshot: LibrarySnapshot | null;
  error: string | null;
  loading: boolean;
}

/** The snapshot state and the refresh that asks for a new one. */
export function useLibrarySnapshot(
  library: LibraryService,
  home: boolean,
  desktop: boolean,
  onStorage: (snapshot: LibrarySnapshot) => void,
): [SnapshotState, () => void] {
  const [state, setState] = useState<SnapshotState>({
    snapshot: null,
    error: null,
    loading: desktop,
  });
  const request = useRef(0);
  const refresh = useCallback(() => {
    if (!home || !desktop) return;
    const mine = ++request.current;
    library.snapshot().then(
      (snapshot) => {
        if (mine !== request.current) return;
        if (!Array.isArray(snapshot?.entries)) {
          setState((current) => ({
            ...current,
            error: "unreadable library reply",
            loading: false,
          }));
          return;
        }
        onStorage(snapshot);
        setState({ snapshot, error: null, loading: false });
      },
      (reason: unknown) => {
        if (mine !== request.current) return;
        setState((current) => ({ ...current, error: String(reason), loading: false }));
      },
    );
  }, [library, home, desktop, onStorage]);
  useEffect(() => {
    refresh();
    // A view change makes every reply still on its way stale.
    return () => void (request.current += 1);
  }, [refresh]);
  return [state, refresh];
}
