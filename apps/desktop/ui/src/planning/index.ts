// What the frame takes from the planning views: the Navigator and outline, the scenes panel, the
// index cards, the Tagger and the reports, each through its host; and what the Beat Board's host
// takes: the outline editor, its page map and its handlers.

export { IndexCardsHost } from "./host/IndexCardsHost";
export { ReportsHost } from "./host/ReportsHost";
export { exportBreakdownSheets } from "./host/breakdownExport";
export { taggerShown, toggleTagger } from "./host/taggerState";
export { useScenesPanel } from "./host/useScenesPanel";
export { useScriptPlanning } from "./host/useScriptPlanning";
export { useTagger } from "./host/useTagger";
export { createPlanningHandlers, type PlanningHandlers } from "./host/planningHandlers";
export type { PlanningHost } from "./host/planningHost";
export { outlineLaneEdits } from "./host/outlineHandlers";
export { loadNavigatorPrefs, saveNavigatorPrefs } from "./host/useScriptPlanning";
export { OutlineLanes, type OutlineDropPreview } from "./outline/OutlineLanes";
export { outlineLaneAtPoint } from "./outline/outlineLanesGeometry";
export { outlinePageMap, type OutlinePageMap } from "./outline/outlinePageMap";
export { outlineLayerNames, type OutlineBeat } from "./outline/outlinePlacement";
