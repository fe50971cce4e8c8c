// What the frame takes from the setup features: the page setup, elements, print and export
// dialogs, the page views with the second pane, the PDF preview, revisions and the title page.

export { ExportDialog } from "./export/ExportDialog";
export { PageViews } from "./pageView/host/PageViews";
export type { PageViewsHandle } from "./pageView/host/PageViews";
export { secondPaneSlot } from "./pageView/host/SecondPane";
export type { SecondPaneSlot } from "./pageView/host/SecondPane";
export { toggleSplit } from "./pageView/host/splitView";
export { usePdfPreview } from "./preview/host/usePdfPreview";
export type { PdfPreviewControl } from "./preview/host/usePdfPreview";
export { isPageLockGuideHidden } from "./revisions/PageLockGuideDialog";
export { RevisionDialogs } from "./revisions/host/RevisionDialogs";
export { TitlePageScreen } from "./titlePage/host/TitlePageScreen";
export { ImportSummaryHost, ImportSummaryStore } from "./titlePage/host/importSummary";
export { ElementsSettingsHost } from "./elementsSettings/host/ElementsSettingsHost";
export { PrintDialogs, usePrintHost } from "./print/host/PrintHost";
export type { PrintHost } from "./print/host/PrintHost";
