// The user interface's pagination: `paginateScript`, `repaginateScript` after an edit, and what
// they are built from.
export * from "./dump";
export * from "./lineLayout";
export * from "./pageGeometry";
export * from "./paginate";
export * from "./paginationState";
export * from "./repaginate";
export * from "./splitSpeech";
export * from "./textMeasure";
