// What the frame takes from the planning views: the Navigator and outline, the scenes panel, the
// index cards, the Tagger and the reports, each through its host.

export { IndexCardsHost } from "./host/IndexCardsHost";
export { ReportsHost } from "./host/ReportsHost";
export { exportBreakdownSheets } from "./host/breakdownExport";
export { taggerShown, toggleTagger } from "./host/taggerState";
export { useScenesPanel } from "./host/useScenesPanel";
export { useScriptPlanning } from "./host/useScriptPlanning";
export { useTagger } from "./host/useTagger";
