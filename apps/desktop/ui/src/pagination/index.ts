// The user interface's pagination: `paginateScript` and what it is built from.
export * from "./dump";
export * from "./lineLayout";
export * from "./pageGeometry";
export * from "./paginate";
export * from "./paginationState";
export * from "./splitSpeech";
export * from "./textMeasure";
