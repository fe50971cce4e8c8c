// What the frame takes from the setup features: the page setup, elements, print and export
// dialogs, the page views with the second pane, the PDF preview, revisions and the title page.
import { lazyFeature } from "../kit/lazyFeature";

export { ExportDialog } from "./export/ExportDialog";
export { PageViews } from "./pageView/host/PageViews";
export type { PageViewsHandle } from "./pageView/host/PageViews";
export { secondPaneSlot } from "./pageView/host/SecondPane";
export type { SecondPaneSlot } from "./pageView/host/SecondPane";
export { toggleSplit } from "./pageView/host/splitView";
export { usePdfPreview } from "./preview/host/usePdfPreview";
export type { PdfPreviewControl } from "./preview/host/usePdfPreview";
export { isPageLockGuideHidden } from "./revisions/PageLockGuideDialog";
// The revision dialogs are a chunk of their own, fetched once the Home screen is painted.
export const RevisionDialogs = lazyFeature(() =>
  import("./revisions/host/RevisionDialogs").then((dialogs) => dialogs.RevisionDialogs),
);
// The title page's view and dialog are a chunk of their own, fetched once the Home screen is
// painted.
export const TitlePageScreen = lazyFeature(() =>
  import("./titlePage/host/TitlePageScreen").then((screen) => screen.TitlePageScreen),
);
export { ImportSummaryHost, ImportSummaryStore } from "./titlePage/host/importSummary";
export { ElementsSettingsHost } from "./elementsSettings/host/ElementsSettingsHost";
export { PrintDialogs, usePrintHost } from "./print/host/PrintHost";
export type { PrintHost } from "./print/host/PrintHost";
