// What the script editor reports to the frame: its edits, laid over the stored document once
// the keystroke has been painted, and the page count of the editor of the loaded document.

import { useCallback, useState } from "react";
import type { ScriptContent } from "../../model/scriptContent";
import { applyEditorChange } from "../../app/appController";
import type { AppStore } from "../../app/appState";
import type { ShownState } from "../app/shownState";

/** The editor's callbacks and its page count; `pages` is null until that editor reports. */
export function useEditorReports(store: AppStore, typed: ShownState["typed"], editorKey: string) {
  const [counted, setCounted] = useState<{ editorKey: string; count: number } | null>(null);
  const onPageCount = useCallback(
    (key: string, count: number) => setCounted({ editorKey: key, count }),
    [],
  );
  const onEditorChange = useCallback(
    (content: ScriptContent) =>
      typed(() => store.updateDocument((current) => applyEditorChange(current, content))),
    [store, typed],
  );
  const pages = counted?.editorKey === editorKey ? counted.count : null;
  return { pages, onPageCount, onEditorChange };
}
