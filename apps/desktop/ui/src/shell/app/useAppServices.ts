// The services, flows and handles the frame builds once for the page: the controller around the
// open screenplay, the library and its flows, export, import summaries, the sample scripts,
// updates, the PDF preview, and the handles of the editor, the Beat Board and the page views.

import { useRef, useState } from "react";
import type { ScriptEditorHandle } from "../../editor/scriptEditorHandle";
import type { BeatBoardHandle } from "../../beatBoard";
import { createAppController } from "../../app/appController";
import { hostBridge, readFrameSettings } from "../../app/appState";
import { ExportFlow } from "../../app/exportFlow";
import { createLibraryService, listSampleScripts } from "../../library";
import { ImportSummaryStore, usePdfPreview, type PageViewsHandle } from "../../setup";
import { useUpdateManager } from "../../update";
import { LibraryFlows } from "./libraryFlows";
import { scriptViews } from "./scriptViewState";

/** The frame's services, built on the first render and kept for the life of the page. */
export function useAppServices() {
  const editorRef = useRef<ScriptEditorHandle>(null);
  const boardHandle = useRef<BeatBoardHandle>(null);
  const pageViews = useRef<PageViewsHandle>(null);
  const [services] = useState(() => {
    const app = createAppController(hostBridge, readFrameSettings, () =>
      requestAnimationFrame(() => editorRef.current?.focus()),
    );
    const { store, flows, recovery } = app;
    // Each recovery copy holds where the writer was, for a page reopened after a crash.
    recovery.viewOf = (id) => scriptViews.recall(id);
    const library = createLibraryService(hostBridge.invoke);
    const importSummaries = new ImportSummaryStore();
    flows.prepareImport = importSummaries.prepare;
    return {
      app,
      store,
      flows,
      recovery,
      library,
      libraryFlows: new LibraryFlows(store, flows, library, readFrameSettings),
      exportFlow: new ExportFlow(store, hostBridge, app.policy),
      importSummaries,
      samples: listSampleScripts(),
    };
  });
  const updates = useUpdateManager(services.flows);
  const pdfPreview = usePdfPreview(services.store, services.exportFlow, hostBridge);
  return { ...services, updates, pdfPreview, editorRef, boardHandle, pageViews };
}

/** What `useAppServices` answers. */
export type AppServices = ReturnType<typeof useAppServices>;
