// The breakdown sheets request of a PDF export, key for key as the native side reads it: one
// sheet per scene, each with the scene's facts and one box per department, all finished texts.

import type { TagMarkShape } from "./document";

export interface BreakdownRequest {
  title?: string;
  date?: string;
  sheets: BreakdownSheetRequest[];
}

export interface BreakdownSheetRequest {
  sceneNumber?: string;
  intExt?: string;
  location?: string;
  time?: string;
  length?: string;
  pages?: string;
  synopsis?: string;
  boxes?: BreakdownBoxRequest[];
}

export interface BreakdownBoxRequest {
  name: string;
  color?: string;
  mark?: TagMarkShape;
  entries?: string[];
}
