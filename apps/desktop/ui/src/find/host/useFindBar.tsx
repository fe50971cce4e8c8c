// The frame's side of the find bar: the request each Ctrl/⌘ F, Ctrl/⌘ H or ribbon button makes,
// and the bar itself while a request is open and the script view shows.

import { useCallback, useState, type ReactNode, type RefObject } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import { useLatest } from "../../kit/useLatest";
import { FindReplaceBar } from "./FindReplaceBar";
import { findBarInitialText, openFindBar, type FindBarRequest } from "./findBarTexts";

/** What the frame gives the find bar. */
interface FindBarOptions {
  editorRef: RefObject<ScriptEditorHandle | null>;
  /** Shows the script view when another view is current. */
  showScript: () => void;
  /** Shows a message in the status line. */
  onStatus: (message: string) => void;
  /** True while the script view is current on the editor screen. */
  shown: boolean;
}

/** The find bar's controls for the ribbon and the keys, and the bar to mount. */
interface FindBar {
  /** Opens the bar for find, or for find and replace; asked again, it takes the focus again. */
  open(replace: boolean): void;
  close(): void;
  request: FindBarRequest | null;
  /** The bar, or null while it is closed or the script does not show. */
  element: ReactNode;
}

/** The frame's find bar. */
export function useFindBar({ editorRef, showScript, onStatus, shown }: FindBarOptions): FindBar {
  const [request, setRequest] = useState<FindBarRequest | null>(null);
  const latest = useLatest({ showScript, onStatus });
  const target = useCallback(() => editorRef.current, [editorRef]);
  const open = useCallback(
    (replace: boolean) => {
      const text = findBarInitialText(editorRef.current?.view() ?? null);
      latest.current.showScript();
      setRequest((current) => openFindBar(current, replace, text));
    },
    [editorRef, latest],
  );
  const close = useCallback(() => setRequest(null), []);
  const status = useCallback((message: string) => latest.current.onStatus(message), [latest]);
  const element =
    request && shown ? (
      <FindReplaceBar
        target={target}
        replace={request.replace}
        initialText={request.text}
        focusToken={request.token}
        onStatus={status}
        onClose={close}
      />
    ) : null;
  return { open, close, request, element };
}
